// A chain of folders, one inside the other, deeper than any path the system
// takes in one piece: it is made and removed through descriptors, since no
// path reaches its bottom. QTemporaryDir cannot remove it either, so it goes
// before the folder it was made in.
#pragma once

#include <QByteArray>

#include <sys/types.h>

class DeepChain
{
public:
    // `levels` folders named `name`, the first in the folder `base`.
    DeepChain(const QByteArray &base, const QByteArray &name, int levels);
    ~DeepChain();
    DeepChain(const DeepChain &) = delete;
    DeepChain &operator=(const DeepChain &) = delete;

    bool isValid() const { return m_bottom >= 0; }
    // The first folder of the chain, and the path of the deepest one.
    QByteArray top() const;
    QByteArray bottom() const;
    // A file or a link in the deepest folder; false when it could not be
    // made.
    bool makeFile(const QByteArray &name, const QByteArray &content = {});
    bool makeLink(const QByteArray &name, const QByteArray &target);
    bool makeFifo(const QByteArray &name);
    // The inode of an item in the deepest folder, 0 when it is not there.
    ino_t inodeOf(const QByteArray &name) const;

private:
    QByteArray m_base;
    QByteArray m_name;
    int m_levels = 0;
    int m_bottom = -1;
};
