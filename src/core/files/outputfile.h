// A file the program writes whole or not at all: the PDF from the command
// line and the settings file. Every write, the sync and the rename are
// checked, so that a full disk is a failure that the caller hears of, never
// a cut-off file in place of the earlier one.
//
// A regular file (links followed to it) or a new name is written as a
// temporary file in the same folder and renamed over the target by commit().
// Until then, and after any failure, the target is untouched. An existing
// target that is no regular file (a FIFO, a terminal, a device) is never
// replaced: depending on the policy it is written into as it is, or refused.
// The path is used as the bytes given, whatever their encoding.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <functional>

#include <sys/types.h>

class OutputFile : public QIODevice
{
    Q_OBJECT
public:
    // What an existing target that is not a regular file gets.
    enum class OtherTarget {
        WriteInto, // the stream goes into it (`quorlex --pdf /dev/stdout`)
        Refuse,    // open() fails: only a regular file may be replaced
    };

    OutputFile(const QByteArray &path, OtherTarget otherTarget, QObject *parent = nullptr);
    // Writes into a descriptor that the caller keeps open, such as standard
    // output, as it is.
    explicit OutputFile(int descriptor, QObject *parent = nullptr);
    // Without commit() the output is abandoned: the temporary file goes.
    ~OutputFile() override;

    // Only QIODevice::WriteOnly. False with errorString() when the target
    // cannot be written.
    bool open(OpenMode mode) override;
    // Syncs the file and puts it in place of the target. False with
    // errorString() when any step failed or any earlier write did; the
    // target is then as it was, unless the folder's sync failed after the
    // rename.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    // Like cancel() unless commit() has run: closing is no promise that the
    // file is whole.
    void close() override;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool openTarget();
    bool openTemporary();
    bool nameTemporary();
    // Gives `make` fresh names beside the target until it makes something
    // of one or fails for another reason than the name being taken.
    bool takeTemporaryName(const std::function<bool(const QByteArray &)> &make);
    bool writeOut(const char *data, qint64 size);
    // fsync(), where the descriptor has anything to sync.
    bool sync(int fd);
    // Records the first failure; later ones are its consequences.
    bool fail(int error);
    bool failWith(const QString &reason);
    void release();

    QByteArray m_path;
    OtherTarget m_otherTarget = OtherTarget::Refuse;
    int m_fd = -1;
    bool m_ownsFd = true;
    // When replacing: the target's folder, its name there and the visible
    // temporary name (empty while the temporary file has no name).
    int m_folder = -1;
    QByteArray m_name;
    QByteArray m_temporaryName;
    int m_permissions = -1; // the replaced file's, for the new one
    // The replaced file's owner and group, kept where the user may.
    uid_t m_owner = uid_t(-1);
    gid_t m_group = gid_t(-1);
    bool m_replacing = false;
    bool m_failed = false;
};
