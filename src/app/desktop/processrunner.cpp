#include "desktop/processrunner.h"

#include <QProcess>

namespace {
// The tools answer at once; one that hangs must not hold the window for long.
constexpr int kTimeoutMs = 10000;
} // namespace

ProcessRunner::Result QtProcessRunner::run(const QString &program, const QStringList &arguments)
{
    Result result;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    result.started = process.waitForStarted(kTimeoutMs);
    if (!result.started)
        return result;
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.output = process.readAllStandardOutput();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}
