/*
 * Builds the listing rule for one folder: asking for hidden items skips reading `.hidden`;
 * otherwise the file's names are what gets left out.
 */
#include "files/listedentries.h"

#include "files/hiddenlist.h"

ListedEntries ListedEntries::ofFolder(const QByteArray &folderPath, bool showHidden)
{
    return showHidden ? ListedEntries({}, true) : ListedEntries(HiddenList::forFolder(folderPath));
}

ListedEntries ListedEntries::ofFolderAt(int folderFd, bool showHidden)
{
    return showHidden ? ListedEntries({}, true) : ListedEntries(HiddenList::forFolderAt(folderFd));
}
