// Shows an item in the desktop's file manager. Tests install a recording
// stand-in so that no file manager is started.
#pragma once

#include "desktop/processrunner.h"
#include "support/seam.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class FileViewer : public Seam<FileViewer>
{
public:
    virtual ~FileViewer() = default;
    // The path as the file system spells it, so any name can be shown.
    virtual void showItem(const QByteArray &nativePath) = 0;
};

template<>
FileViewer &Seam<FileViewer>::real();

// The freedesktop file-manager interface over D-Bus; when no file manager
// answers there, the item's folder is opened with the desktop's application
// for folders, never with this program; when that fails too, the user is
// told.
class DesktopFileViewer : public FileViewer
{
public:
    // The session bus (taken when first needed, as the program runs), the
    // real tools and this program's desktop entry.
    DesktopFileViewer();
    // `runner` must outlive the viewer.
    DesktopFileViewer(const QDBusConnection &bus, ProcessRunner &runner, const QString &ownDesktopId);
    ~DesktopFileViewer() override;

    void showItem(const QByteArray &nativePath) override;

    // The file URI of a path, its exact bytes percent-encoded.
    static QString uriOf(const QByteArray &nativePath);

private:
    void openFolderOf(const QByteArray &nativePath);

    std::optional<QDBusConnection> m_bus;
    std::unique_ptr<ProcessRunner> m_ownRunner;
    ProcessRunner *m_runner;
    QString m_ownDesktopId;
    // Answers that come after the viewer has gone are not waited for.
    std::unique_ptr<QObject> m_calls;
};
