#include "settings/settingsvalues.h"

#include "settings/prefsclass.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Conversions of a hand-editable value to a variable's type; nullopt when the
// value has no sensible reading as that type.
std::optional<bool> toBoolean(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<qint64> toInteger(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        // Integers are kept exactly; 10^18 would not survive a double.
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        if (exact != std::numeric_limits<qint64>::min())
            return exact;
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (std::isnan(number))
        return std::nullopt;
    if (number >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (number < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(number));
}

std::optional<QString> toText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        if (exact != std::numeric_limits<qint64>::min())
            return QString::number(exact);
        return QString::number(value.toDouble());
    }
    return std::nullopt;
}

// The paths of a JSON array, newest first as stored. Whatever is not a path
// (an empty text, a number) is passed over, a path already taken is not
// taken again, and the list stops at its limit.
std::optional<QStringList> toPaths(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList paths;
    for (const QJsonValue &entry : value.toArray()) {
        const QString path = entry.toString();
        if (path.isEmpty() || paths.contains(path))
            continue;
        paths << path;
        if (paths.size() == SettingsValues::kRecentFoldersLimit)
            break;
    }
    return paths;
}

// A key the store has is read into `variable`; one that cannot be read as the
// variable's type gets the first start's value for this run.
template<typename T, typename Convert>
void readKey(const PrefsClass &store, const char *key, T &variable, const T &fallback, Convert convert)
{
    const QString name = QString::fromLatin1(key);
    if (!store.Has(name))
        return;
    const std::optional<T> value = convert(store.Get(name));
    variable = value ? *value : fallback;
}

} // namespace

QList<qint64> SettingsValues::defaultWindowLTWH()
{
    return {10, 60, 600, 400};
}

SettingsValues SettingsValues::firstStart()
{
    return {defaultWindowLTWH(), QString::fromLatin1(kDefaultColumnWidths), true, true, 1, true, {}, false};
}

void SettingsValues::readFrom(const PrefsClass &store)
{
    const SettingsValues first = firstStart();
    if (store.Has(QStringLiteral("WindowLTWH"))) {
        const QJsonValue value = store.Get(QStringLiteral("WindowLTWH"));
        windowLTWH = value.isArray() || value.isObject() ? store.GetArrayInteger(QStringLiteral("WindowLTWH"))
                                                         : first.windowLTWH;
    } else {
        windowLTWH = first.windowLTWH;
    }
    readKey(store, "ColumnWidths", columnWidths, first.columnWidths, toText);
    readKey(store, "IsDisplayVerId", isDisplayVerId, first.isDisplayVerId, toBoolean);
    readKey(store, "IsDisplayVerAi", isDisplayVerAi, first.isDisplayVerAi, toBoolean);
    readKey(store, "TimeOutSecAi", timeOutSecAi, first.timeOutSecAi, toInteger);
    readKey(store, "IsDisplayCreators", isDisplayCreators, first.isDisplayCreators, toBoolean);
    readKey(store, "RecentFolders", recentFolders, first.recentFolders, toPaths);
    readKey(store, "ShowHiddenFiles", showHiddenFiles, first.showHiddenFiles, toBoolean);
}

void SettingsValues::writeTo(PrefsClass &store) const
{
    QJsonArray ltwh;
    for (const qint64 value : windowLTWH)
        ltwh.append(value);
    store.Set(QStringLiteral("WindowLTWH"), ltwh);
    store.Set(QStringLiteral("ColumnWidths"), columnWidths);
    store.Set(QStringLiteral("IsDisplayVerId"), isDisplayVerId);
    store.Set(QStringLiteral("IsDisplayVerAi"), isDisplayVerAi);
    store.Set(QStringLiteral("TimeOutSecAi"), timeOutSecAi);
    store.Set(QStringLiteral("IsDisplayCreators"), isDisplayCreators);
    store.Set(QStringLiteral("RecentFolders"), QJsonArray::fromStringList(recentFolders));
    store.Set(QStringLiteral("ShowHiddenFiles"), showHiddenFiles);
}
