// The CSV and JSON writers on rows of arbitrary names, kinds, sizes and
// nesting, and the version summary on arbitrary kinds. Each output is read
// back as its format says (CSV by a strict RFC 4180 reader, JSON by
// QJsonDocument) and must give back every text, and every path's exact
// bytes through path_base64.
#include "fuzzsupport.h"
#include "listing/itemattributes.h"
#include "listing/listingexport.h"
#include "outputcheck.h"
#include "text/textescape.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <vector>

namespace {

using Step = ListingTree::Step;


// nodes owns every row, and steps is the order the writers receive them: Row or Open per node,
// plus a Close for each opened folder. The pointers in steps stay valid as nodes grows, because
// each node lives in its own unique_ptr.
struct Rows {
    std::vector<std::unique_ptr<ListingNode>> nodes; // nodes[0] is the listed folder
    // Every Close refers to a node that got an Open earlier, and the root never appears here.
    std::vector<std::pair<const ListingNode *, Step>> steps;
    ListingNode &root() { return *nodes.front(); }
};

// Deeper than the JSON indentation stops, not so deep that a check's
// recursion matters.
constexpr int kMaxDepth = 40;

// Reads up to 24 input bytes and turns them into text with the same decoding the listing uses.
QString anyText(FuzzedDataProvider &input)
{
    return TextEscape::fromUtf8(input.ConsumeRandomLengthString(24));
}

// A name as the file system may spell it: any bytes but the slash and NUL.
QByteArray anyName(FuzzedDataProvider &input)
{
    // Falling back to "n" means a path never ends in a slash or repeats one.
    QByteArray name = QByteArray::fromStdString(input.ConsumeRandomLengthString(24));
    name.replace('/', "").replace('\0', "");
    return name.isEmpty() ? QByteArray("n") : name;
}

// open is the stack of folders still taking children. A value of 3 closes the innermost one, but
// never the root. A value of 1 adds a folder that opens, and 0 or 2 add a row that may be a
// folder. Building stops at 300 nodes or when the input runs out.
Rows makeRows(FuzzedDataProvider &input)
{
    Rows rows;
    auto root = std::make_unique<ListingNode>();
    root->item = FileItem(QByteArray("/listed"));
    root->name = QStringLiteral("listed");
    // The root is expanded so the JSON writer gives it a children array, which checkJsonRow
    // requires.
    root->isFolder = root->isFolderRow = root->expanded = true;
    rows.nodes.push_back(std::move(root));
    std::vector<ListingNode *> open{&rows.root()};
    while (input.remaining_bytes() > 0 && rows.nodes.size() < 300) {
        const int what = input.ConsumeIntegralInRange(0, 3);
        if (what == 3) {
            if (open.size() > 1) {
                rows.steps.emplace_back(open.back(), Step::Close);
                open.pop_back();
            }
            continue;
        }
        auto node = std::make_unique<ListingNode>();
        ListingNode *parent = open.back();
        const QByteArray name = anyName(input);
        // Each path extends its parent's path, for example "/listed/a/b", so the nesting of steps
        // matches the paths.
        node->item = FileItem(parent->item.nativePath() + '/' + name);
        node->depth = parent->depth + 1;
        // This name is decoded by QFile::decodeName, while the writers' output is compared against
        // nameText.
        node->name = QFile::decodeName(name); // as the listing names a row
        node->sizeText = anyText(input);
        node->kindText = anyText(input);
        node->length = input.ConsumeIntegral<quint64>();
        node->mtimeSecs = input.ConsumeIntegral<qint64>();
        node->unreadable = input.ConsumeBool();
        // When what is 1, the short-circuit skips ConsumeBool, so one input byte fewer is read for
        // that row.
        node->isFolderRow = node->isFolder = what == 1 || input.ConsumeBool();
        node->parent = parent;
        // At depth 40 a folder made by what == 1 stays a closed row with no children, which caps
        // the nesting.
        const bool opens = what == 1 && node->depth < kMaxDepth;
        node->expanded = opens;
        ListingNode *added = node.get();
        rows.nodes.push_back(std::move(node));
        rows.steps.emplace_back(added, opens ? Step::Open : Step::Row);
        if (opens)
            open.push_back(added);
    }
    // Every folder still open is closed at the end, so each Open has a matching Close.
    while (open.size() > 1) {
        rows.steps.emplace_back(open.back(), Step::Close);
        open.pop_back();
    }
    return rows;
}

// The row's name as both formats write it: the listing's text, but with a
// leading byte order mark kept.
QString nameText(const ListingNode &node)
{
    return TextEscape::fromUtf8(node.item.nativeName());
}

// Expects a header of 9 cells and then one record per Row or Open step in step order. Close steps
// write no record.
void checkCsv(const Rows &rows)
{
    QByteArray csv;
    ListingExport::CsvWriter writer(csv);
    for (const auto &[node, step] : rows.steps)
        writer.write(*node, step);
    const std::optional<QList<QByteArrayList>> records = OutputCheck::parseCsv(csv);
    FUZZ_CHECK(records.has_value());
    // value(0) gives an empty list when there are no records, so an empty output fails the check
    // instead of indexing out of range.
    FUZZ_CHECK(records->value(0).size() == 9);
    qsizetype r = 1;
    for (const auto &[node, step] : rows.steps) {
        if (step == Step::Close)
            continue;
        FUZZ_CHECK(r < records->size());
        const QByteArrayList &cells = records->at(r++);
        FUZZ_CHECK(cells.size() == 9);
        // The text cells are name, path, size text and kind, and none may begin like a spreadsheet
        // formula.
        for (const int text : {1, 2, 5, 6})
            FUZZ_CHECK(!OutputCheck::startsFormula(cells[text]));
        FUZZ_CHECK(cells[0] == QByteArray::number(node->depth));
        FUZZ_CHECK(OutputCheck::withoutFormulaGuard(cells[1]) == nameText(*node).toUtf8());
        const QByteArray &path = node->item.nativePath();
        // A UTF-8 path is written as is, with an empty base64 cell. Otherwise cell 2 holds the
        // decoded text, and cell 8 must strictly decode back to the exact bytes.
        if (QByteArrayView(path).isValidUtf8()) {
            FUZZ_CHECK(cells[2] == path);
            FUZZ_CHECK(cells[8].isEmpty());
        } else {
            FUZZ_CHECK(cells[2] == node->item.fullPath().toUtf8());
            FUZZ_CHECK(QByteArray::fromBase64(cells[8], QByteArray::AbortOnBase64DecodingErrors) == path);
        }
        FUZZ_CHECK(cells[3] == ItemAttributes::isoDate(node->mtimeSecs));
        FUZZ_CHECK(cells[4] == QByteArray::number(node->length));
        FUZZ_CHECK(OutputCheck::withoutFormulaGuard(cells[5]) == node->sizeText.toUtf8());
        // Only the kind cell is escaped, so only it is unescaped before comparing.
        FUZZ_CHECK(OutputCheck::unescape(OutputCheck::withoutFormulaGuard(cells[6])) == node->kindText.toUtf8());
        FUZZ_CHECK(cells[7] == (node->isFolderRow ? "true" : "false"));
    }
    // The writer may not emit records beyond the steps.
    FUZZ_CHECK(r == records->size());
}

// The children of each row in the order a walk hands them over.
using Children = QHash<const ListingNode *, QList<const ListingNode *>>;

// Checks each field of one object against its node, then recurses into children in the order
// checkJson collected them. The depth is bounded by kMaxDepth plus the root.
void checkJsonRow(const QJsonObject &o, const ListingNode &node, const Children &children)
{
    FUZZ_CHECK(o.value("depth").toInteger(-1) == node.depth);
    FUZZ_CHECK(o.value("name").toString() == nameText(node));
    FUZZ_CHECK(o.value("path").toString() == node.item.fullPath());
    const QByteArray &path = node.item.nativePath();
    if (QByteArrayView(path).isValidUtf8()) {
        FUZZ_CHECK(!o.contains("path_base64"));
    } else {
        const QByteArray raw = o.value("path_base64").toString().toLatin1();
        FUZZ_CHECK(QByteArray::fromBase64(raw, QByteArray::AbortOnBase64DecodingErrors) == path);
    }
    // JSON numbers come back as doubles, so the length is compared at double precision.
    FUZZ_CHECK(o.value("size").toDouble() == double(node.length));
    FUZZ_CHECK(o.value("size_text").toString() == node.sizeText);
    FUZZ_CHECK(o.value("kind").toString() == node.kindText);
    FUZZ_CHECK(o.value("modified").toString().toLatin1() == ItemAttributes::isoDate(node.mtimeSecs));
    // The default is the opposite of the expected value, so a missing "folder" key fails the
    // check.
    FUZZ_CHECK(o.value("folder").toBool(!node.isFolderRow) == node.isFolderRow);
    FUZZ_CHECK(o.value("unreadable").toBool() == node.unreadable);
    // Only expanded nodes may carry a children array, even an empty one. This includes the root
    // but not folders capped at kMaxDepth.
    FUZZ_CHECK(o.contains("children") == node.expanded);
    const QJsonArray array = o.value("children").toArray();
    const QList<const ListingNode *> expected = children.value(&node);
    FUZZ_CHECK(array.size() == expected.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        checkJsonRow(array[i].toObject(), *expected[i], children);
}

// Makes 0 to 4 summary entries, each with a count from 0 to 2^40.
QList<ListingExport::VersionCount> makeCounts(FuzzedDataProvider &input)
{
    QList<ListingExport::VersionCount> counts;
    const int n = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < n; ++i) {
        ListingExport::VersionCount c;
        c.kind = anyText(input);
        c.application = input.ConsumeBool() ? QStringLiteral("Illustrator") : QStringLiteral("InDesign");
        c.version = anyText(input);
        c.count = input.ConsumeIntegralInRange<qint64>(0, qint64(1) << 40);
        counts << c;
    }
    return counts;
}

void checkJson(const Rows &rows, const QList<ListingExport::VersionCount> &counts)
{
    const QJsonObject summary = ListingExport::summaryJson(counts);
    QByteArray json;
    ListingExport::JsonWriter writer(json);
    Children children;
    for (const auto &[node, step] : rows.steps) {
        writer.write(*node, step);
        if (step != Step::Close)
            children[node->parent] << node;
    }
    // finish receives the root and the summary after all steps, and the summary ends up under the
    // root object's "summary" key.
    writer.finish(*rows.nodes.front(), summary);
    // Safe to print: JSON escapes the C0 controls, the writer DEL and C1, and
    // U+FEFF, which Qt's reader would drop at the start of a text.
    FUZZ_CHECK(QByteArrayView(json).isValidUtf8() && !OutputCheck::hasTerminalControl(json, "\n"));
    // No UTF-8 byte order mark may appear anywhere in the output, not only at the start.
    FUZZ_CHECK(!json.contains("\xEF\xBB\xBF"));
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
    FUZZ_CHECK(error.error == QJsonParseError::NoError);
    checkJsonRow(root, *rows.nodes.front(), children);
    FUZZ_CHECK(root.value("summary").toObject() == summary);
}

void checkSummary(const QList<ListingExport::VersionCount> &counts)
{
    const QByteArray text = ListingExport::summaryText(counts).toUtf8();
    // The plain-text summary must hold exactly one newline per entry, and no other terminal
    // control.
    FUZZ_CHECK(!OutputCheck::hasTerminalControl(text, "\n") && text.count('\n') == counts.size());

    const std::optional<QList<QByteArrayList>> records = OutputCheck::parseCsv(ListingExport::summaryCsv(counts));
    // The summary CSV must have a header plus one record per entry, each with 4 cells.
    FUZZ_CHECK(records && records->size() == counts.size() + 1);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const QByteArrayList &cells = records->at(i + 1);
        FUZZ_CHECK(cells.size() == 4);
        for (const QByteArray &cell : cells)
            FUZZ_CHECK(!OutputCheck::startsFormula(cell));
        // Kind and version are escaped and formula-guarded, while the application and count cells
        // are compared as written.
        FUZZ_CHECK(OutputCheck::unescape(OutputCheck::withoutFormulaGuard(cells[0])) == counts[i].kind.toUtf8());
        FUZZ_CHECK(cells[1] == counts[i].application.toUtf8());
        FUZZ_CHECK(OutputCheck::unescape(OutputCheck::withoutFormulaGuard(cells[2])) == counts[i].version.toUtf8());
        FUZZ_CHECK(cells[3] == QByteArray::number(counts[i].count));
    }

    const QByteArray json = ListingExport::jsonText(ListingExport::summaryJson(counts));
    FUZZ_CHECK(!OutputCheck::hasTerminalControl(json, "\n") && !json.contains("\xEF\xBB\xBF"));
    // The summary's entries are read back from its "documents" array, in the same order as counts.
    const QJsonArray documents = QJsonDocument::fromJson(json).object().value("documents").toArray();
    FUZZ_CHECK(documents.size() == counts.size());
    for (qsizetype i = 0; i < counts.size(); ++i) {
        FUZZ_CHECK(documents[i].toObject().value("kind").toString() == counts[i].kind);
        FUZZ_CHECK(documents[i].toObject().value("version").toString() == counts[i].version);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The counts consume the input first and the rows take the rest, so any one input always
    // rebuilds the same case.
    FuzzedDataProvider input(data, size);
    const QList<ListingExport::VersionCount> counts = makeCounts(input);
    const Rows rows = makeRows(input);
    checkCsv(rows);
    checkJson(rows, counts);
    checkSummary(counts);
    return 0;
}
