/*
 * Parses the command line into Options and runs the listing and summary modes against given output
 * and error streams. parse goes through the arguments once, passing over the options QApplication
 * takes for itself, then checks how the options combine and picks one mode. runList puts settings
 * in place from the options and refuses a folder as the window would. It then fills and walks a
 * ListingTree, turning each row into TSV, CSV or JSON text that goes out in pieces of about a
 * megabyte, with a version tally added at the end. Progress and unreadable-folder notices go to
 * the error stream, and the progress line is cleared before any output so the two never share a
 * line.
 */
#include "shell/commandline.h"

#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "settings/preferences.h"
#include "shell/localized.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <QIODevice>
#include <QHash>
#include <QJsonDocument>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace CommandLine {

namespace {

// Options that QApplication takes for itself, and whether each is followed
// by a value.
const QHash<QByteArray, bool> &toolkitOptions()
{
    // Built once, on first use. A true value means the option's next argument is its value and is
    // skipped along with it.
    static const QHash<QByteArray, bool> options = {
        {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
        {"-qmljsdebugger", true}, {"-style", true}, {"-stylesheet", true}, {"-session", true},
        {"-display", true}, {"-geometry", true}, {"-qwindowgeometry", true}, {"-qwindowicon", true},
        {"-qwindowtitle", true}, {"-title", true}, {"-name", true}, {"-dialogs", true}, {"-fontengine", true},
        {"-visual", true}, {"-ncols", true}, {"-im", true}, {"-inputstyle", true}, {"-reverse", false},
        {"-widgetcount", false}, {"-nograb", false}, {"-dograb", false}, {"-sync", false}, {"-cmap", false},
    };
    return options;
}

// parse returns this as soon as it finds a problem, so only the first error found is reported.
Options failure(const QString &message)
{
    Options options;
    options.mode = Options::Mode::Error;
    options.error = message;
    return options;
}

// Names match exactly and case-sensitively, so "TSV" is unknown.
std::optional<Options::Format> formatNamed(const QByteArray &name)
{
    if (name == "tsv")
        return Options::Format::Tsv;
    if (name == "csv")
        return Options::Format::Csv;
    if (name == "json")
        return Options::Format::Json;
    return std::nullopt;
}

// How much listing text is made before it is written out.
constexpr qsizetype kOutputChunk = qsizetype(1) << 20;

// Bytes go to the stream's device as they are; a stream on a string (the
// tests) gets them as text.
void writeBytes(QTextStream &out, const QByteArray &bytes)
{
    // The stream's buffered text goes out first, so text written through the stream and raw bytes
    // keep their order. A short write or a failed file flush marks the stream WriteFailed, which
    // the walk in runList checks to stop early.
    if (QIODevice *device = out.device()) {
        out.flush();
        // The stream's own flush does not reach the file when the stream has
        // nothing buffered, so a failure is looked for here.
        auto *file = qobject_cast<QFileDevice *>(device);
        if (device->write(bytes) != bytes.size() || (file && !file->flush()))
            out.setStatus(QTextStream::WriteFailed);
    } else {
        out << QString::fromUtf8(bytes);
    }
}

// Shows the number of rows read on a terminal once a listing has taken more
// than a second, and clears its line again at the end.
class ProgressLine
{
public:
    ProgressLine(bool enabled, QTextStream &err)
        : m_enabled(enabled)
        , m_err(err)
    {
        m_timer.start();
    }
    // Clearing here means an early return never leaves a progress line behind on the terminal.
    ~ProgressLine() { clear(); }

    void update(qint64 rows)
    {
        // Nothing shows in the first second, and after that at most once per 100 ms. For example,
        // calls at 1050 ms and 1120 ms show only the first, since 1120 − 1050 is below 100.
        if (!m_enabled || m_timer.elapsed() < 1000 || m_timer.elapsed() - m_lastShown < 100)
            return;
        m_lastShown = m_timer.elapsed();
        // The carriage return starts each count at the line's beginning, so every update
        // overwrites the one before.
        m_err << "\rquorlex: " << rows << " rows read" << Qt::flush;
        m_shown = true;
    }
    void clear()
    {
        // "\x1b[K" erases to the end of the line. It is written only when a count was shown, so a
        // stream that never showed one gets no escape bytes.
        if (m_shown)
            m_err << "\r\x1b[K" << Qt::flush;
        m_shown = false;
    }

private:
    bool m_enabled;
    QTextStream &m_err;
    QElapsedTimer m_timer;
    qint64 m_lastShown = 0;
    bool m_shown = false;
};

// A whole number of seconds within the allowed range, or -1.
qint64 parseTimeLimit(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A value that toLongLong cannot read whole, such as "1.5" or an empty text, gives -1, as does
    // a negative one.
    return ok && value >= 0 && value <= kMaxTimeLimit ? value : -1;
}

} // namespace

// Works on the text alone: a relative path is joined to workingFolder, empty and "." parts are
// dropped, and ".." removes the part before it, never going above the root; links are not
// resolved. For example, "../b/./c" in "/home/x" becomes "/home/x/../b/./c", which yields
// "/home/b/c".
QByteArray absolutePath(const QByteArray &path, const QByteArray &workingFolder)
{
    const QByteArray full = path.startsWith('/') ? path : workingFolder + '/' + path;
    QByteArrayList parts;
    for (const QByteArray &part : full.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    // With no parts left, the result is "/".
    return '/' + parts.join('/');
}

Options parse(const QByteArrayList &arguments, const QByteArray &workingFolder)
{
    Options options;
    bool list = false;
    bool pdf = false;
    bool formatGiven = false;
    QByteArray versionOption;
    bool endOfOptions = false;
    QByteArrayList folders;
    // arguments[0] is the program itself and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &arg = arguments[i];
        // After "--", any argument not starting with '-' and a lone "-" are taken as folders. All
        // of them are collected so that more than one can be reported after the loop.
        if (endOfOptions || !arg.startsWith('-') || arg == "-") {
            folders << arg;
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version return at once and ignore what follows; an error in an argument
            // before them is still reported instead.
            options.mode = Options::Mode::Help;
            return options;
        } else if (arg == "--version" || arg == "-v") {
            options.mode = Options::Mode::Version;
            return options;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--expand-all") {
            options.expandAll = true;
        } else if (arg == "--pdf" || arg == "--paper") {
            // The value is the next argument whatever it looks like, so "--pdf --list" names a
            // file called "--list" in the working folder.
            if (i + 1 >= arguments.size())
                return failure(QStringLiteral("%1 needs a value").arg(QString::fromLatin1(arg)));
            const QByteArray &value = arguments[++i];
            if (arg == "--paper" && !isPdfPaper(QString::fromLocal8Bit(value)))
                return failure(QStringLiteral("--paper takes one of %1").arg(pdfPaperNames().join(QStringLiteral(", "))));
            if (arg == "--pdf") {
                pdf = true;
                // "-" is standard output; "./-" names a file.
                options.pdfFile = value == "-" ? value : absolutePath(value, workingFolder);
            } else {
                options.paper = QString::fromLocal8Bit(value);
            }
        } else if (arg == "--landscape") {
            options.landscape = true;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--no-versions") {
            options.versions = false;
            // versionOption keeps the last of --no-versions and --time-limit, for the message of
            // the check after the loop.
            versionOption = arg;
        } else if (arg == "--time-limit" || arg.startsWith("--time-limit=")) {
            QByteArray value;
            if (arg.startsWith("--time-limit=")) {
                // mid(13) skips the 13 characters of "--time-limit=". An empty value after '='
                // fails in parseTimeLimit.
                value = arg.mid(13);
            } else if (++i < arguments.size()) {
                value = arguments[i];
            } else {
                return failure(QStringLiteral("--time-limit needs a number of seconds"));
            }
            options.timeLimit = parseTimeLimit(value);
            if (options.timeLimit < 0) {
                return failure(QStringLiteral("--time-limit takes whole seconds from 0 to %1, not '%2'")
                                   .arg(kMaxTimeLimit)
                                   .arg(QString::fromLocal8Bit(value)));
            }
            versionOption = "--time-limit";
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--format" || arg.startsWith("--format=")) {
            QByteArray name;
            if (arg == "--format") {
                if (++i >= arguments.size())
                    return failure(QStringLiteral("--format needs tsv, csv or json"));
                name = arguments[i];
            } else {
                // mid(9) skips the 9 characters of "--format=".
                name = arg.mid(9);
            }
            const std::optional<Options::Format> format = formatNamed(name);
            if (!format)
                return failure(QStringLiteral("unknown format: %1 (tsv, csv or json)").arg(QString::fromLocal8Bit(name)));
            options.format = *format;
            formatGiven = true;
        } else if (const auto it = toolkitOptions().constFind(arg); it != toolkitOptions().constEnd()) {
            if (*it)
                ++i;
        } else {
            return failure(QStringLiteral("unknown option: %1").arg(QString::fromLocal8Bit(arg)));
        }
    }
    // The combination checks run in a fixed order, and the first one that fails decides the
    // message.
    if (folders.size() > 1)
        return failure(QStringLiteral("only one folder can be given"));
    // --pdf is a mode of its own: it takes only --paper, --landscape and --expand-all, and it
    // needs a folder.
    if (pdf && (list || options.summary || options.all || formatGiven))
        return failure(QStringLiteral("--pdf cannot be combined with --list, --summary, --all or --format"));
    if ((!options.paper.isEmpty() || options.landscape) && !pdf)
        return failure(QStringLiteral("--paper and --landscape need --pdf"));
    if (pdf && folders.isEmpty())
        return failure(QStringLiteral("--pdf needs a folder"));
    // --summary without --list is a mode of its own. With --list it only adds a table after the
    // rows.
    const bool summaryAlone = options.summary && !list;
    if (options.expandAll && !list && !summaryAlone && !pdf)
        return failure(QStringLiteral("--expand-all needs --list or --pdf"));
    if (options.all && !list && !summaryAlone)
        return failure(QStringLiteral("--all needs --list or --summary"));
    if (formatGiven && !list && !summaryAlone)
        return failure(QStringLiteral("--format needs --list or --summary"));
    if (!versionOption.isEmpty() && !list && !summaryAlone)
        return failure(QStringLiteral("%1 needs --list or --summary").arg(QString::fromLatin1(versionOption)));
    if (list && folders.isEmpty())
        return failure(QStringLiteral("--list needs a folder"));
    // Made absolute, an empty name would be the working folder.
    if (!folders.isEmpty() && folders.first().isEmpty())
        return failure(QStringLiteral("'': no such file or folder"));
    if (summaryAlone && folders.isEmpty())
        return failure(QStringLiteral("--summary needs a folder"));
    if (summaryAlone) {
        // A summary on its own answers for the whole job folder.
        options.expandAll = true;
        options.all = true;
    }
    // When several modes are asked for, --list wins over a lone --summary, then --pdf; with none
    // of them, the window opens.
    options.mode = list ? Options::Mode::List
                   : summaryAlone ? Options::Mode::Summary
                   : pdf ? Options::Mode::Pdf
                         : Options::Mode::Window;
    // In window mode without a folder, options.folder stays empty.
    if (!folders.isEmpty())
        options.folder = absolutePath(folders.first(), workingFolder);
    return options;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: quorlex [FOLDER | FILE]\n"
        "       quorlex --list [--expand-all] [--all] [--format tsv|csv|json] [--summary]\n"
        "                      [--no-versions] [--time-limit SECONDS] FOLDER\n"
        "       quorlex --summary [--format tsv|csv|json] [--time-limit SECONDS] FOLDER\n"
        "       quorlex --pdf OUT.pdf [--expand-all] [--paper A4|Letter|Legal|A3] [--landscape] FOLDER\n"
        "\n"
        "Shows a folder as a list of its items with their dates, sizes and kinds.\n"
        "\n"
        "  FOLDER          open the window and list FOLDER, as if it had been dropped\n"
        "  FILE            open the window on the folder that holds FILE, with FILE's\n"
        "                  row selected\n"
        "  --list          print the list to standard output without opening a window:\n"
        "                  one line per row, fields separated by tabs (depth, name,\n"
        "                  date, size, kind); tabs, line breaks and backslashes in a\n"
        "                  field are written as \\t, \\n, \\r and \\\\, every other\n"
        "                  control character and every byte that is not UTF-8 as\n"
        "                  \\xHH, one per byte (a name's original bytes can be\n"
        "                  recovered)\n"
        "  --pdf OUT.pdf   write the pages that Print would print to OUT.pdf, without\n"
        "                  opening a window; the file is written whole or not at all\n"
        "  --paper NAME    with --pdf: A4, Letter, Legal or A3 (default: the paper of\n"
        "                  the locale, Letter in the US and A4 elsewhere)\n"
        "  --landscape     with --pdf: turn the paper sideways\n"
        "  --expand-all    with --list or --pdf: open every folder row first, up to\n"
        "                  500 rows\n"
        "  --all           with --list: no limit of 500 items or rows, so a whole tree\n"
        "                  of any size is listed (with --expand-all); the window keeps\n"
        "                  its limit. Progress shows on standard error when it is a\n"
        "                  terminal and the listing takes more than a second\n"
        "  --format FORMAT tsv (the default, as above); csv: a header record, then one\n"
        "                  record per row (depth, name, path, modified in ISO 8601\n"
        "                  with offset, size in bytes, size text, kind, folder as\n"
        "                  true or false, path_base64), quoted as RFC 4180, UTF-8,\n"
        "                  CRLF; json: one document, the folder with its rows nested\n"
        "                  under \"children\" (only rows that were opened have them).\n"
        "                  A path that is not valid UTF-8 is written with U+FFFD in\n"
        "                  the text fields and its raw bytes in base64 in path_base64\n"
        "                  (empty, or absent in JSON, for every other path)\n"
        "  --summary       count the Illustrator and InDesign documents per creator\n"
        "                  version, sorted by application and version; after the rows\n"
        "                  with --list (a separate table after an empty line, or the\n"
        "                  \"summary\" member in JSON), or alone for the whole tree\n"
        "  --no-versions   with --list or --summary: show the system's kind for\n"
        "                  Illustrator and InDesign documents instead of the version\n"
        "                  that created them\n"
        "  --time-limit SECONDS\n"
        "                  with --list or --summary: stop looking for an Illustrator\n"
        "                  document's version after SECONDS seconds (0 for no limit;\n"
        "                  the default is 1)\n"
        "  -h, --help      show this help\n"
        "  -v, --version   show the version\n"
        "\n"
        "--list, --summary and --pdf neither read nor write the window's settings:\n"
        "they start from the version displays on and a 1-second limit.\n"
        "\n"
        "Exit status: 0 when the folder was listed, 1 when it was listed but some\n"
        "subfolder could not be read (each named on standard error), 2 when it was not\n"
        "(missing, unreadable, too large) or the output (or the PDF) could not be\n"
        "written.\n");
}

