#include "shell/app.h"

#include "widgets/dialogs.h"
#include "shell/preferences.h"
#include "text/localized.h"
#include "text/texts.h"
#include "shell/windowchangelog.h"
#include "shell/windowex.h"

#include <QLibraryInfo>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quorlex"));
    setApplicationDisplayName(QStringLiteral("Quorlex"));
    setApplicationVersion(QString::fromLatin1(kVersion));
    setOrganizationName(QStringLiteral("Quorlex"));
    // Lets the session match the window to the installed desktop entry (its
    // name and icon in the dock or task bar, especially under Wayland).
    setDesktopFileName(QStringLiteral(QUORLEX_APP_ID));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icons/quorlex.svg")));
    // The program's own texts come from its embedded table (Texts); what Qt
    // draws itself speaks the user's language through the translation the
    // distribution ships beside Qt.
    Texts::installToolkitTranslation(Texts::interfaceLocale(),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    m_menuBar = new MainMenuBar;
    connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Closing);
    m_menuBar->addApplicationHandler(QStringLiteral("AppAbout"), [this] { return _AppAbout_Action(); });
    m_menuBar->addApplicationHandler(QStringLiteral("HelpChangeLog"), [this] { return _HelpChangeLog_Action(); });
}

App::~App()
{
    delete m_menuBar;
}

MenuItem *App::AppAbout() const
{
    return m_menuBar ? m_menuBar->item(QStringLiteral("AppAbout")) : nullptr;
}

MenuItem *App::WindowMenu() const
{
    return m_menuBar ? m_menuBar->item(QStringLiteral("WindowMenu")) : nullptr;
}

void App::Event_Opening()
{
    setQuitOnLastWindowClosed(true);
    WindowEx::DisableAutoTabbing();
    WindowEx::AddWindowsMenu(WindowMenu());
    localizeAboutMenu();
    Preferences::Read();
    if (!Preferences::Prefs)
        Preferences::SetDefault();
}

void App::Event_Closing()
{
    m_settingsSaved = Preferences::Save();
}

int App::run()
{
    m_settingsSaved = true;
    const int status = exec();
    // The settings are saved as the loop ends, when exec() has its status
    // already.
    return status == 0 && !m_settingsSaved ? 1 : status;
}

QString App::aboutText(const QString &name, const QString &language)
{
    if (LocalizedMenu::kLang(language).compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0)
        return name + QStringLiteral(" について");
    return QStringLiteral("About ") + name;
}

void App::localizeAboutMenu()
{
    if (MenuItem *about = AppAbout())
        about->setText(aboutText(applicationDisplayName(), QString()));
}

QString App::aboutBoxText()
{
    return QStringLiteral("<h3>Quorlex</h3><p>Version %1</p><p>Copyright © 2026 The Quorlex developers. "
                          "All rights reserved.</p>")
        .arg(QString::fromLatin1(kVersion));
}

bool App::_AppAbout_Action()
{
    Dialogs::current().about(QStringLiteral("Quorlex"), aboutBoxText());
    return true;
}

bool App::_HelpChangeLog_Action()
{
    WindowChangeLog *window = WindowChangeLog::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void App::prepareToolkit()
{
    // The web view of the change-log window shares its drawing context with
    // the windows; Qt can arrange that only before the application exists.
    // The engine itself is loaded later, when that window first opens.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
