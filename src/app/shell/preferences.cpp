#include "shell/preferences.h"

#include "widgets/dialogs.h"
#include "environment/keyboard.h"
#include "settings/prefsclass.h"
#include "shell/general.h"
#include "text/texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

namespace Preferences {

std::unique_ptr<PrefsClass> Prefs;

QList<qint64> pWindowLTWH;
QString pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
bool pIsDisplayVerId = false;
bool pIsDisplayVerAi = false;
qint64 pTimeOutSecAi = 1;

namespace {

const QList<qint64> kDefaultWindowLTWH = {10, 60, 600, 400};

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

// A key the store has is read into `variable`; one that cannot be read as the
// variable's type leaves the default of `SetDefault` for this run.
template<typename T, typename Convert>
void readKey(const char *key, T &variable, const T &fallback, Convert convert)
{
    const QString name = QString::fromLatin1(key);
    if (!Prefs->Has(name))
        return;
    const std::optional<T> value = convert(Prefs->Get(name));
    variable = value ? *value : fallback;
}

} // namespace

void ResetToInitial()
{
    Prefs.reset();
    pWindowLTWH.clear();
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = false;
    pIsDisplayVerAi = false;
    pTimeOutSecAi = 1;
}

void SetDefault()
{
    pWindowLTWH = kDefaultWindowLTWH;
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = true;
    pIsDisplayVerAi = true;
    pTimeOutSecAi = 1;
}

void Initialize(const QString &appName)
{
    Prefs = std::make_unique<PrefsClass>(appName);
}

void Read()
{
    // The folder is named after the application rather than its executable
    // file, whose name on Linux is written in lower case.
    Initialize(QCoreApplication::applicationName());
    if (!Prefs)
        return;

    const Qt::KeyboardModifiers reset = Qt::ControlModifier | Qt::AltModifier;
    if ((Keyboard::current().modifiers() & reset) == reset) {
        Prefs->RemoveFolder();
        // What is left may still hold the settings the user meant to be rid
        // of, so the user hears of it; the program goes on with defaults.
        if (Prefs->folder().exists())
            Dialogs::current().alert(Could_not_reset_settings(), Prefs->folder().fullPath());
        SetDefault();
    }

    if (!Prefs->Load()) {
        SetDefault();
        return;
    }

    if (Prefs->Has(QStringLiteral("WindowLTWH"))) {
        const QJsonValue value = Prefs->Get(QStringLiteral("WindowLTWH"));
        pWindowLTWH = value.isArray() || value.isObject() ? Prefs->GetArrayInteger(QStringLiteral("WindowLTWH"))
                                                          : kDefaultWindowLTWH;
    } else {
        pWindowLTWH = kDefaultWindowLTWH;
    }
    readKey("ColumnWidths", pColumnWidths, QString::fromLatin1(kDefaultColumnWidths), toText);
    readKey("IsDisplayVerId", pIsDisplayVerId, true, toBoolean);
    readKey("IsDisplayVerAi", pIsDisplayVerAi, true, toBoolean);
    readKey("TimeOutSecAi", pTimeOutSecAi, qint64(1), toInteger);
}

bool Save()
{
    if (!Prefs)
        return true;
    QJsonArray ltwh;
    for (const qint64 value : std::as_const(pWindowLTWH))
        ltwh.append(value);
    Prefs->Set(QStringLiteral("WindowLTWH"), ltwh);
    Prefs->Set(QStringLiteral("ColumnWidths"), pColumnWidths);
    Prefs->Set(QStringLiteral("IsDisplayVerId"), pIsDisplayVerId);
    Prefs->Set(QStringLiteral("IsDisplayVerAi"), pIsDisplayVerAi);
    Prefs->Set(QStringLiteral("TimeOutSecAi"), pTimeOutSecAi);
    if (Prefs->Save())
        return true;
    ShowAlertQuit(Could_not_save_settings(), QString());
    return false;
}

void ShowAlertQuit(const QString &message, const QString &explanation)
{
    General::BringFrontmostMe();
    Dialogs::current().alert(message, explanation);
    QCoreApplication::quit();
}

QString Could_not_save_settings(const QString &language)
{
    return Texts::lookup("Preferences", "Could_not_save_settings",
                         QT_TRANSLATE_NOOP("Preferences", "Could not save settings."),
                         language);
}

QString Could_not_reset_settings(const QString &language)
{
    return Texts::lookup("Preferences", "Could_not_reset_settings",
                         QT_TRANSLATE_NOOP("Preferences", "Could not reset settings."), language);
}

} // namespace Preferences
