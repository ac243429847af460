// Fixtures of the file system beyond plain files and folders: a small file
// system of its own that fills up for real, FIFOs and device nodes. The disk
// and the devices need root; CI runs the suite as root, and a test run by
// anyone else skips with the reason these give.
#pragma once

#include <QString>

// A tmpfs of `bytes` bytes (whole pages of 4 KiB) mounted over an existing
// folder for the life of the object. The mount lives in a mount namespace
// that the test process takes for itself on first use, so no one else ever
// sees it. The mount belongs to the thread that made it and to the
// processes it starts (QProcess): tests use it from the main thread.
class SmallDisk
{
public:
    static constexpr qint64 kPage = 4096;

    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted, otherwise why not.
    const QString &whyNot() const { return m_whyNot; }

private:
    QByteArray m_folder;
    QString m_whyNot;
};

// The folder `source` mounted again over the existing folder `target` for the
// life of the object, in the same namespace of its own as SmallDisk: with
// `target` inside `source`, a folder that is one of its own ancestors.
class BindMount
{
public:
    BindMount(const QString &source, const QString &target);
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    // Empty when mounted, otherwise why not.
    const QString &whyNot() const { return m_whyNot; }

private:
    QByteArray m_target;
    QString m_whyNot;
};

// Makes at `path` a FIFO (`kind` "FIFO") or a character device with
// /dev/null's numbers ("device"): whatever is written to that is dropped,
// as to /dev/null, and it is no loss if a faulty program replaces it. Empty
// on success, otherwise why not.
QString makeNonRegularNode(const QString &path, const QString &kind);
// The columns "kind" and "throughLink" with a row for each kind of node, as
// it is and through a link.
void addNonRegularNodeRows();
// What tells one node from another, its type and its device numbers, to
// compare before and after.
QString nodeIdentity(const QString &path);
