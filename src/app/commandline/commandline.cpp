#include "commandline/commandline.h"

#include "commandline/textwrap.h"
#include "listing/listingexport.h"
#include "listing/listingtree.h"
#include "text/localized.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QHash>
#include <QSet>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <optional>

namespace CommandLine {

namespace {

// Options that QApplication takes for itself, and whether each is followed
// by a value.
const QHash<QByteArray, bool> &toolkitOptions()
{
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

// The long options that take a value, and those that take none.
const QSet<QByteArray> &optionsWithValue()
{
    static const QSet<QByteArray> names = {"--pdf", "--paper", "--depth", "--time-limit", "--format", "--printer",
                                           "--copies", "--sheet"};
    return names;
}

const QSet<QByteArray> &knownFlags()
{
    static const QSet<QByteArray> names = {"--help", "--version", "--list", "--expand-all", "--landscape",
                                           "--all", "--hidden", "--no-versions", "--summary", "--print"};
    return names;
}

Options failure(const QString &message)
{
    Options options;
    options.mode = Options::Mode::Error;
    options.error = message;
    return options;
}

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

// Columns of the help's lines: one short of the narrowest usual terminal.
constexpr int kHelpWidth = 79;

// How much listing text is made before it is written out.
constexpr qsizetype kOutputChunk = qsizetype(1) << 20;

// Bytes go to the stream's device as they are; a stream on a string (the
// tests) gets them as text.
void writeBytes(QTextStream &out, const QByteArray &bytes)
{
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
    ~ProgressLine() { clear(); }

    void update(qint64 rows)
    {
        if (!m_enabled || m_timer.elapsed() < 1000 || m_timer.elapsed() - m_lastShown < 100)
            return;
        m_lastShown = m_timer.elapsed();
        m_err << "\rquorlex: " << LocalizedCommandLine::kRowsRead().arg(rows) << Qt::flush;
        m_shown = true;
    }
    void clear()
    {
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

// Whether the job sheet goes to a printer: with --print, --sheet names no
// file.
bool sheetIsPrinted(const QByteArrayList &arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i] == "--print")
            return true;
    }
    return false;
}

// A whole number of seconds within the allowed range, or -1.
qint64 parseTimeLimit(const QByteArray &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 && value <= kMaxTimeLimit ? value : -1;
}

} // namespace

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
    return '/' + parts.join('/');
}

