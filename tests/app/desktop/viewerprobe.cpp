// Placed beside an installed program, tells which web-engine plug-in the
// program would load from there, and whether the engine's sandbox could run:
//
//   plugin: FILE       (empty when none loads)
//   sandbox: REASON    (empty when it can run)
//
// It opens no window and ends at once.
#include "desktop/htmlviewers.h"
#include "desktop/htmlviewersandbox.h"
#include "shell/app.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's library wants the application set up as the program sets it up.
    App::prepareToolkit();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << "plugin: " << HtmlViewers::enginePlugin() << '\n'
        << "sandbox: " << HtmlViewerSandbox::unavailableBecause(HtmlViewerSandbox::current()) << '\n';
    return 0;
}
