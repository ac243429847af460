// A temporary folder that tests fill with files of given bytes, sizes and
// modification times.
#pragma once

#include "files/fileitem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class TestDir
{
public:
    TestDir();
    ~TestDir();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const;
    QByteArray nativePath(const QByteArray &relative) const;
    FileItem item(const QString &relative = {}) const;

    // Parent folders are created as needed. Returns the full path.
    QString makeFile(const QString &relative, const QByteArray &content = {});
    QString makeFileOfSize(const QString &relative, qint64 size);
    QString makeFolder(const QString &relative);
    QString makeLink(const QString &relative, const QString &target);
    // Raw bytes for names that are not valid UTF-8.
    QByteArray makeNativeFile(const QByteArray &relative, const QByteArray &content = {});
    void setModified(const QString &relative, const QDateTime &time);

    // Items that carry a document's name but are no file to read.
    enum class NotAFile { Folder, Fifo, DanglingLink, Vanished };
    // False when the item could not be made.
    bool makeNotAFile(const QString &relative, NotAFile kind);

private:
    QTemporaryDir m_dir;
};
