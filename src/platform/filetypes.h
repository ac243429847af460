// The system's kind text and icon for an item, looked up through the
// freedesktop MIME database and icon theme.
//
// Both are cached per MIME type (and the type per extension), so listing a
// folder of five hundred documents asks the database a handful of times.
#pragma once

#include "platform/picture.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>

class FileItem;

class FileTypes
{
public:
    static FileTypes &instance();

    QString kindText(const FileItem &item);
    QIcon icon(const FileItem &item);
    Picture picture(const FileItem &item, int points);

private:
    FileTypes();
    QMimeType mimeTypeOf(const FileItem &item);
    QIcon iconForMime(const QMimeType &type);

    QMimeDatabase m_db;
    QHash<QString, QMimeType> m_byExtension;
    QHash<QString, QIcon> m_icons;
    QHash<QString, QString> m_kinds;
    QHash<QString, Picture> m_pictures;
};
