// The settings the program keeps, as values, and their way into and out of
// the settings store. A settings file is edited by hand too, so every key is
// read as leniently as its type allows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PrefsClass;

struct SettingsValues {
    static constexpr const char *kDefaultColumnWidths = "*,134,70,210,0,0";
    // How many folders File > Open Recent keeps.
    static constexpr qsizetype kRecentFoldersLimit = 10;

    // Left, top, width and height of the window.
    QList<qint64> windowLTWH;
    QString columnWidths = QString::fromLatin1(kDefaultColumnWidths);
    bool isDisplayVerId = false;
    bool isDisplayVerAi = false;
    qint64 timeOutSecAi = 1;
    // Shown unless switched off: a settings file from before the switch
    // existed has no key for it.
    bool isDisplayCreators = true;
    // The paths of the folders listed last, newest first.
    QStringList recentFolders;
    // View › Show Hidden Files: dot-files and the names in `.hidden` listed.
    bool showHiddenFiles = false;

    static QList<qint64> defaultWindowLTWH();
    // What a first start, or a store that cannot be read, begins with.
    static SettingsValues firstStart();

    // Takes each key the store has; a key it lacks leaves the value as it
    // was, except the window's frame, which then gets the first start's.
    // A value that cannot be read as its type gets the first start's too.
    void readFrom(const PrefsClass &store);
    void writeTo(PrefsClass &store) const;
};
