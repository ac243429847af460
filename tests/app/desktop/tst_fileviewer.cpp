// Show in File Manager: the freedesktop file-manager call on a private D-Bus
// session bus that the test starts, with a stand-in file manager on it; and,
// when none answers, the desktop's application for folders, which must never
// be this program itself.
#include "desktop/fileviewer.h"
#include "desktop/folderhandler.h"
#include "recordingdialogs.h"
#include "shell/general.h"
#include "testdir.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// The desktop id the viewer is given as its own; initTestCase writes an entry under this name so
// it looks installed, and no row may ever launch it, even when it is the default.
const QString kOwnId = QStringLiteral("org.quorlex.Quorlex.desktop");

// A file manager that records what it was asked to show.
class StandInFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Appended in call order across every ShowItems call, so a single request must leave exactly
    // one URI here.
    QStringList shown;

public slots:
    // Exported through ExportAllSlots as a method of the org.freedesktop.FileManager1 interface
    // named in Q_CLASSINFO; the slot name and argument types must match the call the viewer makes,
    // or the bus finds no such method.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        // Only the URIs are kept; the startup id is ignored.
        shown << uris;
    }
};

// Answers as xdg-mime and gio would, and records every run.
class StandInTools : public ProcessRunner
{
public:
    QString defaultHandler;
    QStringList registered;
    // The desktop entries (by file name) whose launch fails.
    QStringList failing;
    // Each command is recorded with its program first, before it is matched, so launches() also
    // sees launches that fail.
    QList<QStringList> runs;

    Result run(const QString &program, const QStringList &arguments) override
    {
        runs << (QStringList{program} + arguments);
        // Matching is on the whole command line joined by spaces, so argument order and count must
        // match exactly.
        const QString call = (QStringList{program} + arguments).join(QLatin1Char(' '));
        if (call == QLatin1String("xdg-mime query default inode/directory"))
            return {true, 0, defaultHandler.toUtf8() + "\n"};
        // Headings and quotes are in another language on purpose, so only the tab-indented entries
        // can be relied on; the registered list is printed twice, once as recommended, so
        // duplicates must be tolerated.
        if (call == QLatin1String("gio mime inode/directory")) {
            // Headings in the user's language; the entries indented by a tab.
            QByteArray out = "Standardanwendung für »inode/directory«: " + defaultHandler.toUtf8()
                             + "\nRegistrierte Anwendungen:\n";
            for (const QString &id : registered)
                out += "\t" + id.toUtf8() + "\n";
            out += "Empfohlene Anwendungen:\n";
            for (const QString &id : registered)
                out += "\t" + id.toUtf8() + "\n";
            return {true, 0, out};
        }
        if (program == QLatin1String("gio") && arguments.value(0) == QLatin1String("launch"))
            return {true, failing.contains(QFileInfo(arguments.value(1)).fileName()) ? 2 : 0, {}};
        // Any other command gives false and -1.
        return {false, -1, {}};
    }

    // The desktop entries started, by file name, each with its argument.
    QStringList launches() const
    {
        // Rebuilt from runs on every call, so QTRY polling sees launches made since the last
        // check, each as "files.desktop /path/to/folder".
        QStringList out;
        for (const QStringList &r : runs) {
            if (r.value(0) == QLatin1String("gio") && r.value(1) == QLatin1String("launch"))
                out << QFileInfo(r.value(2)).fileName() + QLatin1Char(' ') + r.value(3);
        }
        return out;
    }
};

} // namespace

class TestFileViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileManagerShowsTheItem_data();
    void fileManagerShowsTheItem();
    void withoutFileManagerAnotherFolderHandler_data();
    void withoutFileManagerAnotherFolderHandler();
    void withoutBusAtAll();
    void desktopIdsOfGioOutput();

private:
    QDBusConnection connection(const QString &name) { return QDBusConnection::connectToBus(m_address, name); }

    // Started once for the whole test case and terminated in cleanupTestCase.
    QProcess m_daemon;
    QString m_address;
    // Lives for the whole test case: the bus socket folder, its config and the desktop entries;
    // m_files is made fresh for each test.
    std::unique_ptr<TestDir> m_data;
    std::unique_ptr<TestDir> m_files;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    QByteArray m_oldDataHome;
    QByteArray m_oldDataDirs;
};

