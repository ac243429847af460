// The change-log window against a web server of the test's own on 127.0.0.1:
// its address with a fresh UUID, one window at a time in the top-left corner,
// no context menu on the page, and the bundled change log, with the page
// offered to the browser, when the page cannot be had or the web engine's
// sandbox cannot run. The page is fetched only as an ordinary user: as root
// those tests run again as nobody.
#include "desktop/htmlviewer.h"
#include "desktop/htmlviewers.h"
#include "environment/screens.h"
#include "desktop/webbrowser.h"
#include "shell/preferences.h"
#include "shell/app.h"
#include "text/localized.h"
#include "text/texts.h"
#include "shell/windowchangelog.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

#include <unistd.h>


// Cases that load the page in the web engine; a build without its plug-in
// only ever shows the bundled log.
#ifdef QUORLEX_WEBENGINE_PLUGIN
#define WEB_ENGINE_REQUIRED() do {} while (false)
#else
#define WEB_ENGINE_REQUIRED() QSKIP("built without the web-engine plug-in")
#endif
namespace {

// Keeps what one logging category lets through while it lives; the messages
// of the others go on to the handler that was there before.
class CategoryRecorder
{
public:
    explicit CategoryRecorder(const char *category)
    {
        const QMutexLocker lock(&s_mutex);
        s_category = category;
        s_recorder = this;
        s_previous = qInstallMessageHandler(&record);
    }
    ~CategoryRecorder()
    {
        qInstallMessageHandler(s_previous);
        const QMutexLocker lock(&s_mutex);
        s_recorder = nullptr;
    }
    CategoryRecorder(const CategoryRecorder &) = delete;
    CategoryRecorder &operator=(const CategoryRecorder &) = delete;

