// Makes the reading of one folder fail with EIO after a given number of
// entries, as a failing disk does part-way through a folder; installed for
// the lifetime of the object. The first `spared` readings of it go through,
// as when a disk fails between two of them. Every other folder reads as it
// is.
#pragma once

#include "files/folderreader.h"

#include <QByteArray>

#include <cerrno>
#include <map>

#include <sys/stat.h>

class FailingFolder : public FolderReader::Source
{
public:
    // `entries` counts what readdir gives, "." and ".." included.
    FailingFolder(const QByteArray &path, int entries, int spared = 0) : m_entries(entries), m_spared(spared)
    {
        struct stat st;
        if (::stat(path.constData(), &st) == 0) {
            m_device = st.st_dev;
            m_inode = st.st_ino;
        }
        FolderReader::Source::setCurrent(this);
    }
    ~FailingFolder() override { FolderReader::Source::setCurrent(nullptr); }
    FailingFolder(const FailingFolder &) = delete;
    FailingFolder &operator=(const FailingFolder &) = delete;

    dirent *next(DIR *dir) override
    {
        struct stat st;
        if (::fstat(::dirfd(dir), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode) {
            // A reader at its start is a new reading of the folder.
            if (::telldir(dir) == 0) {
                m_given[dir] = 0;
                ++m_readings;
            }
            if (m_readings > m_spared && m_given[dir]++ >= m_entries) {
                ++failures;
                errno = EIO;
                return nullptr;
            }
        }
        return ::readdir(dir);
    }

    int failures = 0;
    int readings() const { return m_readings; }

private:
    int m_entries;
    int m_spared;
    int m_readings = 0;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::map<DIR *, int> m_given;
};
