#include "versions/creatorname.h"

#include "versions/illustrator.h"
#include "versions/indesign.h"

#include <QRegularExpression>

namespace CreatorName {

namespace {

// The patterns are one per thread: readers run on a thread pool, and a
// pattern shared between threads would be compiled under their feet.

// "Adobe InDesign 19.0 (Macintosh)", "Adobe Illustrator(R) 24.0", "Adobe
// Photoshop CC 2019 (Windows)": the application, then what follows it up to
// a closing part in parentheses (the platform), if any.
const QRegularExpression &adobeApplication()
{
    thread_local const QRegularExpression re(
        QStringLiteral("^Adobe (InDesign|Illustrator|Photoshop)(?:\\(R\\)|®)?(?: (.*?))?(?: \\([^()]*\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A marketing name without a version number: "CS", "CS6", "CC", "CC 2017",
// "CC 2015.5".
const QRegularExpression &marketingName()
{
    thread_local const QRegularExpression re(QStringLiteral("^(?:CS[0-9]*(?:\\.[0-9]+)?|CC(?: [0-9]{4}(?:\\.[0-9]+)?)?)$"));
    return re;
}

// A version number, after a marketing name or not: "19.0", "CC 22.1",
// "24.0.1".
const QRegularExpression &versionNumber()
{
    thread_local const QRegularExpression re(QStringLiteral("^(?:(?:CS[0-9]*|CC) )?(([0-9]{1,6})\\.([0-9]{1,6})(?:\\.[0-9]+)*)$"));
    return re;
}

QString cut(const QString &text)
{
    return CreatorName::cut(QStringView(text), kLongest);
}

QString adobeName(const QString &application, const QString &rest)
{
    const QString lower = application.toLower();
    const QString product = lower == QLatin1String("indesign")      ? QStringLiteral("InDesign")
                            : lower == QLatin1String("illustrator") ? QStringLiteral("Illustrator")
                                                                    : QStringLiteral("Photoshop");
    if (marketingName().match(rest).hasMatch())
        return product + QLatin1Char(' ') + rest;
    const QRegularExpressionMatch version = versionNumber().match(rest);
    if (!version.hasMatch())
        return {};
    const qint64 major = version.captured(2).toLongLong();
    const qint64 minor = version.captured(3).toLongLong();
    if (product == QLatin1String("InDesign"))
        return InDesign::GetNameAndVersion({major, minor});
    if (product == QLatin1String("Illustrator")) {
        const QString name = Illustrator::GetAppName(version.captured(1));
        return name.isEmpty() ? QString() : product + QLatin1Char(' ') + name;
    }
    return photoshop(major, minor);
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

QString photoshop(qint64 major, qint64 minor)
{
    static const char *const kNamed[] = {"CS", "CS2", "CS3", "CS4", "CS5", "CS6", "CC",
                                         "CC 2014", "CC 2015", "CC 2015.5", "CC 2017", "CC 2018", "CC 2019"};
    if (major < 1)
        return {};
    const QString number = QString::number(major) + QLatin1Char('.') + QString::number(minor);
    if (major < 8)
        return QStringLiteral("Photoshop ") + number;
    const QString name = major <= 20 ? QLatin1String(kNamed[major - 8]) : QString::number(1999 + major);
    return QStringLiteral("Photoshop ") + name + QStringLiteral(" (") + number + QLatin1Char(')');
}

QString shown(QStringView creator)
{
    const QString text = cleaned(creator);
    const QRegularExpressionMatch adobe = adobeApplication().match(text);
    if (adobe.hasMatch()) {
        const QString name = adobeName(adobe.captured(1), adobe.captured(2));
        if (!name.isEmpty())
            return name;
    }
    return cut(text);
}

} // namespace CreatorName
