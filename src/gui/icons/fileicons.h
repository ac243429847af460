// The icon of an item's kind from the freedesktop icon theme, cached per MIME
// type and, as a picture, per size. Like the kinds it is made from, for one
// thread at a time.
#pragma once

#include "drawing/picture.h"
#include "files/fileitem.h"
#include "files/filekinds.h"

#include <QHash>
#include <QIcon>
#include <QMimeType>
#include <QString>

class FileIcons
{
public:
    static FileIcons &instance();

    // With NameOnly, a type that only the content tells is left unread and
    // the icon by name stands for it.
    Picture picture(const FileItem &item, int points, FileKinds::Reading reading = FileKinds::Reading::Content);
    Picture picture(const FileItem &item, const FileItem::Stat &stat, int points,
                    FileKinds::Reading reading = FileKinds::Reading::Content);

private:
    FileIcons() = default;
    QIcon iconForMime(const QMimeType &type);
    void ensureIconTheme();

    bool m_iconThemeReady = false;
    QHash<QString, QIcon> m_icons;
    QHash<QString, Picture> m_pictures;
};

namespace GetIconImage {
// The item's icon at `size` points with 1x and 2x bitmaps; null when the item
// is missing.
Picture GetIcon(const FileItem &item, qint64 size, FileKinds::Reading reading = FileKinds::Reading::Content);
// The same for an item whose lstat() the caller has already made.
Picture GetIcon(const FileItem &item, const FileItem::Stat &stat, qint64 size);
} // namespace GetIconImage