void TestFileViewer::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // Nothing else can run without a bus, so the whole test case is skipped.
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed: there is no bus to test against");
    // A bus of its own: no service of the machine can be started on it.
    m_data = std::make_unique<TestDir>();
    // With unix:dir the daemon picks a socket name inside this folder, so the address is only
    // known from the daemon's own output.
    const QString socketFolder = m_data->makeFolder(QStringLiteral("bus"));
    m_data->makeFile(QStringLiteral("bus.conf"),
                     ("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                      "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:dir="
                      + socketFolder.toUtf8()
                      + "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                        "<allow own=\"*\"/></policy></busconfig>\n"));
    // --print-address=1 writes the address to file descriptor 1, the process's standard output;
    // --nofork keeps the daemon as this child so terminate() stops it.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + m_data->filePath(QStringLiteral("bus.conf")),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY2(m_daemon.waitForStarted(), qPrintable(m_daemon.errorString()));
    // Waits for a whole line; if nothing arrives within 10 s the loop ends and the empty address
    // fails the check below with the daemon's errors.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    QVERIFY2(!m_address.isEmpty(), m_daemon.readAllStandardError().constData());

    // Desktop entries of the test's own, and none of the machine's.
    m_oldDataHome = qgetenv("XDG_DATA_HOME");
    m_oldDataDirs = qgetenv("XDG_DATA_DIRS");
    // Desktop entry lookups now see only the test's home/applications and an empty system folder,
    // so "missing.desktop" has no entry and only the three entries written below exist.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data->makeFolder(QStringLiteral("none"))));
    for (const QString &id : {kOwnId, QStringLiteral("files.desktop"), QStringLiteral("other.desktop")})
        m_data->makeFile(QStringLiteral("home/applications/") + id, "[Desktop Entry]\nType=Application\nName=x\nExec=x %U\n");
}

void TestFileViewer::cleanupTestCase()
{
    qputenv("XDG_DATA_HOME", m_oldDataHome);
    qputenv("XDG_DATA_DIRS", m_oldDataDirs);
    // initTestCase may have skipped before starting the daemon.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

void TestFileViewer::init()
{
    m_files = std::make_unique<TestDir>();
    m_dialogs = std::make_unique<RecordingDialogs>();
}

void TestFileViewer::cleanup()
{
    // The viewer of fileManagerShowsTheItem is a local that is gone after the test, so no pointer
    // to it may outlive the test.
    FileViewer::setCurrent(nullptr);
    // A fresh recorder for each test keeps messages of one row from reaching the next.
    m_dialogs.reset();
    m_files.reset();
}

void TestFileViewer::fileManagerShowsTheItem_data()
{
    QTest::addColumn<QString>("name");

    // Every character a URI treats specially, and one that is not ASCII.
    QTest::newRow("plain") << "report.pdf";
    QTest::newRow("space") << "my report.pdf";
    QTest::newRow("percent, hash, question mark") << "100% #1?.txt";
    QTest::newRow("semicolon, ampersand, plus") << "a;b&c+d=e.txt";
    QTest::newRow("Japanese") << "見積書.pdf";
}

void TestFileViewer::fileManagerShowsTheItem()
{
    QFETCH(QString, name);
    StandInFileManager manager;
    QDBusConnection service = connection(QStringLiteral("standin"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    // Runs even when a QVERIFY returns early, freeing the service name; otherwise registerService
    // would fail in the next data row.
    auto unregister = qScopeGuard([&] {
        service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
    });

    StandInTools tools;
    DesktopFileViewer viewer(connection(QStringLiteral("client")), tools, kOwnId);
    // General::ShowInFinder goes through the current viewer, so this one must be set before the
    // call.
    FileViewer::setCurrent(&viewer);
    m_files->makeFile(QStringLiteral("folder/") + name);

    // The window's command reaches it through General::ShowInFinder.
    General::ShowInFinder(m_files->item(QStringLiteral("folder/") + name));
    // The D-Bus call may arrive later, so this polls until one URI is recorded or the timeout
    // passes.
    QTRY_COMPARE(manager.shown.size(), 1);
    const QString uri = manager.shown.first();
    QVERIFY2(uri.startsWith(QLatin1String("file:///")), qPrintable(uri));
    // These must be percent-encoded: a raw '#' would start a fragment and '?' a query, cutting the
    // path short.
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('#'), QLatin1Char('?')})
        QVERIFY2(!uri.contains(c), qPrintable(uri));
    // The round trip back to a local path proves the encoding of the special and non-ASCII
    // characters.
    QCOMPARE(QUrl(uri).toLocalFile(), m_files->filePath(QStringLiteral("folder/") + name));
    // When the file manager answers, neither xdg-mime nor gio is run.
    QVERIFY(tools.runs.isEmpty());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestFileViewer::withoutFileManagerAnotherFolderHandler_data()
{
    QTest::addColumn<QString>("defaultHandler");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QStringList>("failing");
    // The expected entry given the folder; empty means nothing is launched and a message appears
    // instead.
    QTest::addColumn<QString>("launched"); // empty: none, and the user is told

    const QString own = kOwnId;
    const QString files = QStringLiteral("files.desktop");
    const QString other = QStringLiteral("other.desktop");
    QTest::newRow("default is another program") << files << QStringList{files, own} << QStringList{} << files;
    // The default is this program's own id, so it is passed over and the first other registered
    // entry, other.desktop, is used.
    QTest::newRow("default is Quorlex") << own << QStringList{own, other, files} << QStringList{} << other;
    QTest::newRow("Quorlex alone") << own << QStringList{own} << QStringList{} << QString();
    QTest::newRow("none at all") << QString() << QStringList{} << QStringList{} << QString();
    // missing.desktop has no entry in the test's data folders, so the next usable registered one,
    // files.desktop, is launched.
    QTest::newRow("default not installed") << QStringLiteral("missing.desktop") << QStringList{own, files}
                                           << QStringList{} << files;
    // files.desktop exits with 2, the own id is skipped and other.desktop is launched last.
    QTest::newRow("first fails to start") << files << QStringList{own, files, other} << QStringList{files} << other;
    // files.desktop fails and the only other entry is this program's, so the user is told.
    QTest::newRow("every one fails") << files << QStringList{own, files} << QStringList{files} << QString();
}

void TestFileViewer::withoutFileManagerAnotherFolderHandler()
{
    QFETCH(QString, defaultHandler);
    QFETCH(QStringList, registered);
    QFETCH(QStringList, failing);
    QFETCH(QString, launched);

    // The bus is there, but no file manager is on it and none can be started.
    StandInTools tools;
    tools.defaultHandler = defaultHandler;
    tools.registered = registered;
    tools.failing = failing;
    DesktopFileViewer viewer(connection(QStringLiteral("client")), tools, kOwnId);
    m_files->makeFile(QStringLiteral("folder/item.txt"));
    const QString folder = m_files->filePath(QStringLiteral("folder"));

    viewer.showItem(m_files->nativePath("folder/item.txt"));
    // Waits until either the expected launch is the last one or a message is shown; with an empty
    // expectation the string is only " folder", which no launch equals, so this waits for the
    // message.
    QTRY_VERIFY(tools.launches().endsWith(launched + QLatin1Char(' ') + folder) || !m_dialogs->messages.isEmpty());
    // Checked for every launch attempt, including failed ones.
    for (const QString &start : tools.launches())
        QVERIFY2(!start.startsWith(kOwnId), qPrintable(start));
    if (launched.isEmpty()) {
        // The message names only the file, in typographic quotes.
        QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("No file manager could show \u201Citem.txt\u201D.")});
    } else {
        // The folder containing the item is what gets launched, not the item itself.
        QCOMPARE(tools.launches().last(), launched + QLatin1Char(' ') + folder);
        QVERIFY(m_dialogs->messages.isEmpty());
    }
}

