// A handle to one file-system item, by path, of any length.
//
// The path is kept as the raw bytes the file system gave us, so that names
// which are not valid UTF-8 still reach the right file; texts for display are
// decoded from it. A FileItem is cheap to copy and never caches what it knows
// about the file: every question goes to the file system afresh, because the
// listing must notice items that vanish between a drop and a later click.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

struct stat;

class FileItem
{
public:
    // What one lstat() of the item tells; links are not followed.
    struct Stat {
        bool isFolder = false;
        bool isLink = false;
        bool isRegular = false;
        std::uint64_t length = 0;
        qint64 mtimeSecs = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        // When the contents or attributes last changed (ctime), in
        // nanoseconds: a file written over within the second its date
        // shows, and even to the same length, still tells so.
        qint64 changeNsecs = 0;

        // From what stat(2) and its kin filled in.
        static Stat from(const struct stat &st);
    };

    FileItem() = default;
    explicit FileItem(const QByteArray &nativePath);
    static FileItem fromPath(const QString &path);

    bool isNull() const { return m_path.isEmpty(); }
    const QByteArray &nativePath() const { return m_path; }

    std::optional<Stat> stat() const;   // lstat: the item itself
    std::optional<Stat> statTarget() const; // stat: links followed

    bool exists() const;
    QByteArray nativeName() const;      // last path component, raw bytes
    QString name() const;               // file-system name, decoded
    QString displayName() const;
    QString fullPath() const;
    bool isVisible() const;             // listed in its folder: see ListedEntries
    bool isFolder() const;              // links are not folders
    bool isPackage() const;
    bool isLink() const;
    // Whether a folder's entries and their attributes can be read by this
    // process: a folder without read or search permission lists nothing.
    bool isReadableFolder() const;
    std::uint64_t length() const;
    QDateTime modificationDate() const;
    FileItem parent() const;
    FileItem child(const QByteArray &nativeName) const;

    // The folder's entries in the file system's order, invisible ones
    // included, "." and ".." left out.
    QList<FileItem> items() const;
    // Counts entries but stops once the count exceeds `limit`, so that a huge
    // folder is judged without reading all of it. `error`, when given,
    // receives 0, or the errno of a folder that could not be opened or read
    // as far as the count went.
    qint64 itemCountUpTo(qint64 limit, int *error = nullptr) const;
    FileItem resolved() const;

    QString systemKind() const;

    static bool isPackageName(const QByteArray &nativeName);

    friend bool operator==(const FileItem &a, const FileItem &b) { return a.m_path == b.m_path; }

private:
    QByteArray m_path;
};

Q_DECLARE_METATYPE(FileItem)
