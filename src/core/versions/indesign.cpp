#include "versions/indesign.h"

#include "files/regularfile.h"
#include "text/regextools.h"

#include <QtGlobal>

#include <cmath>

namespace InDesign {

namespace {

constexpr int kHeaderBytes = 48;

struct Signature {
    const char *search;
    const char *pattern;
};

struct Group {
    Signature littleEndian;
    Signature bigEndian;
};

// The search texts stop in the middle of a byte on purpose: they pin the byte
// order and the 0xF70 marker's first digits without caring about the rest.
constexpr Group kDocument = {
    {"444f43554d454e5401700f0", ".+444f43554d454e5401700f0000(..)000000(..).*"},
    {"444f43554d454e540200000f7", ".+444f43554d454e540200000f70000000(..)000000(..).*"},
};
constexpr Group kBook = {
    {"424f4f4b424f4f4b01700f0", ".+424f4f4b01700f0000(..)000000(..).*"},
    {"424f4f4b424f4f4b0200000f7", ".+424f4f4b424f4f4b0200000f70000000(..)000000(..).*"},
};
constexpr Group kLibrary = {
    {"4c4942524152593401700f0", ".+4c4942524152593401700f0000(..)000000(..).*"},
    {"4c494252415259", ".+4c494252415259..0200000f70000000(..)000000(..).*"},
};

const Group *groupFor(const QString &extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("indd") || ext == QLatin1String("indt"))
        return &kDocument;
    if (ext == QLatin1String("indb"))
        return &kBook;
    if (ext == QLatin1String("indl"))
        return &kLibrary;
    return nullptr;
}

// Only regular files are read: a FIFO or device that happens to carry a
// document's name would block or misbehave. Any failure reads as no header.
QByteArray readHeader(const FileItem &item)
{
    return RegularFile::readHead(item.nativePath(), kHeaderBytes).value_or(QByteArray());
}

int hexByte(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

// The leading number of a text, as far as it reads as one ("7.5abc" is 7.5).
double leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    bool seenPoint = false;
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        if (c.isDigit() && c.unicode() < 128) {
            ++end;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

constexpr ProductNames::Entry kNamed[] = {
    {QLatin1StringView("CS"), {3, 0}},      {QLatin1StringView("CS2"), {4, 0}},
    {QLatin1StringView("CS3"), {5, 0}},     {QLatin1StringView("CS4"), {6, 0}},
    {QLatin1StringView("CS5"), {7, 0}},     {QLatin1StringView("CS5.5"), {7, 5}},
    {QLatin1StringView("CS6"), {8, 0}},     {QLatin1StringView("CC"), {9, 0}},
    {QLatin1StringView("CC 2014"), {10, 0}}, {QLatin1StringView("CC 2015"), {11, 0}},
    {QLatin1StringView("CC 2017"), {12, 0}}, {QLatin1StringView("CC 2018"), {13, 0}},
    {QLatin1StringView("CC 2019"), {14, 0}},
};
// From 15 on a release is named by its year.
constexpr qint64 kYearOffset = 2005;
const ProductNames::Names kNames{kNamed, 15 + kYearOffset, kYearOffset};

} // namespace

VersionPair GetVerHexToDec(const FileItem &item, const QString &extension)
{
    const Group *group = groupFor(extension);
    if (!group)
        return {0, 0};
    const QString hex = QString::fromLatin1(readHeader(item).toHex());
    if (hex.isEmpty())
        return {0, 0};

    const Signature *signature = nullptr;
    if (hex.contains(QLatin1String(group->littleEndian.search)))
        signature = &group->littleEndian;
    else if (hex.contains(QLatin1String(group->bigEndian.search)))
        signature = &group->bigEndian;
    else
        return {0, 0};

    const QString found = RegExTools::Replace(hex, QLatin1String(signature->pattern),
                                              QStringLiteral("\\1.\\2"), 0, true);
    if (found.isEmpty() || found == hex)
        return {0, 0};
    return {hexByte(QStringView(found).left(2)), hexByte(QStringView(found).right(2))};
}

QString GetAppName(const QString &version)
{
    const double v = leadingNumber(version);
    // Versions begin at 1. Past 2^53 a double no longer holds every whole
    // number, and far before the limits of a 64-bit integer, whose overflow
    // in the cast or in the year below would be undefined; no product has
    // such a number, so none is named.
    constexpr double kLargest = 9007199254740992.0; // 2^53
    if (!(v >= 1) || !(v < kLargest))
        return {};
    const qint64 a = qint64(std::floor(v));
    const QString name = QStringLiteral("InDesign ");
    if (a >= 1 && a <= 2)
        return name + version;
    // No InDesign was ever numbered between 7.5 and 8; naming a year for it
    // would be a guess, so the caller falls back to the system's kind text.
    if (v > 7.5 && v < 8)
        return {};
    // Only CS5.5 is told apart by its minor version.
    const QLatin1StringView named = ProductNames::tableName({a, v == 7.5 ? 5 : 0}, kNames);
    if (!named.isEmpty())
        return name + named;
    return name + QString::number(a + kYearOffset);
}

const ProductNames::Names &productNames()
{
    return kNames;
}

QString GetNameAndVersion(const VersionPair &version)
{
    if (version[0] <= 0)
        return {};
    const QString text = QString::number(version[0]) + QLatin1Char('.') + QString::number(version[1]);
    const QString name = GetAppName(text);
    if (name.isEmpty())
        return {};
    if (version[0] >= 14 || text == QLatin1String("7.5"))
        return name + QStringLiteral(" (") + text + QLatin1Char(')');
    return name + QStringLiteral(" (") + QString::number(version[0]) + QLatin1Char(')');
}

QString GetKind(const FileItem &item, const QString &extension)
{
    const QString name = GetNameAndVersion(GetVerHexToDec(item, extension));
    return name.isEmpty() ? item.systemKind() : name;
}

} // namespace InDesign
