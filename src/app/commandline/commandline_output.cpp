// What the command line writes: fields that cannot be misread on a terminal
// or by a script, and a check that they reached their destination.
#include "commandline/commandline.h"

#include "text/localized.h"
#include "text/textescape.h"

#include <QFileDevice>
#include <QTextStream>

namespace CommandLine {

QString escapeField(const QByteArray &bytes)
{
    return TextEscape::escaped(bytes);
}

QString escapeField(const QString &text)
{
    return TextEscape::escaped(text.toUtf8());
}

void tell(QTextStream &err, const QString &message)
{
    err << "quorlex: " << message << '\n';
}

int finishOutput(QTextStream &out, QTextStream &err, int exitCode)
{
    // Flushing the stream flushes its file as well; a failure on the way
    // stays in the stream's status and in the file's error.
    out.flush();
    const auto *file = qobject_cast<const QFileDevice *>(out.device());
    const bool fileFailed = file && file->error() != QFileDevice::NoError;
    if (out.status() == QTextStream::Ok && !fileFailed)
        return exitCode;
    err << "quorlex: " << LocalizedCommandLine::kWriteError();
    if (fileFailed)
        err << ": " << file->errorString();
    err << '\n';
    err.flush();
    return 2;
}

} // namespace CommandLine
