// The command line: `quorlex [FOLDER]` opens the window with FOLDER dropped on
// it; `quorlex --list [--expand-all] FOLDER` prints the list without a window.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

class QTextStream;
class Window1;

namespace CommandLine {

struct Options {
    enum class Mode { Window, List, Help, Version, Error };
    Mode mode = Mode::Window;
    QByteArray folder; // as the file system spells it, absolute
    bool expandAll = false;
    QString error; // for Mode::Error
};

// The arguments as the process got them; the toolkit's own options such as
// "-platform offscreen" are passed over. A relative folder is taken from
// `workingFolder`.
Options parse(const QByteArrayList &arguments, const QByteArray &workingFolder);
// `path` made absolute against `workingFolder`, without "." and ".." parts
// or repeated slashes; links are not followed, as a drop would not.
QByteArray absolutePath(const QByteArray &path, const QByteArray &workingFolder);
QString helpText();

// Makes a field safe to print and to read back: tab, line breaks and
// backslash become \t, \n, \r and \\; every other control character (C0,
// DEL, C1) and every byte that is not part of valid UTF-8 becomes \xHH, one
// per byte, so the original bytes can be recovered.
QString escapeField(const QByteArray &bytes);
QString escapeField(const QString &text);
// One line per row, in list order: depth, name, date, size and kind.
QStringList listLines(const Window1 &window);

// Runs a list request on a window that is never shown; returns the exit code.
int runList(const Options &options, QTextStream &out, QTextStream &err);

// Flushes `out` and returns `exitCode`, unless writing failed (a full disk,
// a closed pipe): then one line on `err` and exit code 2, so that a script
// never takes a cut-off list for a whole one.
int finishOutput(QTextStream &out, QTextStream &err, int exitCode);

} // namespace CommandLine
