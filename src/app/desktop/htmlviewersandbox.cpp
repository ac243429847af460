#include "desktop/htmlviewersandbox.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cerrno>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HtmlViewerSandbox {

namespace {

// The engine's switches that take pages out of the sandbox: switched off, the
// renderer inside the program itself, or one of the sandbox's layers gone.
constexpr const char *kSandboxSwitches[] = {"no-sandbox", "single-process", "disable-namespace-sandbox",
                                            "disable-seccomp-filter-sandbox"};

// The first word that the engine would read as one of those switches. It
// takes "--name", "-name" and "--name=value" alike.
QString sandboxSwitch(const QStringList &words)
{
    for (const QString &word : words) {
        QStringView name(word);
        if (!name.startsWith(QLatin1Char('-')))
            continue;
        name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0)
            name = name.left(equals);
        for (const char *sandboxOff : kSandboxSwitches) {
            if (name.compare(QLatin1String(sandboxOff), Qt::CaseInsensitive) == 0)
                return word;
        }
    }
    return {};
}

// The words of QTWEBENGINE_CHROMIUM_FLAGS. Quotes are dropped and every word
// is looked at, so a switch inside a quoted value counts too: that errs on
// the side of the sandbox.
QStringList flagWords(QString flags)
{
    static const QRegularExpression gap(QStringLiteral("\\s+"));
    return flags.remove(QLatin1Char('"')).remove(QLatin1Char('\'')).split(gap, Qt::SkipEmptyParts);
}

// Tried in a child of its own, so this process stays in its namespace.
bool canCreateUserNamespace()
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        ::_exit(::unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

Process current()
{
    Process process;
    process.realUser = ::getuid();
    process.effectiveUser = ::geteuid();
    process.disableSandboxSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    process.chromiumFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    process.arguments = QCoreApplication::arguments().mid(1);
    // Only asked where it can matter: root is refused before it.
    process.userNamespaces = process.realUser == 0 || process.effectiveUser == 0 || canCreateUserNamespace();
    return process;
}

QString unavailableBecause(const Process &process)
{
    if (process.realUser == 0 || process.effectiveUser == 0)
        return QStringLiteral("the program runs as root");
    if (process.disableSandboxSet)
        return QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX is set");
    if (const QString word = sandboxSwitch(flagWords(process.chromiumFlags)); !word.isEmpty())
        return QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS holds %1").arg(word);
    if (const QString word = sandboxSwitch(process.arguments); !word.isEmpty())
        return QStringLiteral("the program's arguments hold %1").arg(word);
    if (!process.userNamespaces)
        return QStringLiteral("no user namespace can be created");
    return {};
}

} // namespace HtmlViewerSandbox
