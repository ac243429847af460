#include "files/listedentries.h"

#include "files/hiddenlist.h"

ListedEntries ListedEntries::ofFolder(const QByteArray &folderPath)
{
    return ListedEntries(HiddenList::forFolder(folderPath));
}

ListedEntries ListedEntries::ofFolderAt(int folderFd)
{
    return ListedEntries(HiddenList::forFolderAt(folderFd));
}