    QStringList messages;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            const QMutexLocker lock(&s_mutex);
            if (s_recorder && context.category && qstrcmp(context.category, s_category) == 0) {
                s_recorder->messages << text;
                return;
            }
        }
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QMutex s_mutex;
    static inline const char *s_category = nullptr;
    static inline CategoryRecorder *s_recorder = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// Answers every request with the given status and page, and keeps the paths
// asked for.
class PageServer : public QObject
{
public:
    explicit PageServer(QByteArray status = "200 OK", QByteArray page = {})
        : m_status(std::move(status))
        , m_page(std::move(page))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffers[socket] += socket->readAll();
                    const QByteArray &request = m_buffers[socket];
                    if (!request.contains("\r\n\r\n"))
                        return;
                    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
                    // The engine asks for an icon of its own accord.
                    if (line.size() >= 2 && !line.at(1).startsWith("/favicon"))
                        requests << QString::fromLatin1(line.at(1));
                    socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/html; charset=utf-8\r\n"
                                  "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_page.size()) + "\r\n\r\n" + m_page);
                    socket->disconnectFromHost();
                    m_buffers.remove(socket);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    bool isListening() const { return m_server.isListening(); }
    QStringList requests;

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_page;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// One screen whose usable area starts at top 25 and left 0.
class OneScreen : public Screens
{
public:
    OneScreen() { Screens::setCurrent(this); }
    ~OneScreen() override { Screens::setCurrent(nullptr); }
    QList<ScreenArea> screens() const override { return {{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}}; }
};

const QByteArray kPage = "<!DOCTYPE html><html><head><title>log</title></head><body>"
                         "<h1 id=\"served\">Served change log</h1>"
                         "<script>window.addEventListener('contextmenu', function(e) {"
                         " document.title = 'context:' + e.defaultPrevented; });</script>"
                         "</body></html>";

// Records the addresses the window hands to the browser.
class RecordingBrowser : public WebBrowser
{
public:
    RecordingBrowser() { WebBrowser::setCurrent(this); }
    ~RecordingBrowser() override { WebBrowser::setCurrent(nullptr); }
    void open(const QUrl &url) override { opened << url; }
    QList<QUrl> opened;
};

// What a script gives in the page the viewer shows now.
QString scriptResult(HtmlViewer *viewer, const QString &script)
{
    QString text;
    bool done = false;
    viewer->ExecuteJavaScript(script, [&](const QVariant &v) {
        text = v.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QStringLiteral("<no answer>");
    return text;
}

// The text shown, from the web engine's page or from the plain text view.
QString pageText(HtmlViewer *viewer)
{
    if (auto *text = qobject_cast<QTextBrowser *>(viewer->widget()))
        return text->toPlainText();
    return scriptResult(viewer, QStringLiteral("document.body ? document.body.innerText : ''"));
}

bool isLoaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

class TestWindowChangeLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // First, so that a run as an ordinary user has not started the engine.
    void withoutTheSandboxOnlyTheBundledLogShows_data();
    void withoutTheSandboxOnlyTheBundledLogShows();
    void addressEndsInAFreshUuid();
    void secondCommandKeepsTheOneWindow();
    void placedInTheCornerWithItsSizes();
    void pageShowsNoContextMenu();
    void unreachablePageShowsTheBundledLog_data();
    void unreachablePageShowsTheBundledLog();

private:
    App *app() const { return qobject_cast<App *>(qApp); }
    void closeWindow();
    void offersThePageToTheBrowser(WindowChangeLog *w, const QUrl &server);
};

void TestWindowChangeLog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(app());
    Preferences::ResetToInitial();
    // Nothing before the first opening loads the web engine.
    QVERIFY(!isLoaded("libQt6WebEngineCore"));
}

void TestWindowChangeLog::cleanup()
{
    closeWindow();
    WindowChangeLog::setChangeLogServer(QUrl());
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    Texts::setInterfaceLanguage({});
}

void TestWindowChangeLog::closeWindow()
{
    if (WindowChangeLog *w = WindowChangeLog::openWindow()) {
        QPointer<WindowChangeLog> gone(w);
        w->close();
        QTRY_VERIFY(!gone);
    }
}

// The button under the bundled log hands the page's address to the browser.
void TestWindowChangeLog::offersThePageToTheBrowser(WindowChangeLog *w, const QUrl &server)
{
    RecordingBrowser browser;
    QPushButton *button = w->openInBrowserButton();
    QTRY_VERIFY(button->isVisible());
    // The note sits under the view at its own height; the view has the rest.
    auto *bar = w->findChild<QWidget *>(QStringLiteral("BundledChangeLogBar"));
    QVERIFY(bar);
    QTRY_COMPARE(bar->geometry().bottomRight(), w->rect().bottomRight());
    QVERIFY2(bar->height() <= bar->sizeHint().height(), qPrintable(QString::number(bar->height())));
    QCOMPARE(w->HTMLViewer1()->widget()->geometry(), QRect(0, 0, w->width(), bar->y()));
    QCOMPARE(button->text(), QStringLiteral("Open in Browser"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(browser.opened, QList<QUrl>{w->changeLogAddress()});
    const QUrl opened = browser.opened.first();
    QCOMPARE(opened.adjusted(QUrl::RemovePath | QUrl::RemoveQuery), server);
    QCOMPARE(opened.path(), QLatin1String(WindowChangeLog::kChangeLogPath));
    QCOMPARE(opened.query().size(), 36);
}

void TestWindowChangeLog::withoutTheSandboxOnlyTheBundledLogShows_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");

    // As root the engine refuses to start with its sandbox.
    QTest::newRow("as root") << QByteArray() << QByteArray();
    // The engine goes by whether the variable is set, not by its value.
    QTest::newRow("QTWEBENGINE_DISABLE_SANDBOX=1") << QByteArray("QTWEBENGINE_DISABLE_SANDBOX") << QByteArray("1");
    QTest::newRow("QTWEBENGINE_DISABLE_SANDBOX empty") << QByteArray("QTWEBENGINE_DISABLE_SANDBOX") << QByteArray();
    QTest::newRow("flags with --no-sandbox")
        << QByteArray("QTWEBENGINE_CHROMIUM_FLAGS") << QByteArray("--disable-gpu --no-sandbox");
    QTest::newRow("flags with --single-process")
        << QByteArray("QTWEBENGINE_CHROMIUM_FLAGS") << QByteArray("--single-process");
}

void TestWindowChangeLog::withoutTheSandboxOnlyTheBundledLogShows()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);

    if (variable.isEmpty()) {
        if (::geteuid() != 0)
            QSKIP("shows the window of a program run as root, and runs only as root");
    } else {
        // Set first, so that a run as nobody starts with it too.
        qputenv(variable.constData(), value);
        UNPRIVILEGED_OR_RERUN();
    }

    PageServer server("200 OK", kPage);
    QVERIFY(server.isListening());
    WindowChangeLog::setChangeLogServer(server.url());
    const bool engineWasLoaded = isLoaded("libQt6WebEngineCore");
    // The bundled page is made for the web engine as well as for the plain
    // text view; neither may complain about it. (The offscreen platform
    // notes that it cannot raise a window.)
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support)")));

    QVERIFY(app()->_HelpChangeLog_Action());
    WindowChangeLog *w = WindowChangeLog::openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    HtmlViewer *viewer = w->HTMLViewer1();
    QVERIFY(!viewer->loadsRemotePages());
    QVERIFY(w->isShowingBundledChangeLog());
    QTRY_VERIFY_WITH_TIMEOUT(pageText(viewer).contains(QLatin1String("2.8.0")), 30000);
    QVERIFY(w->changeLogAddress().toString().startsWith(server.url().toString()));
    offersThePageToTheBrowser(w, server.url());