void TestFileViewer::withoutBusAtAll()
{
    StandInTools tools;
    tools.defaultHandler = kOwnId;
    tools.registered = {kOwnId, QStringLiteral("other.desktop")};
    // Nothing is listening at this path, so the connection never comes up and the viewer has to
    // fall back straight to the folder handlers.
    const QString socket = m_files->filePath(QStringLiteral("no-bus"));
    DesktopFileViewer viewer(QDBusConnection::connectToBus(QStringLiteral("unix:path=") + socket, QStringLiteral("nobus")),
                             tools, kOwnId);
    m_files->makeFile(QStringLiteral("folder/item.txt"));
    viewer.showItem(m_files->nativePath("folder/item.txt"));
    // The default is the own id, so other.desktop is launched with the folder.
    QTRY_COMPARE(tools.launches(), QStringList{QStringLiteral("other.desktop ") + m_files->filePath(QStringLiteral("folder"))});
    // Drops the named connection so that it is not reused.
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

void TestFileViewer::desktopIdsOfGioOutput()
{
    // a.desktop in the heading line does not count; it appears twice in the tab-indented lists but
    // comes back once; "not an entry" is dropped.
    const QByteArray out = "Default application for “inode/directory”: a.desktop\n"
                           "Registered applications:\n\ta.desktop\n\tb.desktop\n"
                           "Recommended applications:\n\ta.desktop\n\tnot an entry\n";
    QCOMPARE(FolderHandler::desktopIdsIn(out), (QStringList{QStringLiteral("a.desktop"), QStringLiteral("b.desktop")}));
    // Output with no tab-indented entries gives an empty list.
    QVERIFY(FolderHandler::desktopIdsIn("No default applications for “inode/directory”\n").isEmpty());
}

QTEST_MAIN(TestFileViewer)
#include "tst_fileviewer.moc"
