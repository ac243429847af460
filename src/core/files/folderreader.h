// Reading the names in a folder, one at a time, with the folder closed again
// when the reader goes. A folder whose reading fails part-way (an I/O error
// on a failing disk, a network share that drops) ends early with the error
// kept, so that nobody takes the names read before it for the whole folder.
#pragma once

#include "support/seam.h"

#include <QByteArray>

#include <dirent.h>

class FolderReader
{
public:
    // Where the entries come from: readdir(3), or in a test a stand-in that
    // fails part-way, which no real file system does on demand. Every reader
    // asks Source::current().
    class Source : public Seam<Source>
    {
    public:
        virtual ~Source() = default;
        // As readdir(): the next entry, or nullptr at the end (errno left
        // alone) or on an error (errno set).
        virtual dirent *next(DIR *dir) = 0;
    };
    // The folder at `path`, of any length; a link to a folder is followed.
    explicit FolderReader(const QByteArray &path);
    // The folder `name` in the folder open as `folderFd`; a link is not
    // followed.
    FolderReader(int folderFd, const char *name);
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    bool isOpen() const { return m_dir != nullptr; }
    // The folder's descriptor while the reader is open, -1 otherwise.
    int descriptor() const;
    // The next name, "." and ".." left out; nullptr at the end of the folder
    // or on an error. Valid until the next call.
    const char *next();
    // 0 for a folder read without fault so far (to its end, once next() has
    // given nullptr); otherwise the errno of the open or of the read that
    // failed.
    int error() const { return m_error; }

private:
    void adopt(int fd);

    DIR *m_dir = nullptr;
    int m_error = 0;
};

template<>
FolderReader::Source &Seam<FolderReader::Source>::real();
