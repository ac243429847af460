/*
 * Holds the application's settings as namespace variables and moves them to and from a PrefsClass
 * store through SettingsValues: values() packs the variables into one value and assign() unpacks
 * one back into them. Read() makes the store, may wipe the settings folder first, then lays what
 * the file holds over the current variables. Save() packs the variables, writes them and, on
 * failure, alerts and quits. Save() writes only once Initialize() or Read() has made the store.
 */
#include "shell/preferences.h"

#include "widgets/dialogs.h"
#include "environment/keyboard.h"
#include "settings/prefsclass.h"
#include "settings/settingsvalues.h"
#include "shell/general.h"
#include "text/texts.h"

#include <QCoreApplication>
#include <QtGlobal>


namespace Preferences {

// Owned here: ResetToInitial() empties it and each Initialize() replaces it.
std::unique_ptr<PrefsClass> Prefs;

QList<qint64> pWindowLTWH;
QString pColumnWidths = QString::fromLatin1(SettingsValues::kDefaultColumnWidths);
bool pIsDisplayVerId = false;
bool pIsDisplayVerAi = false;
qint64 pTimeOutSecAi = 1;
bool pIsDisplayCreators = SettingsValues().isDisplayCreators;
QStringList pRecentFolders;
bool pShowHiddenFiles = false;

SettingsValues values()
{
    return {pWindowLTWH, pColumnWidths, pIsDisplayVerId, pIsDisplayVerAi, pTimeOutSecAi, pIsDisplayCreators,
            pRecentFolders, pShowHiddenFiles};
}

namespace {

void assign(const SettingsValues &values)
{
    pWindowLTWH = values.windowLTWH;
    pColumnWidths = values.columnWidths;
    pIsDisplayVerId = values.isDisplayVerId;
    pIsDisplayVerAi = values.isDisplayVerAi;
    pTimeOutSecAi = values.timeOutSecAi;
    pIsDisplayCreators = values.isDisplayCreators;
    pRecentFolders = values.recentFolders;
    pShowHiddenFiles = values.showHiddenFiles;
}

} // namespace

void ResetToInitial()
{
    Prefs.reset();
    assign(SettingsValues());
}

void SetDefault()
{
    assign(SettingsValues::firstStart());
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

    // Both modifiers must be down: the mask keeps only these two bits, and comparing with the pair
    // rejects Ctrl or Alt alone.
    const Qt::KeyboardModifiers reset = Qt::ControlModifier | Qt::AltModifier;
    if ((Keyboard::current().modifiers() & reset) == reset) {
        Prefs->RemoveFolder();
        // What is left may still hold the settings the user meant to be rid
        // of, so the user hears of it; the program goes on with defaults.
        if (Prefs->folder().exists())
            Dialogs::current().alert(Could_not_reset_settings(), Prefs->folder().fullPath());
        // The variables get the first-start values at once, so anything Load() still finds is laid
        // over those rather than over the previous values.
        SetDefault();
    }

    if (!Prefs->Load()) {
        SetDefault();
        return;
    }

    // The read starts from the current variables, so whatever readFrom leaves untouched keeps its
    // present value.
    SettingsValues read = values();
    read.readFrom(*Prefs);
    assign(read);
}

bool Save()
{
    // With no store there is nothing to write, and this counts as success.
    if (!Prefs)
        return true;
    values().writeTo(*Prefs);
    if (Prefs->Save())
        return true;
    // False is still returned, because quitting only ends the event loop and the caller goes on
    // running after this call.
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
    // QT_TRANSLATE_NOOP only marks the English text for extraction; Texts::lookup receives the
    // context, the key, that text and the language.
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
