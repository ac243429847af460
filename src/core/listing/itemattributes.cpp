#include "listing/itemattributes.h"

#include "files/filekinds.h"
#include "files/linktarget.h"
#include "text/localized.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

const QStringList kInDesignExtensions = {QStringLiteral("indd"), QStringLiteral("indb"), QStringLiteral("indl"),
                                         QStringLiteral("indt")};
const QStringList kIllustratorExtensions = {QStringLiteral("ai"), QStringLiteral("eps"), QStringLiteral("ait")};
const QStringList kCreatorExtensions = {QStringLiteral("pdf"), QStringLiteral("eps"), QStringLiteral("psd"),
                                        QStringLiteral("psb"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("idml")};

// Local broken-down time; false for times the C library cannot convert or
// whose year does not fit four digits, which QDateTime then handles.
bool localTime(qint64 secs, std::tm &tm)
{
    const std::time_t t = std::time_t(secs);
    return ::localtime_r(&t, &tm) && tm.tm_year + 1900 >= 0 && tm.tm_year + 1900 <= 9999;
}

// Writes `value` as exactly `width` decimal digits, zeros in front; the
// caller has made sure it fits. printf would do the same several times
// slower, and a listing formats two dates per row.
char *putDigits(char *p, long value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// "yyyy<sep>MM<sep>dd<middle>HH:mm", the part both date texts share.
char *putDateTime(char *p, const std::tm &tm, char separator, char middle)
{
    p = putDigits(p, tm.tm_year + 1900, 4);
    *p++ = separator;
    p = putDigits(p, tm.tm_mon + 1, 2);
    *p++ = separator;
    p = putDigits(p, tm.tm_mday, 2);
    *p++ = middle;
    p = putDigits(p, tm.tm_hour, 2);
    *p++ = ':';
    return putDigits(p, tm.tm_min, 2);
}

// True when the extension is plain ASCII and, in any letter case, none of
// those whose version is shown; other extensions are left to the text test.
bool isAsciiOtherThan(QByteArrayView extension, bool inDesign, bool illustrator, bool creators)
{
    // Longer than any of theirs.
    if (extension.size() > 4) {
        for (const char c : extension) {
            if (uchar(c) >= 0x80)
                return false;
        }
        return true;
    }
    char lower[5] = {};
    for (qsizetype i = 0; i < extension.size(); ++i) {
        const uchar c = uchar(extension[i]);
        if (c >= 0x80)
            return false;
        lower[i] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    const QLatin1StringView l(lower, extension.size());
    return !(inDesign && kInDesignExtensions.contains(l)) && !(illustrator && kIllustratorExtensions.contains(l))
        && !(creators && kCreatorExtensions.contains(l));
}

} // namespace

namespace ItemAttributes {

QString dateText(const QDateTime &modified)
{
    if (!modified.isValid())
        return {};
    QString text = modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    text.truncate(16);
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    return text;
}

LocalDate localDate(qint64 secs)
{
    std::tm tm{};
    if (!localTime(secs, tm))
        return {dateText(QDateTime::fromSecsSinceEpoch(secs)), secs / 60};
    // "yyyy/MM/dd HH:mm"
    char buffer[16];
    const char *end = putDateTime(buffer, tm, '/', ' ');
    const qint64 minute = ((((qint64(tm.tm_year) * 13 + tm.tm_mon) * 32 + tm.tm_mday) * 24 + tm.tm_hour) * 60)
        + tm.tm_min;
    return {QString::fromLatin1(buffer, end - buffer), minute};
}

QString dateText(qint64 secs)
{
    return localDate(secs).text;
}

QByteArray isoDate(qint64 secs)
{
    std::tm tm{};
    if (!localTime(secs, tm))
        return QDateTime::fromSecsSinceEpoch(secs).toOffsetFromUtc(0).toString(Qt::ISODate).toLatin1();
    const long offset = tm.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    // "yyyy-MM-ddTHH:mm:ss+hh:mm"
    char buffer[32];
    char *p = putDateTime(buffer, tm, '-', 'T');
    *p++ = ':';
    p = putDigits(p, tm.tm_sec, 2);
    *p++ = offset < 0 ? '-' : '+';
    p = putDigits(p, std::min(minutes / 60, 99L), 2);
    *p++ = ':';
    p = putDigits(p, minutes % 60, 2);
    return QByteArray(buffer, p - buffer);
}

QString isoDateText(qint64 secs)
{
    return QString::fromLatin1(isoDate(secs));
}

QString sizeString(double size, qint64 decimalPlaces)
{
    const double factor = std::pow(10.0, double(decimalPlaces));
    const double rounded = std::round(size);
    if (rounded < 0 || std::isnan(size))
        return QStringLiteral("- error -");
    if (rounded == 0)
        return QStringLiteral("0 KB");

    QString unit;
    double divisor = 1;
    if (rounded < 1e6) {
        unit = QStringLiteral(" KB");
        divisor = 1e3;
    } else if (rounded < 1e9) {
        unit = QStringLiteral(" MB");
        divisor = 1e6;
    } else {
        unit = QStringLiteral(" GB");
        divisor = 1e9;
    }
    double value = size / divisor * factor;
    value = std::round(value); // halves away from zero
    value = value / factor;

    QString number = QString::number(value, 'f', int(qMax<qint64>(0, decimalPlaces)));
    if (number.contains(QLatin1Char('.'))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    return number + unit;
}

QString kindText(const FileItem &item, const ListingOptions &options)
{
    const std::optional<FileItem::Stat> st = item.stat();
    return st ? kindText(item, *st, options) : QString();
}

namespace {

enum class Reader { None, InDesign, Illustrator, Creator };

// The reader that makes the kind of a file named `name`, if any.
Reader readerFor(const QByteArray &name, const ListingOptions &options, QString *lower)
{
    const bool id = options.inDesignVersions;
    const bool ai = options.illustratorVersions;
    const bool others = options.otherCreators;
    if (!id && !ai && !others)
        return Reader::None;
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return Reader::None;
    const QByteArrayView tail = QByteArrayView(name).sliced(dot + 1);
    // Most extensions are ASCII and none of the documents': those need no
    // text made at all.
    if (isAsciiOtherThan(tail, id, ai, others))
        return Reader::None;
    *lower = QString::fromUtf8(tail).toLower();
    if (id && kInDesignExtensions.contains(*lower))
        return Reader::InDesign;
    if (ai && kIllustratorExtensions.contains(*lower))
        return Reader::Illustrator;
    if (others && kCreatorExtensions.contains(*lower))
        return Reader::Creator;
    return Reader::None;
}

QString bundleKind(const QByteArray &name)
{
    return name.toLower().endsWith(".app") ? Localized::kApplication() : Localized::kPackage();
}

} // namespace

QString kindText(const FileItem &item, const FileItem::Stat &stat, const ListingOptions &options,
                 std::optional<Creators::Creator> *creator)
{
    // A link is listed as itself, never as what it leads to, and the
    // name of that tells more than a type would; a dangling link too.
    if (stat.isLink) {
        if (const std::optional<QByteArray> target = LinkTarget::of(item))
            return Localized::kSymbolicLinkTo().arg(LinkTarget::nameOf(*target));
    }
    FileKinds &types = FileKinds::instance();
    const QByteArray name = item.nativeName();
    // A bundle is listed as one item, so its kind says what it is rather
    // than "Folder".
    if (stat.isFolder)
        return FileItem::isPackageName(name) ? bundleKind(name) : types.kindText(item, stat);
    QString lower;
    const Reader reader = readerFor(name, options, &lower);
    if (reader == Reader::InDesign)
        return InDesign::GetKind(item, lower);
    if (reader == Reader::Illustrator) {
        const QString version = Illustrator::creatorVersion(item, options.illustratorTimeLimitSecs).value_or(QString());
        if (lower == QLatin1String("eps")) {
            // An EPS file says it is one, whoever wrote it.
            if (std::optional<Creators::Creator> found = Creators::illustratorEps(version)) {
                const QString shown = found->shown;
                if (creator)
                    *creator = std::move(found);
                return shown;
            }
        } else if (QString named = Illustrator::kindOfVersion(version); !named.isEmpty()) {
            return named;
        }
        // An EPS file without Illustrator's version may still name its
        // creator.
        if (!options.otherCreators || lower != QLatin1String("eps"))
            return types.kindText(item, stat);
    }
    if (reader != Reader::None && options.otherCreators && kCreatorExtensions.contains(lower)) {
        if (std::optional<Creators::Creator> found = Creators::read(item, options)) {
            const QString shown = found->shown;
            if (creator)
                *creator = std::move(found);
            return shown;
        }
    }
    return types.kindText(item, stat);
}

KindGuess kindGuess(const FileItem &item, const FileItem::Stat &stat, const ListingOptions &options)
{
    FileKinds &types = FileKinds::instance();
    const QByteArray name = item.nativeName();
    if (stat.isFolder)
        return {FileItem::isPackageName(name) ? bundleKind(name) : types.kindText(item, stat), false};
    QString extension;
    // Anything but a regular file is refused by the readers without being
    // opened, so its kind is known at once.
    if (!stat.isRegular)
        return {kindText(item, stat, options), false};
    if (readerFor(name, options, &extension) != Reader::None)
        return {types.kindText(item, stat, FileKinds::Reading::NameOnly), true};
    bool contentUnread = false;
    QString text = types.kindText(item, stat, FileKinds::Reading::NameOnly, &contentUnread);
    return {std::move(text), contentUnread};
}

} // namespace ItemAttributes
