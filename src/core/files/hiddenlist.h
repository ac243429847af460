// The `.hidden` file of a folder: names that Linux file managers keep out of
// sight, one per line. This is the closest thing Linux has to an item marked
// invisible.
#pragma once

#include <QByteArray>
#include <QSet>

namespace HiddenList {
QSet<QByteArray> forFolder(const QByteArray &folderPath);
// The same for the folder open as `folderFd`.
QSet<QByteArray> forFolderAt(int folderFd);
}
