#include "settings/preferences.h"
#include "shell/app.h"
#include "shell/commandline.h"
#include "shell/window1.h"

#include <QTextStream>

int main(int argc, char *argv[])
{
    Preferences::ResetToInitial();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Options options = CommandLine::parse(arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (options.mode) {
    case CommandLine::Options::Mode::Help:
        out << CommandLine::helpText();
        return 0;
    case CommandLine::Options::Mode::Version:
        out << "quorlex " << App::kVersion << '\n';
        return 0;
    case CommandLine::Options::Mode::Error:
        err << "quorlex: " << options.error << "\n" << "Try 'quorlex --help'.\n";
        return 2;
    case CommandLine::Options::Mode::List:
        // Listing needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case CommandLine::Options::Mode::Window:
        break;
    }

    App app(argc, argv);
    app.Event_Opening();

    if (options.mode == CommandLine::Options::Mode::List)
        return CommandLine::runList(options, out, err);

    auto *window = new Window1(app.menuBar());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!options.folder.isEmpty())
        window->openPath(options.folder);
    return app.exec();
}