Options parse(const QByteArrayList &arguments, const QByteArray &workingFolder)
{
    using namespace LocalizedCommandLine;
    Options options;
    bool list = false;
    bool pdf = false;
    bool print = false;
    QByteArray printOption; // --printer or --copies, for the message without --print
    bool formatGiven = false;
    QByteArray versionOption;
    QByteArray hiddenOrDepth;
    bool endOfOptions = false;
    std::optional<QByteArray> sheetFile;
    QByteArrayList folders;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &arg = arguments[i];
        if (endOfOptions || !arg.startsWith('-') || arg == "-") {
            folders << arg;
            continue;
        }
        // "--name=value" is "--name value" for every long option.
        QByteArray name = arg;
        std::optional<QByteArray> joined;
        if (const qsizetype equals = arg.indexOf('='); arg.startsWith("--") && equals > 2) {
            name = arg.first(equals);
            joined = arg.mid(equals + 1);
        }
        // The option's value, joined or the next argument; none at the end.
        auto value = [&]() -> std::optional<QByteArray> {
            if (joined)
                return joined;
            if (i + 1 < arguments.size())
                return arguments[++i];
            return std::nullopt;
        };
        if (joined && !optionsWithValue().contains(name)) {
            if (!knownFlags().contains(name))
                return failure(kUnknownOption().arg(escapeField(name)));
            return failure(kTakesNoValue().arg(QString::fromLatin1(name)));
        }
        if (name == "--") {
            endOfOptions = true;
        } else if (name == "--help" || name == "-h") {
            options.mode = Options::Mode::Help;
            return options;
        } else if (name == "--version" || name == "-v") {
            options.mode = Options::Mode::Version;
            return options;
        } else if (name == "--list") {
            list = true;
        } else if (name == "--expand-all") {
            options.expandAll = true;
        } else if (name == "--pdf" || name == "--paper") {
            const std::optional<QByteArray> given = value();
            if (!given || given->isEmpty())
                return failure(kNeedsValue().arg(QString::fromLatin1(name)));
            if (name == "--paper" && !isPdfPaper(QString::fromLocal8Bit(*given)))
                return failure(kPaperNames().arg(pdfPaperNames().join(QStringLiteral(", "))));
            if (name == "--pdf") {
                pdf = true;
                // "-" is standard output; "./-" names a file.
                options.pdfFile = *given == "-" ? *given : absolutePath(*given, workingFolder);
                options.typedPdfFile = *given;
            } else {
                options.paper = QString::fromLocal8Bit(*given);
            }
        } else if (name == "--sheet") {
            options.sheet = true;
            if (!sheetIsPrinted(arguments)) {
                sheetFile = value();
                if (!sheetFile || sheetFile->isEmpty())
                    return failure(kNeedsValue().arg(QString::fromLatin1(name)));
            } else if (joined) {
                return failure(kTakesNoValue().arg(QString::fromLatin1(name)));
            }
        } else if (name == "--print") {
            print = true;
        } else if (name == "--printer" || name == "--copies") {
            const std::optional<QByteArray> given = value();
            if (!given || given->isEmpty())
                return failure(kNeedsValue().arg(QString::fromLatin1(name)));
            if (name == "--printer") {
                options.printer = QString::fromLocal8Bit(*given);
            } else {
                bool ok = false;
                options.copies = given->toInt(&ok);
                if (!ok || options.copies < 1 || options.copies > kMaxCopies)
                    return failure(kCopiesRange().arg(QString::number(kMaxCopies), escapeField(*given)));
            }
            printOption = name;
        } else if (name == "--landscape") {
            options.landscape = true;
        } else if (name == "--all") {
            options.all = true;
        } else if (name == "--hidden") {
            options.hidden = true;
            hiddenOrDepth = name;
        } else if (name == "--depth") {
            const std::optional<QByteArray> given = value();
            if (!given)
                return failure(kDepthNeedsLevels());
            bool ok = false;
            options.depth = given->toInt(&ok);
            if (!ok || options.depth < 1)
                return failure(kDepthRange().arg(escapeField(*given)));
            hiddenOrDepth = name;
        } else if (name == "--no-versions") {
            options.versions = false;
            versionOption = name;
        } else if (name == "--time-limit") {
            const std::optional<QByteArray> given = value();
            if (!given)
                return failure(kTimeLimitNeedsSeconds());
            options.timeLimit = parseTimeLimit(*given);
            if (options.timeLimit < 0)
                return failure(kTimeLimitRange().arg(QString::number(kMaxTimeLimit), escapeField(*given)));
            versionOption = name;
        } else if (name == "--summary") {
            options.summary = true;
        } else if (name == "--format") {
            const std::optional<QByteArray> given = value();
            if (!given)
                return failure(kFormatNeedsName());
            const std::optional<Options::Format> format = formatNamed(*given);
            if (!format)
                return failure(kUnknownFormat().arg(escapeField(*given)));
            options.format = *format;
            formatGiven = true;
        } else if (const auto it = toolkitOptions().constFind(arg); it != toolkitOptions().constEnd()) {
            if (*it)
                ++i;
        } else {
            return failure(kUnknownOption().arg(escapeField(arg)));
        }
    }
    // --sheet OUT.pdf writes the PDF that --pdf would, the job sheet first.
    if (sheetFile) {
        if (pdf)
            return failure(kSheetWithPdf());
        pdf = true;
        options.pdfFile = *sheetFile == "-" ? *sheetFile : absolutePath(*sheetFile, workingFolder);
        options.typedPdfFile = *sheetFile;
    }
    // The option that asked for pages, as the messages about them name it.
    const QString pageOption = print       ? QStringLiteral("--print")
                               : sheetFile ? QStringLiteral("--sheet")
                                           : QStringLiteral("--pdf");
    const bool summaryAlone = options.summary && !list;
    if (folders.size() > 1) {
        // Several folders are listed one after another as text; a CSV or
        // JSON document, or a PDF, holds one folder.
        if (pdf || print)
            return failure(kOneFolderFor().arg(pageOption));
        if (!list && !summaryAlone)
            return failure(kOneFolderOnly());
        if (options.format != Options::Format::Tsv)
            return failure(kOneFolderFor().arg(options.format == Options::Format::Csv ? QStringLiteral("--format csv")
                                                                                      : QStringLiteral("--format json")));
    }
    if (pdf && (list || options.summary || formatGiven))
        return failure(kPdfAlone());
    if (print && (pdf || list || options.summary || formatGiven))
        return failure(kPrintAlone());
    // Pages are what --pdf writes and --print sends.
    if (print)
        pdf = true;
    if (!printOption.isEmpty() && !print)
        return failure(kNeedsPrint().arg(QString::fromLatin1(printOption)));
    if ((!options.paper.isEmpty() || options.landscape) && !pdf)
        return failure(kPaperNeedsPdf());
    if (pdf && folders.isEmpty()) {
        // `quorlex --pdf FOLDER` took the folder for the output file.
        if (!print && options.pdfFile != "-" && QFileInfo(QFile::decodeName(options.pdfFile)).isDir())
            return failure(kPdfNeedsOutput().arg(escapeField(options.typedPdfFile), pageOption));
        return failure(kNeedsFolder().arg(pageOption));
    }
    if (options.expandAll && !list && !summaryAlone && !pdf)
        return failure(kExpandAllNeeds());
    if (options.all && !list && !summaryAlone && !pdf)
        return failure(kNeedsListSummaryOrPdf().arg(QStringLiteral("--all")));
    if (formatGiven && !list && !summaryAlone)
        return failure(kNeedsListOrSummary().arg(QStringLiteral("--format")));
    if (!versionOption.isEmpty() && !list && !summaryAlone && !pdf)
        return failure(kNeedsListSummaryOrPdf().arg(QString::fromLatin1(versionOption)));
    if (!hiddenOrDepth.isEmpty() && !list && !summaryAlone && !pdf)
        return failure(kNeedsListSummaryOrPdf().arg(QString::fromLatin1(hiddenOrDepth)));
    if (list && folders.isEmpty())
        return failure(kNeedsFolder().arg(QStringLiteral("--list")));
    // Made absolute, an empty name would be the working folder.
    if (folders.contains(QByteArray()))
        return failure(kNoSuchItem().arg(QStringLiteral("''")));
    if (summaryAlone && folders.isEmpty())
        return failure(kNeedsFolder().arg(QStringLiteral("--summary")));
    if (summaryAlone) {
        // A summary on its own answers for the whole job folder.
        options.expandAll = true;
        options.all = true;
    }
    // As `tree -L`: a depth is a depth of the opened tree.
    if (options.depth > 0)
        options.expandAll = true;
    options.mode = list ? Options::Mode::List
                   : summaryAlone ? Options::Mode::Summary
                   : print ? Options::Mode::Print
                   : pdf ? Options::Mode::Pdf
                         : Options::Mode::Window;
    for (const QByteArray &folder : std::as_const(folders)) {
        options.folders << absolutePath(folder, workingFolder);
        options.typedFolders << folder;
    }
    if (!folders.isEmpty())
        options.folder = options.folders.first();
    return options;
}

