// A transparent area that shows one picture as its backdrop.
#pragma once

#include "drawing/picture.h"

#include <QWidget>

class IconWell : public QWidget
{
    Q_OBJECT
public:
    explicit IconWell(QWidget *parent = nullptr);

    void setBackdrop(const Picture &picture);
    void clearBackdrop() { setBackdrop({}); }
    const Picture &backdrop() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
};
