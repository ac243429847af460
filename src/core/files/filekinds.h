// The system's kind text for an item, looked up through the freedesktop MIME
// database.
//
// Types are cached per extension, and kind texts per type, so listing a
// folder of five hundred documents asks the database a handful of times.
// Names whose type is not settled by their last extension alone (whole-name
// rules such as CMakeLists.txt, name prefixes such as README*, extensions of
// several parts such as .tar.gz) are looked up one by one instead. The caches
// are not locked: one thread at a time.
#pragma once

#include "files/fileitem.h"

#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class FileKinds
{
public:
    static FileKinds &instance();

    QString kindText(const FileItem &item);
    // The same for an item whose lstat() the caller has already made: a
    // listing of a whole tree asks the file system once per row.
    QString kindText(const FileItem &item, const FileItem::Stat &stat);

    // The item's MIME type; invalid for an item that no longer exists.
    QMimeType mimeTypeOf(const FileItem &item);
    QMimeType mimeTypeOf(const FileItem &item, const FileItem::Stat &stat);

private:
    FileKinds();
    QMimeType lookUpMimeType(const FileItem &item, const FileItem::Stat &stat);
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
    QHash<QString, QString> m_kinds;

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
