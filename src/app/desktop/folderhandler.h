// Opens a folder with the desktop's application for folders, when no file
// manager answers on D-Bus. That application may be Quorlex itself (it is
// registered for folders), which would only open a second window of its own:
// it is passed over for the next application registered for folders.
#pragma once

#include "desktop/processrunner.h"

#include <QString>
#include <QStringList>

class FolderHandler
{
public:
    // `ownDesktopId` is this program's desktop entry ("….desktop").
    FolderHandler(ProcessRunner &runner, const QString &ownDesktopId);

    // The desktop entries that handle folders, the default first, this
    // program's own left out.
    QStringList handlers() const;
    // Opens `folderPath` with the first of them that starts; false when none
    // did.
    bool open(const QString &folderPath) const;

    // The desktop entries in the output of "gio mime inode/directory": its
    // indented lines (the headings around them are in the user's language).
    static QStringList desktopIdsIn(const QByteArray &gioMimeOutput);

private:
    ProcessRunner &m_runner;
    QString m_ownDesktopId;
};
