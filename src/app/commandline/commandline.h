// The command line: `quorlex [FOLDER]` opens the window with FOLDER dropped on
// it (a file opens its folder with its row selected); `quorlex --list
// [--expand-all] FOLDER...` prints the list without a window, `quorlex
// --summary FOLDER...` counts the documents per creator version, `quorlex
// --pdf OUT.pdf ... FOLDER` writes its printed pages to a PDF file, and
// `quorlex --print [--printer NAME] ... FOLDER` sends them to a printer.
// Every option with a value takes it as the next argument or after "=".

#pragma once

#include "listing/listingoptions.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

class FileItem;
class ListingTree;
struct ListingNode;
class QTextStream;

namespace CommandLine {

struct Options {
    enum class Mode { Window, List, Summary, Pdf, Print, Help, Version, Error };
    enum class Format { Tsv, Csv, Json };
    Mode mode = Mode::Window;
    QByteArray folder; // or a file; as the file system spells it, absolute
    // Every folder given, absolute, and as the user typed it, for the
    // messages; the first is `folder`. Empty when only `folder` is set.
    QByteArrayList folders;
    QByteArrayList typedFolders;
    bool expandAll = false;
    // With expandAll: rows of this depth or deeper stay closed (1 opens
    // none); 0 for no limit.
    int depth = 0;
    bool hidden = false; // dot-files and the names in `.hidden` listed too
    bool all = false;     // no 500-row ceiling and no refusal of a large folder
    bool summary = false; // the version summary after the rows
    Format format = Format::Tsv;
    bool progress = false; // standard error is a terminal that may show progress
    // The version displays and the Illustrator time limit in seconds (0 for
    // none). The command line never reads the settings file: a script gets
    // the same output whatever the window last did.
    bool versions = true;
    qint64 timeLimit = 1;
    QString error; // for Mode::Error
    // For Mode::Pdf: the file to write (absolute, or "-" for standard
    // output), the paper's name as
    // given (empty for the locale's paper) and the orientation.
    QByteArray pdfFile;
    QByteArray typedPdfFile; // as typed, for the messages
    QString paper;
    bool landscape = false;
    // For Mode::Print: the printer (empty for the system's default) and the
    // number of copies. The paper, when given, is the one above.
    QString printer;
    int copies = 1;
    // For Mode::Pdf and Mode::Print: a job sheet before the pages, which
    // list the folder with every folder row opened (--sheet).
    bool sheet = false;
};

inline constexpr int kMaxCopies = 999;

inline constexpr qint64 kMaxTimeLimit = 86400;

// What --list, --summary and --pdf read of the documents: what the flags
// say, never what the window last did.
ListingOptions listingOptions(const Options &options);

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
// One line on `err`, after the program's name. Paths and arguments in it go
// through escapeField, so that bytes in a name that would move the cursor
// or recolour the terminal show as escapes.
void tell(QTextStream &err, const QString &message);
// A row's line, without its line break: depth, name, date, size and kind.
QString listLine(const ListingNode &row);

// A path inside the folder `folder` (absolute) as the user would know it:
// after `typed`, the name they gave that folder.
QString shownPath(const QByteArray &path, const QByteArray &folder, const QByteArray &typed);

// Whether `folder` can be listed as a drop on the window would list it (with
// `all`, however many items it holds); when not, one line on `err` says why,
// naming the folder `typed` (its path when empty).
bool isListable(const FileItem &folder, bool all, QTextStream &err, const QByteArray &typed = {});
// Whether opening every folder row within the row ceiling
// (ListingTree::expandAllWithin) left out rows that the folders it lists
// hold: a folder row left closed that has rows, or a folder the ceiling
// stopped half read.
// Rows at `depthLimit` (see ListingTree::opensWithin) are left closed on
// purpose and do not count.
bool expansionLeftRowsOut(const ListingTree &tree, int depthLimit = 0);
// Lists the folder as a drop on the window would, without a window, and
// writes the rows and the summary; several folders one after the other, each
// after a line that names it and an empty line between. Returns the exit
// code, the worst of the folders': 0, 1 when rows are missing (a folder that
// cannot be read, or the row ceiling of --expand-all, each told on `err`),
// or 2.
int runList(const Options &options, QTextStream &out, QTextStream &err);

// Flushes `out` and returns `exitCode`, unless writing failed (a full disk,
// a closed pipe): then one line on `err` and exit code 2, so that a script
// never takes a cut-off list for a whole one.
int finishOutput(QTextStream &out, QTextStream &err, int exitCode);

// The papers --paper accepts, and whether `name` is one of them (letter case
// ignored).
QStringList pdfPaperNames();
bool isPdfPaper(const QString &name);
// Lists the folder as a drop on the window would, without a window, and
// writes the pages that Print would print to options.pdfFile, whole or not
// at all; returns the exit code: 0, 1 when the pages leave rows out at the
// row ceiling (told on `err`), or 2. Needs a QGuiApplication (fonts,
// painting).
int runPdf(const Options &options, QTextStream &err);
// The same pages as Print prints them, on the printable area of
// options.printer (the default printer when empty), sent to the system's
// print service; returns the exit code as runPdf does, 2 as well when there
// is no such printer or it refuses the job. Needs a QGuiApplication.
int runPrint(const Options &options, QTextStream &err);

} // namespace CommandLine
