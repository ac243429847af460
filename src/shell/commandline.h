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

// Keeps a field on one line and free of field separators.
QString escapeField(const QString &text);
// One line per row, in list order: depth, name, date, size and kind.
QStringList listLines(const Window1 &window);

// Runs a list request on a window that is never shown; returns the exit code.
int runList(const Options &options, QTextStream &out, QTextStream &err);

} // namespace CommandLine
