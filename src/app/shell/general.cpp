// Queries and requests to the operating system: bringing the application to
// the front, and its version as one comparable number.
#include "shell/general.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QSysInfo>
#include <QWidget>

#include <algorithm>

namespace General {

namespace {

// Keeps a part short enough that three of them joined still fit in 64 bits.
constexpr qint64 kPartCeiling = 99999;

// The number a version part begins with, 0 when it begins with none.
qint64 leadingNumber(const QString &part)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    qint64 value = 0;
    for (; i < part.size(); ++i) {
        const char16_t c = part.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = std::min(value * 10 + (c - u'0'), kPartCeiling);
    }
    return value;
}

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

} // namespace

void BringFrontmostMe()
{
    QWidget *window = frontWindow();
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

qint64 GetSystemVersionInt()
{
    // The system's own version query; on macOS it answers what
    // "sw_vers -productVersion" prints.
    return ParseSystemVersion(QSysInfo::productVersion());
}

qint64 ParseSystemVersion(const QString &versionText)
{
    QStringList parts = versionText.trimmed().split(QLatin1Char('.'));
    if (parts.size() == 1)
        parts.append(QStringLiteral("0"));
    if (parts.size() == 2)
        parts.append(QStringLiteral("0"));
    parts.resize(3);

    // Each part is written with at least two digits and the three are read
    // as one number, so 10.9 and 10.15 compare as 100900 < 101500.
    QString joined;
    for (const QString &part : std::as_const(parts))
        joined += QStringLiteral("%1").arg(leadingNumber(part), 2, 10, QLatin1Char('0'));
    return joined.toLongLong();
}

} // namespace General
