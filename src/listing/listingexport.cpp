/*
 * Writes a ListingTree out as CSV, as nested JSON, and as a count of InDesign and Illustrator
 * documents per version. CSV and the summary visit the rows in list order through forEachRow. JSON
 * walks the node tree itself with an explicit stack and goes down only into expanded rows. The row
 * formats take their texts from each node's stored name, size and kind strings. Which extensions
 * are counted follows the same two preferences that decide whether kind texts carry a version.
 */
#include "listing/listingexport.h"

#include "listing/itemattributes.h"
#include "settings/preferences.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVersionNumber>

#include <algorithm>

namespace ListingExport {

namespace {

const QString kIllustrator = QStringLiteral("Illustrator");
const QString kInDesign = QStringLiteral("InDesign");

// The application whose documents a name's extension stands for, and whether
// a document without a readable version is still surely one of its own: an
// EPS file may come from any program.
struct DocumentType {
    QString application;
    bool countUnknown = false;
};

// Only the text after the last dot is looked at, lower-cased, so "x.AIT" counts for Illustrator
// when its display is on.
std::optional<DocumentType> documentType(const QByteArray &name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return std::nullopt;
    const QByteArray extension = name.mid(dot + 1).toLower();
    if (Preferences::pIsDisplayVerId
        && (extension == "indd" || extension == "indb" || extension == "indl" || extension == "indt"))
        return DocumentType{kInDesign, true};
    if (Preferences::pIsDisplayVerAi && (extension == "ai" || extension == "ait"))
        return DocumentType{kIllustrator, true};
    // An EPS file whose kind shows no version is left out of the count, since countUnknown is
    // false.
    if (Preferences::pIsDisplayVerAi && extension == "eps")
        return DocumentType{kIllustrator, false};
    return std::nullopt;
}

// "InDesign 2024 (19.0)" gives "19.0", "Illustrator 3" gives "3".
QString versionOf(const QString &kind, const QString &application)
{
    // Prefers the text inside a final pair of parentheses. For "InDesign 2024 (19.0)", open is 14
    // and the size is 20, so mid(15, 4) gives "19.0".
    const qsizetype open = kind.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && kind.endsWith(QLatin1Char(')')))
        return kind.mid(open + 1, kind.size() - open - 2);
    // Otherwise the text takes what follows the application name, trimmed: "Illustrator 3" gives "
    // 3" and then "3".
    return kind.mid(application.size()).trimmed();
}

QJsonObject rowObject(const ListingNode &node)
{
    QJsonObject o;
    o.insert(QLatin1String("depth"), node.depth);
    o.insert(QLatin1String("name"), node.name);
    o.insert(QLatin1String("path"), node.item.fullPath());
    const QString raw = rawPath(node);
    // "path_base64" is present only for paths whose bytes are not valid UTF-8.
    if (!raw.isEmpty())
        o.insert(QLatin1String("path_base64"), raw);
    o.insert(QLatin1String("modified"), ItemAttributes::isoDateText(node.mtimeSecs));
    // JSON numbers are doubles, which hold byte counts exactly up to 2^53.
    o.insert(QLatin1String("size"), double(node.length));
    o.insert(QLatin1String("size_text"), node.sizeText);
    o.insert(QLatin1String("kind"), node.kindText);
    o.insert(QLatin1String("folder"), node.isFolderRow);
    // The key is present only when it is true.
    if (node.unreadable)
        o.insert(QLatin1String("unreadable"), true);
    return o;
}

// The same as csvField, on UTF-8 bytes.
void appendCsvField(QByteArray &out, QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    const char *p = begin;
    // A first pass looks for a character that needs quoting; a field without one is copied
    // unchanged.
    while (p < end && *p != ',' && *p != '"' && *p != '\n' && *p != '\r')
        ++p;
    if (p == end) {
        out += text;
        return;
    }
    out += '"';
    // Otherwise the whole field is wrapped in quotes and every quote is doubled, so a"b becomes
    // "a""b".
    for (p = begin; p < end; ++p) {
        if (*p == '"')
            out += '"';
        out += *p;
    }
    out += '"';
}

// Whether the bytes, decoded as a file name is, give a text whose UTF-8 is the
// same bytes: valid UTF-8 without a byte order mark the decoder might drop.
bool decodesAsItself(QByteArrayView bytes)
{
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

QString csvField(const QString &text)
{
    bool quote = false;
    for (const QChar c : text) {
        // The scan stops at the first character that needs quoting.
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString rawPath(const ListingNode &node)
{
    const QByteArray &path = node.item.nativePath();
    // For valid UTF-8 the result is an empty string, which rowObject takes to mean no
    // "path_base64".
    if (QByteArrayView(path).isValidUtf8())
        return QString();
    // Base64 is plain ASCII, so Latin-1 carries it unchanged.
    return QString::fromLatin1(path.toBase64());
}

QByteArray csv(const ListingTree &tree)
{
    // Written as UTF-8 bytes from the start: a whole tree is hundreds of
    // thousands of fields, and most of them are the file system's own bytes.
    QByteArray out("depth,name,path,modified,size,size_text,kind,folder,path_base64\r\n");
    // Reserves an estimated 160 bytes per record, plus one record's share for the header.
    out.reserve(qsizetype(tree.rowCount() + 1) * 160);
    // QByteArrayView only points at bytes, so each converted field must live in this named array
    // until appendCsvField has copied it.
    QByteArray text;
    tree.forEachRow([&](const ListingNode &node) {
        const QByteArray &path = node.item.nativePath();
        // A path that decodes as itself is written straight from its native bytes. Any other path
        // is written as the UTF-8 of fullPath(), and its base64 goes in the last column.
        const bool plainPath = decodesAsItself(path);
        out += QByteArray::number(node.depth);
        out += ',';
        appendCsvField(out, text = node.name.toUtf8());
        out += ',';
        appendCsvField(out, plainPath ? QByteArrayView(path) : QByteArrayView(text = node.item.fullPath().toUtf8()));
        out += ',';
        out += ItemAttributes::isoDate(node.mtimeSecs);
        out += ',';
        // The exact byte length is written here, not the rounded size text.
        out += QByteArray::number(node.length);
        out += ',';
        appendCsvField(out, text = node.sizeText.toUtf8());
        out += ',';
        appendCsvField(out, text = node.kindText.toUtf8());
        // The folder column and the comma before path_base64 are written in one piece, so plain
        // paths end with an empty last field.
        out += node.isFolderRow ? ",true," : ",false,";
        if (!plainPath)
            out += rawPath(node).toLatin1();
        out += "\r\n";
    });
    return out;
}

QJsonObject jsonObject(const ListingTree &tree)
{
    const ListingNode *root = tree.root();
    // A tree without a root gives an empty object.
    if (!root)
        return {};
    // Built from the deepest rows up, without recursion, so a deep tree
    // cannot exhaust the stack here.
    struct Frame {
        const ListingNode *node;
        QJsonArray children;
    };
    std::vector<Frame> stack;
    // nextChild runs in step with stack: nextChild.back() is the index of the next child of
    // stack.back() to visit.
    std::vector<size_t> nextChild;
    stack.push_back({root, {}});
    nextChild.push_back(0);
    QJsonObject result;
    while (!stack.empty()) {
        // top and next are references into the vectors. Each is used before any push_back that
        // could move it, and the loop continues right after a push.
        Frame &top = stack.back();
        size_t &next = nextChild.back();
        if (next < top.node->children.size()) {
            const ListingNode *child = top.node->children[next++].get();
            // Only expanded children are entered. A collapsed child, folder or not, becomes a leaf
            // object without "children".
            if (child->expanded) {
                stack.push_back({child, {}});
                nextChild.push_back(0);
            } else {
                top.children.append(rowObject(*child));
            }
            continue;
        }
        // Once every child is done, the node gets its collected children, possibly none, and moves
        // into its parent's array. For a root R with expanded A (holding a1) and collapsed B, a1
        // goes into A, then A into R, then B into R, and R becomes the result.
        QJsonObject o = rowObject(*top.node);
        o.insert(QLatin1String("children"), top.children);
        stack.pop_back();
        nextChild.pop_back();
        if (stack.empty())
            result = o;
        else
            stack.back().children.append(o);
    }
    return result;
}

QByteArray json(const ListingTree &tree)
{
    // A tree without a root writes an empty object.
    return QJsonDocument(jsonObject(tree)).toJson(QJsonDocument::Indented);
}

QList<VersionCount> versionSummary(const ListingTree &tree)
{
    QHash<QString, VersionCount> byKind;
    tree.forEachRow([&byKind](const ListingNode &node) {
        if (node.isFolder)
            return;
        const std::optional<DocumentType> type = documentType(node.item.nativeName());
        if (!type)
            return;
        // A kind that starts with the application name and a space, such as "InDesign 2024
        // (19.0)", carries a version. Any other kind counts as version not found, or is skipped
        // for EPS.
        const bool versioned = node.kindText.startsWith(type->application + QLatin1Char(' '));
        if (!versioned && !type->countUnknown)
            return;
        const QString kind = versioned ? node.kindText : type->application + QStringLiteral(" (version not found)");
        // byKind[] inserts a zeroed count for a new kind, so a count of 0 marks that kind's first
        // document, and its texts are filled in once.
        VersionCount &count = byKind[kind];
        if (count.count == 0) {
            count.kind = kind;
            count.application = type->application;
            count.version = versioned ? versionOf(node.kindText, type->application) : QString();
        }
        ++count.count;
    });
    QList<VersionCount> counts = byKind.values();
    // Sorts by application name, then puts counts with a version before those without, then by
    // version number, so "9.0" comes before "19.0", and last by kind text to settle ties.
    std::sort(counts.begin(), counts.end(), [](const VersionCount &a, const VersionCount &b) {
        if (a.application != b.application)
            return a.application < b.application;
        if (a.version.isEmpty() != b.version.isEmpty())
            return b.version.isEmpty();
        const int c = QVersionNumber::compare(QVersionNumber::fromString(a.version),
                                              QVersionNumber::fromString(b.version));
        if (c != 0)
            return c < 0;
        return a.kind < b.kind;
    });
    return counts;
}

QString summaryText(const QList<VersionCount> &counts)
{
    // Pads every kind to the longest plus two spaces; with a longest kind of 20 characters, the
    // counts start in column 23.
    qsizetype width = 0;
    for (const VersionCount &c : counts)
        width = std::max(width, c.kind.size());
    QString out;
    for (const VersionCount &c : counts)
        out += c.kind.leftJustified(width + 2, QLatin1Char(' ')) + QString::number(c.count) + QLatin1Char('\n');
    return out;
}

QByteArray summaryCsv(const QList<VersionCount> &counts)
{
    QString out = QStringLiteral("kind,application,version,count\r\n");
    for (const VersionCount &c : counts)
        out += csvField(c.kind) + QLatin1Char(',') + c.application + QLatin1Char(',') + csvField(c.version)
            + QLatin1Char(',') + QString::number(c.count) + QLatin1String("\r\n");
    return out.toUtf8();
}

QJsonObject summaryJson(const QList<VersionCount> &counts)
{
    QJsonArray documents;
    qint64 total = 0;
    for (const VersionCount &c : counts) {
        documents.append(QJsonObject{{QLatin1String("kind"), c.kind},
                                     {QLatin1String("application"), c.application},
                                     {QLatin1String("version"), c.version},
                                     {QLatin1String("count"), double(c.count)}});
        // total ends as the number of documents counted over all kinds.
        total += c.count;
    }
    return QJsonObject{{QLatin1String("documents"), documents}, {QLatin1String("total"), double(total)}};
}

} // namespace ListingExport