QString helpText()
{
    using namespace LocalizedCommandLine;
    // The synopsis keeps its own lines; the rest is laid out for the
    // language it is in.
    // The CSV columns are named as the writer names them.
    const QString columns = QString::fromLatin1(ListingExport::csvColumns().join(", "));
    return kHelpUsage() + QLatin1Char('\n') + TextWrap::reflow(kHelpOptions().arg(columns) + kHelpSheet(), kHelpWidth)
        + QLatin1Char('\n') + TextWrap::reflow(kHelpNotes(), kHelpWidth);
}

QString listLine(const ListingNode &row)
{
    return QString::number(row.depth) + QLatin1Char('\t') + escapeField(row.item.nativeName()) + QLatin1Char('\t')
        + escapeField(row.dateText) + QLatin1Char('\t') + escapeField(row.sizeText) + QLatin1Char('\t')
        + escapeField(row.kindText);
}

QString shownPath(const QByteArray &path, const QByteArray &folder, const QByteArray &typed)
{
    if (typed.isEmpty() || path == folder)
        return escapeField(typed.isEmpty() ? path : typed);
    const QByteArray inside = folder.endsWith('/') ? folder : folder + '/';
    if (!path.startsWith(inside))
        return escapeField(path);
    return escapeField((typed.endsWith('/') ? typed : typed + '/') + path.mid(inside.size()));
}