// One TSV line: depth, name, date, size and kind, joined by tabs. Every field but the number goes
// through escapeField, so a tab or line break inside a field cannot split the line.
QString listLine(const ListingNode &row)
{
    return QString::number(row.depth) + QLatin1Char('\t') + escapeField(row.item.nativeName()) + QLatin1Char('\t')
        + escapeField(row.dateText) + QLatin1Char('\t') + escapeField(row.sizeText) + QLatin1Char('\t')
        + escapeField(row.kindText);
}

// Reports on err and returns false for a missing path, a non-folder, an unreadable folder or one
// with too many items. With all, -1 is passed as the limit, so size alone never refuses the
// folder.
bool isListable(const FileItem &folder, bool all, QTextStream &err)
{
    if (!folder.exists()) {
        err << "quorlex: " << folder.fullPath() << ": no such file or folder\n";
        return false;
    }
    // As the window refuses such a drop, unless the whole tree was asked for.
    switch (ListingTree::refusalOf(folder, all ? -1 : ListingTree::kRowCeiling)) {
    case ListingTree::DropRefusal::NotAFolder:
        err << "quorlex: " << folder.fullPath() << ": not a folder that can be listed\n";
        return false;
    case ListingTree::DropRefusal::Unreadable:
        err << "quorlex: " << folder.fullPath() << ": " << Localized::kFolderUnreadable() << '\n';
        return false;
    case ListingTree::DropRefusal::TooManyItems:
        err << "quorlex: " << folder.fullPath() << ": " << ListingTree::tooManyItemsNotice() << '\n';
        return false;
    case ListingTree::DropRefusal::None:
        break;
    }
    return true;
}

