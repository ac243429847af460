#include "listing/listingexport.h"

#include "listing/finderorder.h"
#include "listing/itemattributes.h"
#include "text/textescape.h"
#include "versions/creatorname.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVersionNumber>

#include <algorithm>

namespace ListingExport {

namespace {

const QString kIllustrator = QStringLiteral("Illustrator");
const QString kInDesign = QStringLiteral("InDesign");

// A document's creator or producer as a cell: a spreadsheet or a script's
// CSV reader refuses a field of megabytes, and no application's name is
// that long.
constexpr qsizetype kLongestExportedField = 1000;

QString exported(const QString &field)
{
    return CreatorName::cut(field, kLongestExportedField);
}

// The application whose documents a name's extension stands for, and whether
// a document without a readable version is still surely one of its own: an
// EPS file may come from any program.
struct DocumentType {
    QString application;
    bool countUnknown = false;
};

std::optional<DocumentType> documentType(const QByteArray &name, const ListingOptions &options)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return std::nullopt;
    const QByteArray extension = name.mid(dot + 1).toLower();
    if (options.inDesignVersions
        && (extension == "indd" || extension == "indb" || extension == "indl" || extension == "indt"))
        return DocumentType{kInDesign, true};
    if (options.illustratorVersions && (extension == "ai" || extension == "ait"))
        return DocumentType{kIllustrator, true};
    if (options.illustratorVersions && extension == "eps")
        return DocumentType{kIllustrator, false};
    return std::nullopt;
}

// "InDesign 2024 (19.0)" gives "19.0", "Illustrator 3" gives "3".
QString versionOf(const QString &kind, const QString &application)
{
    const qsizetype open = kind.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && kind.endsWith(QLatin1Char(')')))
        return kind.mid(open + 1, kind.size() - open - 2);
    return kind.mid(application.size()).trimmed();
}

// Whether a CSV text cell gets an apostrophe in front: when a spreadsheet
// would run it as a formula, for it starts with a character that begins one
// or with a tab or carriage return that an importer strips before looking.
// A text that starts with an apostrophe itself gets one too, so that a script
// always gets the text back by dropping one leading apostrophe.
bool needsFormulaGuard(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    const char c = text.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\'';
}

// The same as csvField, on UTF-8 bytes.
void appendCsvField(QByteArray &out, QByteArrayView text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    const char *p = begin;
    while (p < end && *p != ',' && *p != '"' && *p != '\n' && *p != '\r')
        ++p;
    const bool guard = needsFormulaGuard(text);
    if (p == end) {
        if (guard)
            out += '\'';
        out += text;
        return;
    }
    out += '"';
    if (guard)
        out += '\'';
    for (p = begin; p < end; ++p) {
        if (*p == '"')
            out += '"';
        out += *p;
    }
    out += '"';
}

// A CSV field for text from a document: control characters and backslashes
// escaped first.
QString csvEscapedField(const QString &text)
{
    return csvField(TextEscape::escaped(text.toUtf8()));
}

// Whether the bytes, decoded as a file name is, give a text whose UTF-8 is the
// same bytes: valid UTF-8 without a byte order mark the decoder might drop.
bool decodesAsItself(QByteArrayView bytes)
{
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

void indent(QByteArray &out, int levels)
{
    out.append(qsizetype(4) * levels, ' ');
}

// Rows nested deeper than this are indented as a row at this depth: the
// spaces would otherwise grow with the square of a deep chain's length.
constexpr int kIndentedDepth = 32;

// The indentation levels of a row's braces; its members are one deeper.
int rowLevel(int depth)
{
    return 2 * std::min(depth, kIndentedDepth);
}

void closeArray(QByteArray &out, bool hasElement, int level)
{
    if (hasElement)
        out += '\n';
    indent(out, level);
    out += ']';
}

// A character QJsonDocument writes raw that is written here as a \u escape:
// DEL and the C1 controls, which a terminal acts on, and U+FEFF, which
// decoders (Qt's JSON reader among them) drop at the start of a text. Returns
// its length in the UTF-8 bytes at `i`, or 0, and puts it in `c`.
qsizetype escapedCharacterAt(QByteArrayView bytes, qsizetype i, char16_t &c)
{
    const auto byte = [&bytes](qsizetype j) { return j < bytes.size() ? uchar(bytes[j]) : 0; };
    if (byte(i) == 0x7F) {
        c = 0x7F;
        return 1;
    }
    if (byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
        c = byte(i + 1);
        return 2;
    }
    if (byte(i) == 0xEF && byte(i + 1) == 0xBB && byte(i + 2) == 0xBF) {
        c = 0xFEFF;
        return 3;
    }
    return 0;
}

// QJsonDocument's UTF-8 text with those characters escaped as it escapes the
// C0 controls. Outside strings its text is ASCII, so each of them is a
// character inside a string.
QByteArray escapeWhatQtLeavesRaw(const QByteArray &json)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < json.size(); ++i) {
        char16_t c;
        const qsizetype length = escapedCharacterAt(json, i, c);
        if (length == 0)
            continue;
        out += QByteArrayView(json).sliced(copied, i - copied);
        out += "\\u";
        for (const int shift : {12, 8, 4, 0})
            out += digits[(c >> shift) & 0xF];
        i += length - 1;
        copied = i + 1;
    }
    if (copied == 0)
        return json;
    out += QByteArrayView(json).sliced(copied);
    return out;
}