bool isListable(const FileItem &folder, bool all, QTextStream &err, const QByteArray &typed)
{
    using namespace LocalizedCommandLine;
    const QString path = escapeField(typed.isEmpty() ? folder.nativePath() : typed);
    if (!folder.exists()) {
        tell(err, kNoSuchItem().arg(path));
        return false;
    }
    // As the window refuses such a drop, unless the whole tree was asked for.
    // The window's notice of a large folder stays Japanese in every language;
    // here the user reads it in theirs, with the way round it.
    switch (ListingTree::refusalOf(folder, all ? -1 : ListingTree::kRowCeiling)) {
    case ListingTree::DropRefusal::NotAFolder:
        tell(err, kNotAFolder().arg(path));
        return false;
    case ListingTree::DropRefusal::Unreadable:
        tell(err, path + QStringLiteral(": ") + Localized::kFolderUnreadable());
        return false;
    case ListingTree::DropRefusal::TooManyItems:
        tell(err, kTooManyItems().arg(path));
        return false;
    case ListingTree::DropRefusal::None:
        break;
    }
    return true;
}

bool expansionLeftRowsOut(const ListingTree &tree, int depthLimit)
{
    // Within the ceiling every folder row was opened and read whole.
    if (!tree.root() || tree.rowCount() <= ListingTree::kRowCeiling)
        return false;
    // Past it, the rows a folder holds are read again, one more than the
    // listing has of it at most: first those of the folders left closed
    // (one row each tells), then, if the ceiling may have stopped a folder
    // half read, those of the opened ones.
    const bool someFolderStopped = ListingTree::stopPast(ListingTree::kRowCeiling)(tree.rowCount());
    auto holdsMore = [&tree](const ListingNode &node) {
        if (!node.isFolderRow)
            return false;
        const qint64 held = qint64(node.children.size());
        const qint64 before = tree.rowCount();
        ListingTree::Rows rows;
        tree.read(node.item, node.depth, rows, [before, held](qint64 count) { return count - before > held; });
        return qint64(rows.size()) > held;
    };
    bool leftOut = false;
    tree.forEachRow([&](const ListingNode &node) {
        if (!leftOut && !node.expanded && ListingTree::opensWithin(node, depthLimit))
            leftOut = holdsMore(node);
    });
    if (leftOut || !someFolderStopped)
        return leftOut;
    if (holdsMore(*tree.root()))
        return true;
    tree.forEachRow([&](const ListingNode &node) {
        if (!leftOut && node.expanded)
            leftOut = holdsMore(node);
    });
    return leftOut;
}

ListingOptions listingOptions(const Options &options)
{
    ListingOptions listing{options.versions, options.versions, options.timeLimit, options.versions};
    listing.showHidden = options.hidden;
    return listing;
}

namespace {

int runListOne(const Options &options, QTextStream &out, QTextStream &err);

} // namespace

int runList(const Options &options, QTextStream &out, QTextStream &err)
{
    if (options.folders.size() <= 1)
        return runListOne(options, out, err);
    int worst = 0;
    for (qsizetype i = 0; i < options.folders.size(); ++i) {
        Options one = options;
        one.folder = options.folders[i];
        one.folders = {options.folders[i]};
        one.typedFolders = {options.typedFolders.value(i)};
        // As ls names each folder it lists.
        writeBytes(out, (i > 0 ? "\n" : "") + escapeField(one.typedFolders.first()).toUtf8() + ":\n");
        // Told in order with the rows around it.
        out.flush();
        worst = std::max(worst, runListOne(one, out, err));
        err.flush();
        if (out.status() != QTextStream::Ok)
            break;
    }
    return worst;
}