// Starts from SetDefault rather than from any saved settings, then takes the version displays and
// the time limit from the options. This is why listings do not depend on the window's settings.
void applySettings(const Options &options)
{
    Preferences::SetDefault();
    Preferences::pIsDisplayVerId = options.versions;
    Preferences::pIsDisplayVerAi = options.versions;
    Preferences::pTimeOutSecAi = options.timeLimit;
}

// Returns 2 when the folder cannot be listed, 1 when some subfolder could not be read, and 0
// otherwise.
int runList(const Options &options, QTextStream &out, QTextStream &err)
{
    applySettings(options);
    const FileItem folder(options.folder);
    if (!isListable(folder, options.all, err))
        return 2;

    ListingTree tree;
    tree.reset(folder);
    // Only the root's own items are read here. A failure at this point means nothing can be listed
    // at all.
    if (!tree.fill(tree.root())) {
        err << "quorlex: " << folder.fullPath() << ": cannot read the folder\n";
        return 2;
    }
    tree.sortChildren(tree.root());

    ProgressLine progress(options.progress, err);
    bool someUnreadable = false;
    // Both handlers capture locals by reference; the tree calls them only during the walk below,
    // while those locals are alive.
    tree.setProgressHandler([&progress](qint64 rows) { progress.update(rows); });
    tree.setUnreadableHandler([&](const ListingNode &node, int error) {
        // Clearing the progress line first gives the message a line of its own.
        progress.clear();
        err << "quorlex: " << node.item.fullPath() << ": cannot read the folder (" << QString::fromLocal8Bit(std::strerror(error))
            << "), listed without its items\n";
        err.flush();
        someUnreadable = true;
    });
    // A whole tree is listed as it is walked and never held; otherwise the
    // rows are opened as the window would, then walked.
    const bool wholeTree = options.expandAll && options.all;
    if (options.expandAll && !wholeTree)
        tree.expandAllWithin(ListingTree::kRowCeiling);

    // In Summary mode no rows are written, and the tally is kept whenever --summary was given or
    // the mode is Summary.
    const bool rows = options.mode != Options::Mode::Summary;
    const bool summary = options.summary || !rows;
    ListingExport::VersionTally tally;
    // The text goes out in large pieces as it is made, so that a whole
    // tree's text is not held either.
    QByteArray text;
    // The extra 4096 bytes leave room for the lines appended after the chunk size is passed and
    // before the next drain.
    text.reserve(kOutputChunk + 4096);
    // Whole lines only while rows come, so that a progress line on the same
    // terminal never wipes a line half written.
    auto drain = [&](bool whenFull) {
        // drain(true) waits for 1,048,576 bytes, then writes up to the last line break and keeps
        // the partial line. For example, 1,048,600 bytes ending in 30 bytes of an unfinished line
        // write 1,048,570 and keep 30. With no line break at all, end is 0 and nothing is written.
        // drain(false) writes everything.
        if (whenFull && text.size() < kOutputChunk)
            return;
        const qsizetype end = whenFull ? text.lastIndexOf('\n') + 1 : text.size();
        if (end == 0)
            return;
        progress.clear();
        writeBytes(out, end == text.size() ? text : text.first(end));
        text.remove(0, end);
    };
    std::optional<ListingExport::CsvWriter> csv;
    std::optional<ListingExport::JsonWriter> json;
    // The CSV and JSON writers are given text, so their output leaves through the same drain as
    // TSV lines.
    if (rows && options.format == Options::Format::Csv)
        csv.emplace(text);
    if (rows && options.format == Options::Format::Json)
        json.emplace(text);
    const ListingTree::Walk step = [&](const ListingNode &node, ListingTree::Step s) {
        // Close steps are neither counted nor written as TSV lines; the CSV and JSON writers still
        // receive them.
        if (summary && s != ListingTree::Step::Close)
            tally.add(node);
        if (!rows)
            return true;
        if (csv)
            csv->write(node, s);
        else if (json)
            json->write(node, s);
        else if (s != ListingTree::Step::Close)
            text += listLine(node).toUtf8() + '\n';
        drain(true);
        // Once the output has failed, the rest of the tree is not worth reading.
        return out.status() == QTextStream::Ok;
    };
    if (wholeTree)
        tree.walkAll(step);
    else
        tree.walk(step);
    progress.clear();
    if (out.status() != QTextStream::Ok)
        return someUnreadable ? 1 : 0;

    // The tally is turned into counts only when a summary is wanted.
    const QList<ListingExport::VersionCount> counts = summary ? tally.counts() : QList<ListingExport::VersionCount>();
    switch (options.format) {
    case Options::Format::Tsv:
        // After rows, an empty line separates the summary table in TSV. In CSV a bare CRLF does
        // the same, matching the line ends of its records.
        if (summary)
            text += (rows ? "\n" : "") + ListingExport::summaryText(counts).toUtf8();
        break;
    case Options::Format::Csv:
        if (summary)
            text += (rows ? "\r\n" : "") + ListingExport::summaryCsv(counts);
        break;
    case Options::Format::Json:
        // When rows were written as JSON, the summary becomes part of that one document. In
        // Summary mode, the summary alone is the document.
        if (json)
            json->finish(*tree.root(), summary ? ListingExport::summaryJson(counts) : QJsonObject());
        else
            text += QJsonDocument(ListingExport::summaryJson(counts)).toJson(QJsonDocument::Indented);
        break;
    }
    // The last drain also writes a final line without a line break, and the flush pushes out
    // anything the stream still holds.
    drain(false);
    out.flush();
    return someUnreadable ? 1 : 0;
}

} // namespace CommandLine
