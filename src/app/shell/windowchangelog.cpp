/*
 * Keeps at most one change-log window behind a guarded static pointer; WA_DeleteOnClose deletes
 * the window on close, which clears the pointer, so the next instance() call builds a fresh
 * window. Opening places the window and asks for the server page with a new UUID as its query.
 * When the viewer cannot load remote pages, or a load fails, the window loads the bundled HTML
 * from the resources and shows the bar with the browser button. m_showingBundled keeps that
 * fallback from running twice.
 */
#include "shell/windowchangelog.h"

#include "desktop/htmlviewers.h"
#include "desktop/webbrowser.h"
#include "text/localized.h"
#include "shell/windowex.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

QPointer<WindowChangeLog> &theWindow()
{
    // QPointer turns null when the window is deleted.
    static QPointer<WindowChangeLog> window;
    return window;
}

QUrl &serverOverride()
{
    // A default QUrl is invalid, so changeLogServer() uses the built-in server until a valid
    // address is set.
    static QUrl server;
    return server;
}

const QString kNoContextMenu = QStringLiteral(
    "document.addEventListener(\"contextmenu\", function(e){ e.preventDefault(); }, false);");

} // namespace

WindowChangeLog::WindowChangeLog(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("WindowChangeLog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Localized::kChangeLog());
    resize(kDesignSize);
    setMinimumSize(kMinimumSize);
    setMaximumSize(32000, 32000);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_viewer = HtmlViewers::create(this);
    m_viewer->widget()->setObjectName(QStringLiteral("HTMLViewer1"));
    m_viewer->widget()->setFocusPolicy(Qt::StrongFocus);
    // The view takes all the height the note under it does not need.
    layout->addWidget(m_viewer->widget(), 1);
    m_viewer->setLoadFinished([this](const QUrl &url, bool ok) { onLoadFinished(url, ok); });

    m_bundledBar = new QWidget(this);
    m_bundledBar->setObjectName(QStringLiteral("BundledChangeLogBar"));
    auto *bar = new QHBoxLayout(m_bundledBar);
    auto *note = new QLabel(Localized::kBundledChangeLog(), m_bundledBar);
    note->setObjectName(QStringLiteral("BundledChangeLogNote"));
    note->setWordWrap(true);
    bar->addWidget(note, 1);
    m_openInBrowser = new QPushButton(Localized::kOpenInBrowser(), m_bundledBar);
    m_openInBrowser->setObjectName(QStringLiteral("OpenInBrowser"));
    bar->addWidget(m_openInBrowser);
    // m_address is read at click time, so the button opens the last address OpenURL built.
    connect(m_openInBrowser, &QPushButton::clicked, this, [this] { WebBrowser::current().open(m_address); });
    m_bundledBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Hidden until a fallback to the bundled page shows it.
    m_bundledBar->hide();
    layout->addWidget(m_bundledBar);
}

WindowChangeLog *WindowChangeLog::instance()
{
    QPointer<WindowChangeLog> &window = theWindow();
    if (!window) {
        window = new WindowChangeLog;
        // Only a newly made window is placed and loaded; an existing one is returned unmoved and
        // not reloaded. Nothing here shows the window.
        window->Event_Opening();
    }
    return window;
}

WindowChangeLog *WindowChangeLog::openWindow()
{
    // Never creates a window; null when none is open.
    return theWindow();
}

QUrl WindowChangeLog::changeLogServer()
{
    const QUrl &server = serverOverride();
    return server.isValid() ? server : QUrl(QString::fromLatin1(kChangeLogServer));
}

void WindowChangeLog::setChangeLogServer(const QUrl &server)
{
    serverOverride() = server;
}

void WindowChangeLog::Event_Opening()
{
    WindowEx::SetCornerTopLeft(this, kCornerInset);
    OpenURL();
}

void WindowChangeLog::OpenURL()
{
    // The script goes to the document shown now and to every document loaded
    // after it, so the change-log page shows no context menu whenever it
    // arrives.
    m_viewer->ExecuteJavaScript(kNoContextMenu);
    m_viewer->addDocumentScript(kNoContextMenu);

    QUrl address = changeLogServer();
    // setPath replaces any path the server URL carries, and setQuery puts a fresh UUID as the
    // whole query, so each opening asks for a different address.
    address.setPath(QString::fromLatin1(kChangeLogPath));
    address.setQuery(GetUUID());
    // Stored before the branch, so the browser button and changeLogAddress() have it even when the
    // viewer never fetches it.
    m_address = address;
    if (!m_viewer->loadsRemotePages()) {
        showBundledChangeLog();
        return;
    }
    // Cleared so that a failure of this new load can fall back again.
    m_showingBundled = false;
    m_bundledBar->hide();
    m_viewer->LoadURL(address);
}

QString WindowChangeLog::GetUUID()
{
    // WithoutBraces gives the 36-character hyphenated form, which is then put in upper case.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString WindowChangeLog::bundledChangeLog()
{
    QFile file(QStringLiteral(":/changelog/changelog.html"));
    // A missing resource gives an empty string, and the viewer then loads an empty page.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void WindowChangeLog::onLoadFinished(const QUrl &, bool ok)
{
    // Once the bundled page shows, a failure there cannot fall back again.
    if (ok || m_showingBundled)
        return;
    showBundledChangeLog();
}

void WindowChangeLog::showBundledChangeLog()
{
    m_showingBundled = true;
    m_bundledBar->show();
    // The bundled HTML is loaded with about:blank as its base address.
    m_viewer->LoadPage(bundledChangeLog(), QUrl(QStringLiteral("about:blank")));
}
