// The system's kind text for an item, looked up through the freedesktop MIME
// database.
//
// Types are cached per extension, and kind texts per type, so listing a
// folder of five hundred documents asks the database a handful of times.
// Names whose type is not settled by their last extension alone (whole-name
// rules such as CMakeLists.txt, name prefixes such as README*, extensions of
// several parts such as .tar.gz) are looked up one by one instead. A type
// that only the content tells is kept per file once read. The caches are
// locked, as kinds are read on worker threads while the window asks for
// icons.
#pragma once

#include "files/fileitem.h"

#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class FileKinds
{
public:
    // Whether a type that only the content tells may be read from the file,
    // or the name must do for now (a file server may take its time).
    enum class Reading { Content, NameOnly };

    static FileKinds &instance();

    QString kindText(const FileItem &item);
    // The same for an item whose lstat() the caller has already made: a
    // listing of a whole tree asks the file system once per row. With
    // NameOnly, `contentUnread` (if given) tells whether the content, left
    // unread, would have decided.
    QString kindText(const FileItem &item, const FileItem::Stat &stat, Reading reading = Reading::Content,
                     bool *contentUnread = nullptr);

    // The item's MIME type; invalid for an item that no longer exists.
    QMimeType mimeTypeOf(const FileItem &item);
    QMimeType mimeTypeOf(const FileItem &item, const FileItem::Stat &stat, Reading reading = Reading::Content,
                         bool *contentUnread = nullptr);

private:
    struct FileKey {
        QByteArray path;
        std::uint64_t device;
        std::uint64_t inode;
        qint64 mtimeSecs;
        std::uint64_t length;
        // A file written over to the same length within the same second
        // (or with its date put back) is known by this alone.
        qint64 changeNsecs;
        bool operator==(const FileKey &) const = default;
    };
    friend size_t qHash(const FileKey &key, size_t seed) { return qHashMulti(seed, key.path, key.inode, key.mtimeSecs); }

    FileKinds();
    QMimeType lookUpMimeType(const FileItem &item, const FileItem::Stat &stat, Reading reading, bool &contentUnread);
    // `claimants`: the types that the name's extension stands for, when they
    // are of different media; empty when the name says nothing or is plain.
    QMimeType typeByContent(const FileItem &item, const FileKey &key, const QMimeType &byName,
                            const QList<QMimeType> &claimants = {});
    static bool claimedByMediaOfTwoKinds(const QList<QMimeType> &types);
    static QMimeType chosenByContent(const QMimeType &byContent, const QMimeType &byName,
                                     const QList<QMimeType> &claimants);
    void loadNameRules();
    bool extensionDecides(const QString &name) const;

    QMimeDatabase m_db;
    QHash<QString, QMimeType> m_byExtension;
    // Extensions that types of different media claim, and those types.
    QHash<QString, QList<QMimeType>> m_sharedExtensions;
    // The name rules of the MIME database that look beyond the last
    // extension, in lower case; without them no type is cached by extension.
    bool m_nameRulesKnown = false;
    QSet<QString> m_wholeNames;
    QSet<QString> m_multiPartExtensions;
    QRegularExpression m_otherNameRules; // all remaining rules in one
    QHash<QString, QString> m_kinds;
    // Types told by content, per file as it was when read.
    QHash<FileKey, QMimeType> m_byContent;
    std::optional<std::pair<FileKey, QMimeType>> m_last;
    // Guards the caches; the database has its own lock.
    QMutex m_mutex;
};
