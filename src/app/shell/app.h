// The application object: its version, its two menu commands (About and
// Change Log), and what it does when it opens and when it closes.
#pragma once

#include "shell/mainmenubar.h"

#include <QApplication>
#include <QPointer>

class MenuItem;

class App : public QApplication
{
    Q_OBJECT
public:
    static constexpr const char *kVersion = "2.8.0";

    // Settings that must be made before the application object exists.
    static void prepareToolkit();

    App(int &argc, char **argv);
    ~App() override;

    // The menu bar that the main window installs as its own.
    MainMenuBar *menuBar() const { return m_menuBar; }
    MenuItem *AppAbout() const;
    MenuItem *WindowMenu() const;

    void Event_Opening();
    void Event_Closing();
    // Runs the event loop; the status is not 0 when the settings could not
    // be saved as the program quit.
    int run();
    bool _AppAbout_Action();
    bool _HelpChangeLog_Action();
    void localizeAboutMenu();

    // "About Quorlex", or "Quorlex について" when the interface is Japanese.
    static QString aboutText(const QString &name, const QString &language);
    static QString aboutBoxText();

private:
    QPointer<MainMenuBar> m_menuBar;
    bool m_settingsSaved = true;
};