    // A link of the bundled page goes to the browser as well.
    {
        RecordingBrowser browser;
        auto *text = qobject_cast<QTextBrowser *>(viewer->widget());
        QVERIFY(text);
        const QTextCursor found = text->document()->find(QStringLiteral("Keep a Changelog"));
        QVERIFY(!found.isNull());
        QTextCursor inside(text->document());
        inside.setPosition(found.selectionStart() + 2);
        text->setTextCursor(inside);
        text->ensureCursorVisible();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(inside).center());
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://keepachangelog.com/en/1.1.0/"))});
    }

    // The page is never asked for, and the engine never started.
    QTest::qWait(300);
    QVERIFY2(server.requests.isEmpty(), qPrintable(server.requests.join(QLatin1Char(' '))));
    QCOMPARE(viewer->url(), QUrl(QStringLiteral("about:blank")));
    if (!engineWasLoaded)
        QVERIFY(!isLoaded("libQt6WebEngineCore"));

    // The note and the button speak the interface's language.
    closeWindow();
    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    QVERIFY(app()->_HelpChangeLog_Action());
    w = WindowChangeLog::openWindow();
    QCOMPARE(w->openInBrowserButton()->text(), Localized::kOpenInBrowser(QStringLiteral("ja")));
    QCOMPARE(w->openInBrowserButton()->text(), QStringLiteral("ブラウザで開く"));
    auto *note = w->findChild<QLabel *>(QStringLiteral("BundledChangeLogNote"));
    QVERIFY(note);
    QCOMPARE(note->text(), Localized::kBundledChangeLog(QStringLiteral("ja")));
    QVERIFY(Localized::kBundledChangeLog(QStringLiteral("ja")) != Localized::kBundledChangeLog(QStringLiteral("en")));
}

void TestWindowChangeLog::addressEndsInAFreshUuid()
{
    WEB_ENGINE_REQUIRED();
    UNPRIVILEGED_OR_RERUN();
    PageServer server("200 OK", kPage);
    QVERIFY(server.isListening());
    WindowChangeLog::setChangeLogServer(server.url());

    const QRegularExpression form(QStringLiteral(
        "^/app-page/assets/change-log/quorlex-change-log\\.html\\?"
        "([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})$"));
    QStringList uuids;
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(app()->_HelpChangeLog_Action());
        WindowChangeLog *w = WindowChangeLog::openWindow();
        QVERIFY(w);
        QVERIFY(w->changeLogAddress().toString().startsWith(server.url().toString()));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), opening + 1, 30000);
        const QRegularExpressionMatch match = form.match(server.requests.last());
        QVERIFY2(match.hasMatch(), qPrintable(server.requests.last()));
        QCOMPARE(match.captured(1).size(), 36);
        uuids << match.captured(1);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(w->HTMLViewer1()), QStringLiteral("Served change log"), 30000);
        QVERIFY(!w->isShowingBundledChangeLog());
        QVERIFY(w->HTMLViewer1()->loadsRemotePages());
        QVERIFY(!w->openInBrowserButton()->isVisible());
        closeWindow();
    }
    QVERIFY(uuids.at(0) != uuids.at(1));
    QVERIFY(isLoaded("libQt6WebEngineCore"));
}

void TestWindowChangeLog::secondCommandKeepsTheOneWindow()
{
    WEB_ENGINE_REQUIRED();
    UNPRIVILEGED_OR_RERUN();
    PageServer server("200 OK", kPage);
    WindowChangeLog::setChangeLogServer(server.url());
    OneScreen screen;

    QVERIFY(app()->_HelpChangeLog_Action());
    QPointer<WindowChangeLog> first = WindowChangeLog::openWindow();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 30000);
    const QUrl address = first->changeLogAddress();
    first->move(first->pos() + QPoint(40, 30));
    const QPoint moved = first->pos();

    QVERIFY(app()->_HelpChangeLog_Action());
    QCOMPARE(WindowChangeLog::openWindow(), first.data());
    QCOMPARE(first->pos(), moved);
    QCOMPARE(first->changeLogAddress(), address);
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<WindowChangeLog *>(w) ? 1 : 0;
    QCOMPARE(windows, 1);
    // The page is not asked for again.
    QTest::qWait(200);
    QCOMPARE(server.requests.size(), 1);
}

void TestWindowChangeLog::placedInTheCornerWithItsSizes()
{
    WEB_ENGINE_REQUIRED();
    UNPRIVILEGED_OR_RERUN();
    PageServer server("200 OK", kPage);
    WindowChangeLog::setChangeLogServer(server.url());
    OneScreen screen;

    QVERIFY(app()->_HelpChangeLog_Action());
    WindowChangeLog *w = WindowChangeLog::openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->frameGeometry().topLeft(), QPoint(18, 43));
    QCOMPARE(w->size(), QSize(550, 450));
    QCOMPARE(w->windowTitle(), QStringLiteral("Change Log"));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);

    // It shrinks to 200 x 200 and no further, and the view always fills it.
    QWidget *view = w->HTMLViewer1()->widget();
    QCOMPARE(view->geometry(), w->rect());
    w->resize(120, 90);
    QTRY_COMPARE(w->size(), QSize(200, 200));
    QTRY_COMPARE(view->geometry(), w->rect());
    w->resize(700, 500);
    QTRY_COMPARE(view->geometry(), QRect(0, 0, 700, 500));
}

