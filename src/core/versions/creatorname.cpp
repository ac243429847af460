#include "versions/creatorname.h"

#include "versions/illustrator.h"
#include "versions/indesign.h"
#include "versions/photoshop.h"

#include <QRegularExpression>

namespace CreatorName {

namespace {

// The patterns are one per thread: readers run on a thread pool, and a
// pattern shared between threads would be compiled under their feet.

// The product, after "Adobe" or not, each perhaps with a trademark sign:
// "Adobe Illustrator(TM) 5.5", "Adobe® Photoshop® CS5", "Adobe InDesign CS6
// (Macintosh)". What follows is the release, which restOf() reads.
const QRegularExpression &adobeApplication()
{
    thread_local const QRegularExpression re(
        QStringLiteral("^(?:Adobe ?(?:®|™|\\((?:R|TM)\\))? )?(InDesign|Illustrator|Photoshop)"
                       " ?(?:®|™|\\((?:R|TM)\\))?(?: (.*))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// What is left of a release once the platform and builds are gone: a
// marketing name ("CS", "CS5.1", "CC", "CC 2015.5"), a version number
// ("19.0", "24.0.1", "12.0.2x20101122", "10"), or both ("CC 22.1").
const QRegularExpression &releaseText()
{
    thread_local const QRegularExpression re(
        QStringLiteral("^(?:(CS[0-9]?(?:\\.[0-9])?|CC(?: [0-9]{4}(?:\\.[0-9])?)?)(?: |$))?"
                       "(?:([0-9]{1,6})(?:\\.([0-9]{1,6}))?(?:\\.[0-9]{1,6})*(?:x[0-9]+|[a-z][0-9a-z]*)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A version number alone: "7.0", "5.0.4".
const QRegularExpression &versionOnly()
{
    thread_local const QRegularExpression re(QStringLiteral("^([0-9]{1,6})(?:\\.([0-9]{1,6}))?(?:\\.[0-9]{1,6})*$"));
    return re;
}

// A build in parentheses: "20230907.m.2338 b3ba1ef".
const QRegularExpression &buildOnly()
{
    thread_local const QRegularExpression re(QStringLiteral("^[0-9]{4,}[0-9a-z.:/ ]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The platforms the applications name, in parentheses or not.
bool isPlatform(QStringView text)
{
    static constexpr QLatin1StringView kPlatforms[] = {
        QLatin1StringView("Macintosh"), QLatin1StringView("Windows"), QLatin1StringView("Mac OS X"),
        QLatin1StringView("Mac OS"),    QLatin1StringView("Mac"),     QLatin1StringView("Win"),
        QLatin1StringView("Win32"),     QLatin1StringView("Win64"),   QLatin1StringView("Windows x64"),
    };
    for (const QLatin1StringView platform : kPlatforms) {
        if (text.compare(platform, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Release releaseOf(const QRegularExpressionMatch &m, int majorGroup)
{
    return {m.captured(majorGroup).toLongLong(), m.captured(majorGroup + 1).toLongLong()};
}

// The release named by what follows the product, or nothing when the text
// is no release of it ("Elements 2.0", "Lightroom 6.0 (Macintosh)").
std::optional<Release> restOf(QString rest, const ProductNames::Names &names)
{
    std::optional<Release> inParentheses;
    // From the end: platforms, builds and a version number in brackets or
    // parentheses, then a platform written without them.
    for (;;) {
        rest = rest.trimmed();
        const QChar close = rest.isEmpty() ? QChar() : rest.back();
        if (close != u')' && close != u']')
            break;
        const qsizetype open = rest.lastIndexOf(close == u')' ? u'(' : u'[');
        if (open < 0)
            return std::nullopt;
        const QString inside = rest.mid(open + 1, rest.size() - open - 2).trimmed();
        rest.truncate(open);
        if (close == u']' || isPlatform(inside) || buildOnly().match(inside).hasMatch())
            continue;
        const QRegularExpressionMatch number = versionOnly().match(inside);
        if (!number.hasMatch() || inParentheses)
            return std::nullopt;
        inParentheses = releaseOf(number, 1);
    }
    const qsizetype space = rest.lastIndexOf(u' ');
    if (space >= 0 && isPlatform(QStringView(rest).mid(space + 1)))
        rest.truncate(space);
    else if (isPlatform(rest))
        rest.clear();
    if (rest.startsWith(QLatin1String("Version "), Qt::CaseInsensitive))
        rest.remove(0, 8);
    rest = rest.trimmed();

    const QRegularExpressionMatch m = releaseText().match(rest);
    if (!m.hasMatch())
        return std::nullopt;
    // The number an application writes is its own; a marketing name only
    // stands for one.
    if (m.hasCaptured(2)) {
        const Release number = releaseOf(m, 2);
        // A year alone: "Adobe Photoshop 2022 Macintosh".
        if (!m.hasCaptured(1) && !m.hasCaptured(3) && m.captured(2).size() == 4)
            return ProductNames::releaseNamed(m.captured(2), names);
        return number;
    }
    if (inParentheses)
        return inParentheses;
    if (m.hasCaptured(1))
        return ProductNames::releaseNamed(m.captured(1), names);
    return std::nullopt;
}

QString cut(const QString &text)
{
    return CreatorName::cut(QStringView(text), kLongest);
}

Label adobeLabel(const QString &application, const QString &rest)
{
    Label label;
    const QString lower = application.toLower();
    const bool inDesign = lower == QLatin1String("indesign");
    const bool illustrator = lower == QLatin1String("illustrator");
    const ProductNames::Names &names = inDesign      ? InDesign::productNames()
                                       : illustrator ? Illustrator::productNames()
                                                     : Photoshop::productNames();
    const std::optional<Release> release = restOf(rest, names);
    if (!release)
        return label;
    label.release = *release;
    if (inDesign) {
        label.product = QStringLiteral("InDesign");
        label.text = InDesign::GetNameAndVersion({release->major, release->minor});
    } else if (illustrator) {
        label.product = QStringLiteral("Illustrator");
        label.text = Illustrator::label(*release);
    } else {
        label.product = QStringLiteral("Photoshop");
        label.text = Photoshop::label(*release);
    }
    if (label.text.isEmpty())
        label.product.clear();
    return label;
}

} // namespace

QString cleaned(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            space = !out.isEmpty();
            continue;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        if (space)
            out += QLatin1Char(' ');
        space = false;
        out += c;
    }
    return out;
}

QString cut(QStringView text, qsizetype longest)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate())
            continue;
        if (characters == longest)
            return text.left(i).toString() + QChar(0x2026);
        ++characters;
    }
    return text.toString();
}

Label label(QStringView creator)
{
    const QString text = cleaned(creator);
    const QRegularExpressionMatch adobe = adobeApplication().match(text);
    if (adobe.hasMatch()) {
        Label found = adobeLabel(adobe.captured(1), adobe.captured(2));
        if (!found.text.isEmpty())
            return found;
    }
    return {QString(), Release(), cut(text)};
}

QString shown(QStringView creator)
{
    return label(creator).text;
}

} // namespace CreatorName