namespace {

int runListOne(const Options &options, QTextStream &out, QTextStream &err)
{
    const FileItem folder(options.folder);
    const QByteArray typed = options.typedFolders.value(0);
    if (!isListable(folder, options.all, err, typed))
        return 2;

    ListingTree tree;
    tree.setOptions(listingOptions(options));
    tree.reset(folder);
    if (!tree.fill(tree.root())) {
        tell(err, LocalizedCommandLine::kCannotReadFolder().arg(shownPath(folder.nativePath(), options.folder, typed)));
        return 2;
    }
    tree.sortChildren(tree.root());

    ProgressLine progress(options.progress, err);
    bool someUnreadable = false;
    tree.setProgressHandler([&progress](qint64 rows) { progress.update(rows); });
    tree.setUnreadableHandler([&](const ListingNode &node, int error) {
        progress.clear();
        tell(err, LocalizedCommandLine::kSubfolderUnreadable().arg(shownPath(node.item.nativePath(), options.folder, typed),
                                                                   QString::fromLocal8Bit(std::strerror(error))));
        err.flush();
        someUnreadable = true;
    });
    // A whole tree is listed as it is walked and never held; otherwise the
    // rows are opened as the window would, then walked.
    const bool wholeTree = options.expandAll && options.all;
    bool rowsLeftOut = false;
    if (options.expandAll && !wholeTree)
        rowsLeftOut = !tree.expandAllWithin(ListingTree::kRowCeiling, options.depth)
                      && expansionLeftRowsOut(tree, options.depth);

    const bool rows = options.mode != Options::Mode::Summary;
    const bool summary = options.summary || !rows;
    ListingExport::VersionTally tally(tree.options());
    // The text goes out in large pieces as it is made, so that a whole
    // tree's text is not held either.
    QByteArray text;
    text.reserve(kOutputChunk + 4096);
    // Whole lines only while rows come, so that a progress line on the same
    // terminal never wipes a line half written.
    auto drain = [&](bool whenFull) {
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
    if (rows && options.format == Options::Format::Csv)
        csv.emplace(text);
    if (rows && options.format == Options::Format::Json)
        json.emplace(text);
    const ListingTree::Walk step = [&](const ListingNode &node, ListingTree::Step s) {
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
        tree.walkAll(step, options.depth);
    else
        tree.walk(step);
    progress.clear();
    if (out.status() != QTextStream::Ok)
        return someUnreadable || rowsLeftOut ? 1 : 0;

    const QList<ListingExport::VersionCount> counts = summary ? tally.counts() : QList<ListingExport::VersionCount>();
    switch (options.format) {
    case Options::Format::Tsv:
        if (summary)
            text += (rows ? "\n" : "") + ListingExport::summaryText(counts).toUtf8();
        break;
    case Options::Format::Csv:
        if (summary)
            text += (rows ? "\r\n" : "") + ListingExport::summaryCsv(counts);
        break;
    case Options::Format::Json:
        if (json)
            json->finish(*tree.root(), summary ? ListingExport::summaryJson(counts) : QJsonObject());
        else
            text += ListingExport::jsonText(ListingExport::summaryJson(counts));
        break;
    }
    drain(false);
    out.flush();
    // An empty summary is an answer, not a failure; the line tells a reader
    // that nothing was left out by mistake.
    if (summary && counts.isEmpty())
        tell(err, LocalizedCommandLine::kNoKnownCreators().arg(shownPath(folder.nativePath(), options.folder, typed)));
    // Said last, so that it is not lost above the rows on a terminal.
    if (rowsLeftOut)
        tell(err, LocalizedCommandLine::kListLeftRowsOut().arg(shownPath(folder.nativePath(), options.folder, typed)));
    return someUnreadable || rowsLeftOut ? 1 : 0;
}

} // namespace

} // namespace CommandLine