// The bytes QJsonDocument writes for a value, without the array around it:
// for the rare texts and numbers whose form is not written here directly.
QByteArray qtJsonValue(const QJsonValue &value)
{
    const QByteArray array = escapeWhatQtLeavesRaw(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// Whether UTF-8 bytes hold a character that is escaped in JSON text.
bool needsJsonEscape(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        char16_t escaped;
        if (c < 0x20 || c == '"' || c == '\\' || escapedCharacterAt(bytes, i, escaped))
            return true;
    }
    return false;
}

// A text as jsonText writes it: UTF-8 with quotes, backslashes, control
// characters and U+FEFF escaped. Texts with one of those, or with a
// surrogate, are left to QJsonDocument and escapeWhatQtLeavesRaw; the rest
// are encoded here in one pass.
void appendJsonString(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    out.resize(start + 2 + 3 * text.size());
    char *p = out.data() + start;
    *p++ = '"';
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0xA0) {
            if (c < 0x20 || c == u'"' || c == u'\\' || c >= 0x7F) {
                out.resize(start);
                out += qtJsonValue(text);
                return;
            }
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if ((c >= 0xD800 && c < 0xE000) || c == 0xFEFF) {
            out.resize(start);
            out += qtJsonValue(text);
            return;
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

// Sizes are doubles in JSON; up to 2^53 they are whole numbers written as such.
void appendJsonNumber(QByteArray &out, quint64 value)
{
    if (value <= (quint64(1) << 53))
        out += QByteArray::number(value);
    else
        out += qtJsonValue(double(value));
}

// An object as the value of a member at `level`: QJsonDocument's own text,
// each line after the first moved in by the member's indentation.
void appendJsonObject(QByteArray &out, const QJsonObject &object, int level)
{
    QByteArray text = jsonText(object);
    text.chop(1);
    const QByteArray shift = '\n' + QByteArray(qsizetype(4) * level, ' ');
    out += text.replace('\n', shift);
}

} // namespace

QString csvField(const QString &text)
{
    QByteArray out;
    appendCsvField(out, text.toUtf8());
    return TextEscape::fromUtf8(out);
}

QString rawPath(const ListingNode &node)
{
    const QByteArray &path = node.item.nativePath();
    if (QByteArrayView(path).isValidUtf8())
        return QString();
    return QString::fromLatin1(path.toBase64());
}

QByteArrayList csvColumns()
{
    return {"depth", "name", "path", "modified", "size", "size_text", "kind", "folder", "path_base64", "creator",
            "producer"};
}

CsvWriter::CsvWriter(QByteArray &out)
    : m_out(out)
{
    m_out += csvColumns().join(',') + "\r\n";
}

// Written as UTF-8 bytes from the start: a whole tree is hundreds of
// thousands of fields, and most of them are the file system's own bytes.
void CsvWriter::write(const ListingNode &node, ListingTree::Step step)
{
    if (step == ListingTree::Step::Close)
        return;
    QByteArray &out = m_out;
    QByteArray &text = m_text;
    const QByteArray &path = node.item.nativePath();
    const bool plainPath = decodesAsItself(path);
    out += QByteArray::number(node.depth);
    out += ',';
    appendCsvField(out, text = node.name.toUtf8());
    out += ',';
    appendCsvField(out, plainPath ? QByteArrayView(path) : QByteArrayView(text = node.item.fullPath().toUtf8()));
    out += ',';
    out += ItemAttributes::isoDate(node.mtimeSecs);
    out += ',';
    out += QByteArray::number(node.length);
    out += ',';
    appendCsvField(out, text = node.sizeText.toUtf8());
    out += ',';
    // The kind may be a document's own header text.
    appendCsvField(out, text = TextEscape::escapedUtf8(node.kindText.toUtf8()));
    out += node.isFolderRow ? ",true," : ",false,";
    if (!plainPath)
        out += rawPath(node).toLatin1();
    // A document's own fields, escaped as the kind is.
    out += ',';
    if (node.creator) {
        appendCsvField(out, text = TextEscape::escapedUtf8(exported(node.creator->creator).toUtf8()));
        out += ',';
        appendCsvField(out, text = TextEscape::escapedUtf8(exported(node.creator->producer).toUtf8()));
    } else {
        out += ',';
    }
    out += "\r\n";
}

QByteArray jsonText(const QJsonObject &object)
{
    return escapeWhatQtLeavesRaw(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

JsonWriter::JsonWriter(QByteArray &out)
    : m_out(out)
{
    m_out += "{\n    \"children\": [\n";
    m_hasElement.push_back(false);
}

// A row at depth d is an element of the array at d - 1; its braces are
// indented 2d levels of four spaces (up to the cap) and its members one
// level more.
void JsonWriter::openRow(int depth)
{
    if (m_hasElement.back())
        m_out += ",\n";
    m_hasElement.back() = true;
    indent(m_out, rowLevel(depth));
    m_out += "{\n";
}

void JsonWriter::write(const ListingNode &node, ListingTree::Step step)
{
    switch (step) {
    case ListingTree::Step::Row:
        openRow(node.depth);
        members(node, {});
        break;
    case ListingTree::Step::Open:
        openRow(node.depth);
        indent(m_out, rowLevel(node.depth) + 1);
        m_out += "\"children\": [\n";
        m_hasElement.push_back(false);
        break;
    case ListingTree::Step::Close:
        closeArray(m_out, m_hasElement.back(), rowLevel(node.depth) + 1);
        m_hasElement.pop_back();
        m_out += ",\n";
        members(node, {});
        break;
    }
}

void JsonWriter::finish(const ListingNode &root, const QJsonObject &summary)
{
    closeArray(m_out, m_hasElement.back(), 1);
    m_hasElement.clear();
    m_out += ",\n";
    members(root, summary);
    m_out += '\n';
}

// The members after "children", in the order of their keys, and the row's
// closing brace.
void JsonWriter::members(const ListingNode &node, const QJsonObject &summary)
{
    const int level = rowLevel(node.depth) + 1;
    QByteArray &out = m_out;
    auto key = [&out, level](const char *name) {
        indent(out, level);
        out += '"';
        out += name;
        out += "\": ";
    };
    // A document's creator, where one was read; its producer, where it
    // names one.
    if (node.creator) {
        key("creator");
        appendJsonString(out, exported(node.creator->creator));
        out += ",\n";
    }
    key("depth");
    out += QByteArray::number(node.depth);
    out += ",\n";
    key("folder");
    out += node.isFolderRow ? "true" : "false";
    out += ",\n";
    key("kind");
    appendJsonString(out, node.kindText);
    out += ",\n";
    key("modified");
    out += '"';
    out += ItemAttributes::isoDate(node.mtimeSecs);
    out += "\",\n";
    key("name");
    appendJsonString(out, node.name);
    out += ",\n";
    key("path");
    const QByteArray &path = node.item.nativePath();
    if (decodesAsItself(path) && !needsJsonEscape(path)) {
        out += '"';
        out += path;
        out += '"';
    } else {
        appendJsonString(out, node.item.fullPath());
        if (const QString raw = rawPath(node); !raw.isEmpty()) {
            out += ",\n";
            key("path_base64");
            appendJsonString(out, raw);
        }
    }
    if (node.creator && !node.creator->producer.isEmpty()) {
        out += ",\n";
        key("producer");
        appendJsonString(out, exported(node.creator->producer));
    }
    out += ",\n";
    key("size");
    appendJsonNumber(out, node.length);
    out += ",\n";
    key("size_text");
    appendJsonString(out, node.sizeText);
    if (!summary.isEmpty()) {
        out += ",\n";
        key("summary");
        appendJsonObject(out, summary, level);
    }
    if (node.unreadable) {
        out += ",\n";
        key("unreadable");
        out += "true";
    }
    out += '\n';
    indent(out, level - 1);
    out += '}';
}

void VersionTally::add(const ListingNode &node)
{
    if (node.isFolder)
        return;
    // Another document whose creator was read counts by its kind, with its
    // type standing for the application. An EPS file that Illustrator wrote
    // counts with the Illustrator versions as well as with other creators.
    const bool creatorRead = node.creator
        && (m_options.otherCreators
            || (m_options.illustratorVersions && node.creator->label.product == kIllustrator));
    if (creatorRead) {
        VersionCount &count = m_byKind[node.kindText];
        if (count.count == 0) {
            const CreatorName::Label &label = node.creator->label;
            count.kind = node.kindText;
            count.application = node.creator->type;
            count.product = label.product;
            count.release = label.release;
            count.name = label.text;
            count.version = label.product.isEmpty() ? exported(label.text) : versionOf(label.text, label.product);
        }
        ++count.count;
        return;
    }
    const std::optional<DocumentType> type = documentType(node.item.nativeName(), m_options);
    if (!type)
        return;
    const bool versioned = node.kindText.startsWith(type->application + QLatin1Char(' '));
    if (!versioned && !type->countUnknown)
        return;
    const QString kind = versioned ? node.kindText : type->application + QStringLiteral(" (version not found)");
    VersionCount &count = m_byKind[kind];
    if (count.count == 0) {
        count.kind = kind;
        count.application = type->application;
        count.version = versioned ? versionOf(node.kindText, type->application) : QString();
        if (versioned) {
            count.product = type->application;
            count.name = node.kindText;
            const QVersionNumber number = QVersionNumber::fromString(count.version);
            count.release = {number.majorVersion(), number.minorVersion()};
        }
    }
    ++count.count;
}

QList<VersionCount> VersionTally::counts() const
{
    QList<VersionCount> counts = m_byKind.values();
    sortCounts(counts);
    return counts;
}

void sortCounts(QList<VersionCount> &counts)
{
    const FinderOrder names;
    // 0: a product's release, 1: another creator, 2: no version read.
    const auto rank = [](const VersionCount &c) { return c.version.isEmpty() ? 2 : c.product.isEmpty() ? 1 : 0; };
    std::sort(counts.begin(), counts.end(), [&](const VersionCount &a, const VersionCount &b) {
        if (a.application != b.application)
            return a.application < b.application;
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (a.product != b.product)
            return a.product < b.product;
        if (a.release.major != b.release.major)
            return a.release.major < b.release.major;
        if (a.release.minor != b.release.minor)
            return a.release.minor < b.release.minor;
        if (const int c = names.compare(a.name, b.name); c != 0)
            return c < 0;
        return a.kind < b.kind;
    });
}

// The kinds and versions come from the documents' headers: they are escaped
// wherever they are printed as plain text.
QString summaryText(const QList<VersionCount> &counts)
{
    QStringList kinds;
    qsizetype width = 0;
    for (const VersionCount &c : counts) {
        kinds << TextEscape::escaped(c.kind.toUtf8());
        width = std::max(width, kinds.back().size());
    }
    QString out;
    for (qsizetype i = 0; i < counts.size(); ++i)
        out += kinds[i].leftJustified(width + 2, QLatin1Char(' ')) + QString::number(counts[i].count) + QLatin1Char('\n');
    return out;
}

QByteArray summaryCsv(const QList<VersionCount> &counts)
{
    QString out = QStringLiteral("kind,application,version,count\r\n");
    for (const VersionCount &c : counts)
        out += csvEscapedField(c.kind) + QLatin1Char(',') + csvField(c.application) + QLatin1Char(',')
            + csvEscapedField(c.version) + QLatin1Char(',') + QString::number(c.count) + QLatin1String("\r\n");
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
        total += c.count;
    }
    return QJsonObject{{QLatin1String("documents"), documents}, {QLatin1String("total"), double(total)}};
}

} // namespace ListingExport
