/*
 * Shows an existing item in the desktop's file viewer; a null or vanished item is ignored without
 * a word.
 */
#include "shell/general.h"

#include "desktop/fileviewer.h"

namespace General {

void ShowInFinder(const FileItem &item)
{
    if (item.isNull() || !item.exists())
        return;
    FileViewer::current().showItem(item.nativePath());
}

} // namespace General
