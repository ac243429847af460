// The system version number and bringing the application to the front.
#include "shell/general.h"

#include <QMainWindow>
#include <QtTest>

namespace {

// The release the system names itself in os-release, read straight from
// the file; empty where there is none.
QString releaseVersion()
{
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith("VERSION_ID="))
                return QString::fromUtf8(line.mid(11)).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        }
        return {};
    }
    return {};
}

} // namespace

class TestGeneral : public QObject
{
    Q_OBJECT

private slots:
    void parseSystemVersion_data();
    void parseSystemVersion();
    void liveSystemVersionHasItsForm();
    void bringFrontmostMe();
};

void TestGeneral::parseSystemVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("10.15.7") << "10.15.7" << qint64(101507);
    QTest::newRow("11.0") << "11.0" << qint64(110000);
    QTest::newRow("14.2") << "14.2" << qint64(140200);
    QTest::newRow("14") << "14" << qint64(140000);
    QTest::newRow("13.6.1") << "13.6.1" << qint64(130601);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("white space only") << " \n" << qint64(0);
    QTest::newRow("10.9") << "10.9" << qint64(100900);
    QTest::newRow("fourth part dropped") << "10.15.7.1" << qint64(101507);
    QTest::newRow("trailing line end") << "10.15.7\n" << qint64(101507);
    QTest::newRow("white space both ends") << " \t13.6.1\r\n" << qint64(130601);
    QTest::newRow("word part") << "15.beta" << qint64(150000);
    QTest::newRow("number then letters") << "12.3b.4" << qint64(120304);
    QTest::newRow("trailing dot") << "14." << qint64(140000);
    QTest::newRow("leading zero") << "22.04" << qint64(220400);
    QTest::newRow("not a version") << "unknown" << qint64(0);
    QTest::newRow("three-digit major") << "100.1.2" << qint64(1000102);
}

void TestGeneral::parseSystemVersion()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(General::ParseSystemVersion(text), expected);
}

void TestGeneral::liveSystemVersionHasItsForm()
{
    const qint64 live = General::GetSystemVersionInt();
    // 0 when the system does not tell its version, otherwise a major version
    // of at least 1 followed by two digits each for minor and patch.
    QVERIFY2(live == 0 || live >= 10000, qPrintable(QString::number(live)));

    // Where the system names its release, the number starts with it.
    const QString release = releaseVersion();
    if (release.isEmpty())
        return;
    const QStringList parts = release.split(QLatin1Char('.'));
    bool ok = false;
    const qint64 major = parts.at(0).toLongLong(&ok);
    if (!ok)
        return;
    QCOMPARE(live / 10000, major);
    if (parts.size() > 1)
        QCOMPARE(live / 100 % 100, parts.at(1).toLongLong());
}

void TestGeneral::bringFrontmostMe()
{
    QMainWindow other;
    other.setWindowTitle(QStringLiteral("other"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("main"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    const bool canActivate = QTest::qWaitForWindowActive(&other);
    QApplication::setActiveWindow(nullptr);
    other.hide();

    // With no active window the visible main window is the one brought forward.
    General::BringFrontmostMe();
    if (!canActivate)
        QSKIP("this platform does not report window activation");
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QTEST_MAIN(TestGeneral)
#include "tst_general.moc"
