// The command line: `quorlex [FOLDER]` opens the window with FOLDER dropped on
// it; `quorlex --list [--expand-all] FOLDER` prints the list without a window.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;
class Window1;

namespace CommandLine {

struct Options {
    enum class Mode { Window, List, Help, Version, Error };
    Mode mode = Mode::Window;
    QString folder;
    bool expandAll = false;
    QString error; // for Mode::Error
};

Options parse(const QStringList &arguments);
QString helpText();

// Keeps a field on one line and free of field separators.
QString escapeField(const QString &text);
// One line per row, in list order: depth, name, date, size and kind.
QStringList listLines(const Window1 &window);

// Runs a list request on a window that is never shown; returns the exit code.
int runList(const Options &options, QTextStream &out, QTextStream &err);

} // namespace CommandLine
