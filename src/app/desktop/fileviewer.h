// Shows an item in the desktop's file manager. Tests install a recording
// stand-in so that no file manager is started.
#pragma once

#include <QByteArray>

class FileViewer
{
public:
    virtual ~FileViewer() = default;
    // The path as the file system spells it, so any name can be shown.
    virtual void showItem(const QByteArray &nativePath) = 0;

    static FileViewer &current();
    static void setCurrent(FileViewer *viewer); // nullptr: the desktop's own
};

// The freedesktop file-manager interface over D-Bus; without it, the item's
// folder is opened instead.
class DesktopFileViewer : public FileViewer
{
public:
    void showItem(const QByteArray &nativePath) override;
};
