// The change-log window: the product's change log, a page on the maker's
// server, in an embedded web view that fills the window. At most one exists;
// closing it ends it, and the next command makes a fresh one.
//
// The page is loaded only in a viewer that can fetch it safely: the web
// engine, inside its sandbox. Where that cannot be had, and when the page
// cannot be had (no network, a name or certificate failure, an error
// answer), the window shows the change log that comes with the program, with
// a button that opens the page in the user's browser.
#pragma once

#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class HtmlViewer;
class QPushButton;

class WindowChangeLog : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kDesignSize{550, 450};
    static constexpr QSize kMinimumSize{200, 200};
    static constexpr int kCornerInset = 18;
    static constexpr auto kChangeLogPath = "/app-page/assets/change-log/quorlex-change-log.html";
    // Scheme and host of the maker's server.
    static constexpr auto kChangeLogServer = "https://www.quorlex.app";

    // The open window, or else a new one, placed and loading its page.
    static WindowChangeLog *instance();
    // The open window, if there is one.
    static WindowChangeLog *openWindow();

    // Where the page is fetched from; a test points it at a server of its own.
    static QUrl changeLogServer();
    static void setChangeLogServer(const QUrl &server);

    HtmlViewer *HTMLViewer1() const { return m_viewer; }

    void Event_Opening();
    void OpenURL();
    // A new UUID in its standard text form: 36 characters, upper case.
    static QString GetUUID();

    // The address the window asked for last, or would have asked for.
    QUrl changeLogAddress() const { return m_address; }
    bool isShowingBundledChangeLog() const { return m_showingBundled; }
    // The change log that comes with the program, as an HTML page.
    static QString bundledChangeLog();
    // Shown with the bundled change log: opens the page in the browser.
    QPushButton *openInBrowserButton() const { return m_openInBrowser; }

private:
    explicit WindowChangeLog(QWidget *parent = nullptr);
    void onLoadFinished(const QUrl &url, bool ok);
    void showBundledChangeLog();

    HtmlViewer *m_viewer = nullptr;
    QWidget *m_bundledBar = nullptr;
    QPushButton *m_openInBrowser = nullptr;
    QUrl m_address;
    bool m_showingBundled = false;
};
