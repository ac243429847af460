// The application's settings variables, read and written directly by the
// window and the version switches, and their way to and from the settings
// file: read once at start-up, saved once at quitting.
#pragma once

#include "settings/removeentirefolder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class PrefsClass;
struct SettingsValues;

namespace Preferences {

// The store; empty until Initialize (or Read) has made it.
extern std::unique_ptr<PrefsClass> Prefs;

extern QList<qint64> pWindowLTWH;
extern QString pColumnWidths;
extern bool pIsDisplayVerId;
extern bool pIsDisplayVerAi;
extern qint64 pTimeOutSecAi;
extern bool pIsDisplayCreators;
// File > Open Recent: the paths of the folders listed last, newest first.
extern QStringList pRecentFolders;
extern bool pShowHiddenFiles;

// The variables as one value, for code that reads the settings.
SettingsValues values();

// Back to the values the variables hold before any settings are read, with
// no store.
void ResetToInitial();
void SetDefault();

void Initialize(const QString &appName);
// Makes the store and reads the settings file into the variables; with Ctrl
// and Alt held (Command and Option on macOS) it deletes the settings folder
// first, and tells the user when some of it stays. A missing or unreadable
// file gives the defaults, silently.
void Read();
// Writes the variables to the settings file; when that fails, tells the
// user and quits, and returns false.
bool Save();
void ShowAlertQuit(const QString &message, const QString &explanation);

QString Could_not_save_settings(const QString &language = {});
QString Could_not_reset_settings(const QString &language = {});

} // namespace Preferences
