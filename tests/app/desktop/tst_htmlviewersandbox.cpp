// When the web engine's sandbox can run: each way it can be off, as the
// engine itself reads the user, the environment and its switches, and the
// facts as they are gathered from this process.
#include "desktop/htmlviewersandbox.h"
#include "unprivileged.h"

#include <QTest>

#include <cstdlib>

#include <unistd.h>

using HtmlViewerSandbox::Process;

namespace {

// Any uid other than 0 works; the rows only make each id root (0) or not.
constexpr unsigned kUser = 1000;

Process ordinaryUser()
{
    // All other fields keep Process's defaults, which the "ordinary user" row expects to let the
    // sandbox run.
    Process p;
    p.realUser = kUser;
    p.effectiveUser = kUser;
    return p;
}

} // namespace

class TestHtmlViewerSandbox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void decides_data();
    void decides();
    void currentProcess();
    void userNamespacesAsTheSystemSays();
};

void TestHtmlViewerSandbox::cleanup()
{
    // currentProcess sets both variables; left set, they would be seen by later calls to
    // current().
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
}

void TestHtmlViewerSandbox::decides_data()
{
    QTest::addColumn<Process>("process");
    QTest::addColumn<bool>("runs");

    // Each row is the ordinary user with one change, so any refusal comes from that one field.
    auto with = [](auto change) {
        Process p = ordinaryUser();
        change(p);
        return p;
    };
    auto flags = [&](const char *text) { return with([&](Process &p) { p.chromiumFlags = QString::fromUtf8(text); }); };

    QTest::newRow("ordinary user") << ordinaryUser() << true;
    QTest::newRow("root") << with([](Process &p) { p.realUser = p.effectiveUser = 0; }) << false;
    QTest::newRow("effective root") << with([](Process &p) { p.effectiveUser = 0; }) << false;
    QTest::newRow("real root") << with([](Process &p) { p.realUser = 0; }) << false;
    QTest::newRow("disable variable set") << with([](Process &p) { p.disableSandboxSet = true; }) << false;
    QTest::newRow("no user namespaces") << with([](Process &p) { p.userNamespaces = false; }) << false;

    QTest::newRow("flags: other switches") << flags("--disable-gpu --enable-logging=stderr") << true;
    // Qt adds this one itself: the namespace sandbox stays.
    QTest::newRow("flags: setuid sandbox off") << flags("--disable-setuid-sandbox") << true;
    // Only a whole switch counts: a longer name, or text without a leading dash, leaves the
    // sandbox on.
    QTest::newRow("flags: a longer name") << flags("--no-sandboxing") << true;
    QTest::newRow("flags: a value that is no switch") << flags("no-sandbox") << true;
    QTest::newRow("flags: --no-sandbox") << flags("--no-sandbox") << false;
    QTest::newRow("flags: -no-sandbox") << flags("-no-sandbox") << false;
    QTest::newRow("flags: --no-sandbox=1") << flags("--no-sandbox=1") << false;
    // The switch matches regardless of case, with one or two dashes and with a value attached.
    QTest::newRow("flags: upper case") << flags("--NO-SANDBOX") << false;
    QTest::newRow("flags: among others") << flags("  --disable-gpu\t--no-sandbox\n") << false;
    // Quotes around a switch are removed before matching.
    QTest::newRow("flags: quoted") << flags("\"--no-sandbox\"") << false;
    // These switches turn the sandbox off in other ways and are refused as well.
    QTest::newRow("flags: single process") << flags("--single-process") << false;
    QTest::newRow("flags: namespace sandbox off") << flags("--disable-namespace-sandbox") << false;
    QTest::newRow("flags: seccomp off") << flags("--disable-seccomp-filter-sandbox") << false;

    // Arguments after --webEngineArgs are read as engine switches.
    QTest::newRow("arguments: after --webEngineArgs")
        << with([](Process &p) { p.arguments = {QStringLiteral("--webEngineArgs"), QStringLiteral("--no-sandbox")}; })
        << false;
    // An argument that only contains the text, such as a folder name, is not a switch.
    QTest::newRow("arguments: a folder")
        << with([](Process &p) { p.arguments = {QStringLiteral("/home/u/--no-sandbox folder")}; }) << true;
}

void TestHtmlViewerSandbox::decides()
{
    QFETCH(Process, process);
    QFETCH(bool, runs);
    const QString reason = HtmlViewerSandbox::unavailableBecause(process);
    // An empty reason means the sandbox runs; on a mismatch the reason is shown.
    QVERIFY2(reason.isEmpty() == runs, qPrintable(reason));
}

void TestHtmlViewerSandbox::currentProcess()
{
    Process p = HtmlViewerSandbox::current();
    QCOMPARE(p.realUser, unsigned(::getuid()));
    QCOMPARE(p.effectiveUser, unsigned(::geteuid()));
    // Relies on the test being started without these two variables set.
    QVERIFY(!p.disableSandboxSet);
    QVERIFY(p.chromiumFlags.isEmpty());

    // Set, even to nothing, is set.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    p = HtmlViewerSandbox::current();
    QVERIFY(p.disableSandboxSet);
    QCOMPARE(p.chromiumFlags, QStringLiteral("--no-sandbox"));
    QVERIFY(!HtmlViewerSandbox::unavailableBecause(p).isEmpty());
}

// The probe agrees with the system's own tool, asked as an ordinary user.
void TestHtmlViewerSandbox::userNamespacesAsTheSystemSays()
{
    // The lambda's two answers come back as strings in outcome.results, "1" or "0" each.
    const Unprivileged::Outcome outcome = Unprivileged::run([] {
        const bool probed = HtmlViewerSandbox::current().userNamespaces;
        // unshare exits with 0 only when a user namespace could be made.
        const bool tool = std::system("unshare --user true >/dev/null 2>&1") == 0;
        return QStringList{QString::number(probed), QString::number(tool)};
    });
    // When no ordinary user can be run as here, the check is skipped, not failed.
    if (outcome.status == Unprivileged::Status::NotPossible)
        QSKIP(qPrintable(outcome.reason));
    QVERIFY2(outcome.status == Unprivileged::Status::Ran, qPrintable(outcome.reason));
    QCOMPARE(outcome.results.at(0), outcome.results.at(1));
}

QTEST_GUILESS_MAIN(TestHtmlViewerSandbox)
#include "tst_htmlviewersandbox.moc"
