/*
 * Shows an item through the D-Bus file manager without waiting for the answer. If no file manager
 * takes the call, the callback opens the item's folder with FolderHandler, and if that fails too,
 * a dialog names the item. The callback's context is m_calls, so it is dropped once the viewer is
 * destroyed.
 */
#include "desktop/fileviewer.h"

#include "desktop/filemanager1.h"
#include "desktop/folderhandler.h"
#include "text/localized.h"
#include "text/textescape.h"
#include "widgets/dialogs.h"

#include <QFile>
#include <QUrl>

template<>
FileViewer &Seam<FileViewer>::real()
{
    // One desktop viewer for the whole run, built on first use.
    static DesktopFileViewer desktop;
    return desktop;
}

DesktopFileViewer::DesktopFileViewer()
    : m_ownRunner(std::make_unique<QtProcessRunner>())
    , m_runner(m_ownRunner.get())
    , m_ownDesktopId(QStringLiteral(QUORLEX_APP_ID ".desktop"))
    , m_calls(std::make_unique<QObject>())
{
}

DesktopFileViewer::DesktopFileViewer(const QDBusConnection &bus, ProcessRunner &runner, const QString &ownDesktopId)
    : m_bus(bus)
    , m_runner(&runner)
    , m_ownDesktopId(ownDesktopId)
    , m_calls(std::make_unique<QObject>())
{
}

DesktopFileViewer::~DesktopFileViewer() = default;

QString DesktopFileViewer::uriOf(const QByteArray &nativePath)
{
    return QUrl::fromEncoded("file://" + nativePath.toPercentEncoding("/")).toString(QUrl::FullyEncoded);
}

void DesktopFileViewer::showItem(const QByteArray &nativePath)
{
    // An empty m_bus, as the default constructor leaves it, means the session bus is looked up at
    // each call.
    const QDBusConnection bus = m_bus ? *m_bus : QDBusConnection::sessionBus();
    FileManager1::showItems(bus, {uriOf(nativePath)}, m_calls.get(), [this, nativePath](bool shown) {
        if (!shown)
            openFolderOf(nativePath);
    });
}

void DesktopFileViewer::openFolderOf(const QByteArray &nativePath)
{
    const qsizetype slash = nativePath.lastIndexOf('/');
    // A path whose only slash is its first, or that has none, maps to the root folder: "/a" gives
    // "/".
    const QByteArray folder = slash > 0 ? nativePath.left(slash) : QByteArray("/");
    if (FolderHandler(*m_runner, m_ownDesktopId).open(QFile::decodeName(folder)))
        return;
    const QByteArray name = nativePath.mid(slash + 1);
    // A path that ends in a slash leaves no name after it, so the whole path is shown instead.
    const QString shownName = TextEscape::fromUtf8(name.isEmpty() ? nativePath : name);
    Dialogs::current().message(Localized::kCouldNotShowItem().arg(shownName));
}
