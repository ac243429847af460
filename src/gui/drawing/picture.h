// An image of a size in points that holds a 1x and a 2x bitmap.
#pragma once

#include <QIcon>
#include <QImage>

struct Picture {
    int pointSize = 0;
    QImage rep1x;
    QImage rep2x;
    QIcon icon; // both bitmaps, built once when the picture is made

    bool isNull() const { return rep1x.isNull() && rep2x.isNull(); }
    QIcon toIcon() const
    {
        if (!icon.isNull())
            return icon;
        QIcon icon;
        if (!rep1x.isNull())
            icon.addPixmap(QPixmap::fromImage(rep1x));
        if (!rep2x.isNull())
            icon.addPixmap(QPixmap::fromImage(rep2x));
        return icon;
    }
};