void TestWindowChangeLog::pageShowsNoContextMenu()
{
    WEB_ENGINE_REQUIRED();
    UNPRIVILEGED_OR_RERUN();
    PageServer server("200 OK", kPage);
    WindowChangeLog::setChangeLogServer(server.url());

    QVERIFY(app()->_HelpChangeLog_Action());
    WindowChangeLog *w = WindowChangeLog::openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    HtmlViewer *viewer = w->HTMLViewer1();
    QTRY_COMPARE_WITH_TIMEOUT(pageText(viewer), QStringLiteral("Served change log"), 30000);

    // A right-click on the page, as the engine's own input widget gets it.
    QWidget *input = viewer->widget()->focusProxy() ? viewer->widget()->focusProxy() : viewer->widget();
    const QPoint at(60, 60);
    QTest::mouseMove(input, at);
    QTest::mousePress(input, Qt::RightButton, {}, at);
    QTest::mouseRelease(input, Qt::RightButton, {}, at);

    // The page saw the event, already cancelled by the window's script.
    QTRY_COMPARE_WITH_TIMEOUT(scriptResult(viewer, QStringLiteral("document.title")),
                              QStringLiteral("context:true"), 20000);
    // One more round trip to the page, so a menu request would have arrived.
    pageText(viewer);
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!(qobject_cast<QMenu *>(widget) && widget->isVisible()), "a context menu opened");
}

void TestWindowChangeLog::unreachablePageShowsTheBundledLog_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("serverRuns");

    QTest::newRow("nothing listens") << QByteArray() << false;
    QTest::newRow("page not found") << QByteArray("404 Not Found") << true;
    QTest::newRow("server error") << QByteArray("500 Internal Server Error") << true;
}

void TestWindowChangeLog::unreachablePageShowsTheBundledLog()
{
    WEB_ENGINE_REQUIRED();
    QFETCH(QByteArray, status);
    QFETCH(bool, serverRuns);
    UNPRIVILEGED_OR_RERUN();

    std::unique_ptr<PageServer> server;
    QUrl address;
    if (serverRuns) {
        server = std::make_unique<PageServer>(status, "<html><body>Nothing here</body></html>");
        address = server->url();
    } else {
        // A port that was just free: nothing answers there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        address = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    }
    WindowChangeLog::setChangeLogServer(address);

    const CategoryRecorder engineContext("qt.webenginecontext");
    QVERIFY(app()->_HelpChangeLog_Action());
    WindowChangeLog *w = WindowChangeLog::openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The page was tried first, in the web engine, which started without a
    // word about its graphics on standard error.
    QVERIFY(w->HTMLViewer1()->loadsRemotePages());
    QVERIFY2(engineContext.messages.isEmpty(), qPrintable(engineContext.messages.join(QLatin1Char('\n'))));
    if (server)
        QTRY_COMPARE_WITH_TIMEOUT(server->requests.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(w->isShowingBundledChangeLog(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(pageText(w->HTMLViewer1()).contains(QLatin1String("2.8.0")), 30000);
    QVERIFY(WindowChangeLog::bundledChangeLog().contains(QLatin1String("<h2>2.8.0")));
    offersThePageToTheBrowser(w, address);
}

// Under AddressSanitizer: the web engine's own code, built without it, frees
// some objects with a size the sanitizer cannot match to their allocation.
// The check would stop this test inside the engine, never in our code.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

// The build's plug-in, where this run and a run as nobody from a copy of the
// program both find it: named to the copy through the environment, and as
// root copied to a folder that nobody may read.
QString pluginFolder(QTemporaryDir &copy)
{
    const char *variable = "TST_WINDOWCHANGELOG_PLUGINS";
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins");
    QString folder = built;
    const QString file = QStringLiteral("quorlexwebengine.so");
    if (::geteuid() == 0 && copy.isValid() && QFile::copy(QDir(built).filePath(file), copy.filePath(file))
        && QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::ExeOther))
        folder = copy.path();
    qputenv(variable, QFile::encodeName(folder));
    return folder;
}

int main(int argc, char *argv[])
{
    App::prepareToolkit();
    App app(argc, argv);
    QTemporaryDir copy;
    HtmlViewers::setPluginFolders({pluginFolder(copy)});
    TestWindowChangeLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowchangelog.moc"
