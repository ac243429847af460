// The system's kind text and icon for an item, looked up through the
// freedesktop MIME database and icon theme.
//
// Both are cached per MIME type (and the type per extension), so listing a
// folder of five hundred documents asks the database a handful of times.
// Names whose type is not settled by their last extension alone (whole-name
// rules such as CMakeLists.txt, name prefixes such as README*, extensions of
// several parts such as .tar.gz) are looked up one by one instead.
#pragma once

#include "platform/fileitem.h"
#include "platform/picture.h"

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class FileTypes
{
public:
    static FileTypes &instance();

    QString kindText(const FileItem &item);
    // The same for an item whose lstat() the caller has already made: a
    // listing of a whole tree asks the file system once per row.
    QString kindText(const FileItem &item, const FileItem::Stat &stat);
    QIcon icon(const FileItem &item);
    Picture picture(const FileItem &item, int points);
    Picture picture(const FileItem &item, const FileItem::Stat &stat, int points);

    // Finds the icon of every type whose kind text was asked for, drawing
    // nothing: the theme is searched here rather than when the first rows
    // are drawn. No pixmap is made, so while no window is shown a thread
    // other than the GUI's may do it as that one does something else; like
    // everything here, by one thread at a time.
    void lookUpIcons();
    // Finds the icon theme and keeps its names as the program's own, so that
    // looking icons up asks the platform's theme (a desktop's plug-in, which
    // may not take calls from another thread) nothing more. The theme then
    // no longer follows the desktop's: for a program that shows no window.
    void settleIconTheme();

private:
    FileTypes();
    QMimeType mimeTypeOf(const FileItem &item);
    QMimeType mimeTypeOf(const FileItem &item, const FileItem::Stat &stat);
    QMimeType lookUpMimeType(const FileItem &item, const FileItem::Stat &stat);
    QIcon iconForMime(const QMimeType &type);
    void ensureIconTheme();
    void loadNameRules();
    bool extensionDecides(const QString &name) const;

    QMimeDatabase m_db;
    QHash<QString, QMimeType> m_byExtension;
    // The name rules of the MIME database that look beyond the last
    // extension, in lower case; without them no type is cached by extension.
    bool m_nameRulesKnown = false;
    QSet<QString> m_wholeNames;
    QSet<QString> m_multiPartExtensions;
    QRegularExpression m_otherNameRules; // all remaining rules in one
    bool m_iconThemeReady = false;
    QHash<QString, QIcon> m_icons;
    QHash<QString, QString> m_kinds;
    QHash<QString, Picture> m_pictures;

    struct LastLookup {
        QByteArray path;
        std::uint64_t device;
        std::uint64_t inode;
        qint64 mtimeSecs;
        std::uint64_t length;
        bool operator==(const LastLookup &) const = default;
    };
    std::optional<std::pair<LastLookup, QMimeType>> m_last;
};
