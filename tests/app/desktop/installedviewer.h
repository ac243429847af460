// Which web-engine plug-in an installed program loads: the viewer probe is
// placed beside the program, asked, and taken away again, so the install is
// left as it was.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace InstalledViewer {

struct Answer {
    QString plugin; // the canonical path of the file loaded; empty when none
    QString output; // all the probe said, for a failure message
};

inline Answer ask(const QString &programFolder)
{
    Answer answer;
    const QString probe = QDir(programFolder).filePath(QStringLiteral("quorlex-viewerprobe"));
    QFile::remove(probe);
    if (!QFile::copy(QStringLiteral(QUORLEX_VIEWER_PROBE), probe)) {
        answer.output = QStringLiteral("the probe could not be placed in ") + programFolder;
        return answer;
    }
    QProcess process;
    process.start(probe, {});
    const bool ended = process.waitForFinished(120000);
    QFile::remove(probe);
    answer.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return answer;
    static const QRegularExpression line(QStringLiteral("^plugin: (.*)$"), QRegularExpression::MultilineOption);
    const QString file = line.match(answer.output).captured(1);
    if (!file.isEmpty())
        answer.plugin = QFileInfo(file).canonicalFilePath();
    return answer;
}

} // namespace InstalledViewer
