// Which entries of a folder are listed: the one rule behind the listing's
// rows, the count that decides Expand All, and FileItem::isVisible. As Linux
// file managers do, it leaves out a name that starts with a dot ("." and ".."
// among them) and the names the folder's `.hidden` file gives, unless hidden
// items are asked for.
#pragma once

#include <QByteArray>
#include <QSet>

#include <utility>

class ListedEntries
{
public:
    // The folder's `.hidden` file is read once, here, for all of its entries;
    // with `showHidden` every entry is listed and the file is not read.
    static ListedEntries ofFolder(const QByteArray &folderPath, bool showHidden = false);
    // The same for the folder open as `folderFd`.
    static ListedEntries ofFolderAt(int folderFd, bool showHidden = false);

    // Whether the entry `name` of the folder is listed.
    bool isListed(const QByteArray &name) const
    {
        return m_showHidden || (mayBeListed(name) && !m_hiddenNames.contains(name));
    }
    // False for a name that no `.hidden` file can make listed: a caller that
    // asks about one name need not read the file for it.
    static bool mayBeListed(const QByteArray &name) { return !name.startsWith('.'); }

private:
    explicit ListedEntries(QSet<QByteArray> hiddenNames, bool showHidden = false)
        : m_hiddenNames(std::move(hiddenNames)), m_showHidden(showHidden)
    {
    }

    QSet<QByteArray> m_hiddenNames;
    bool m_showHidden = false;
};
