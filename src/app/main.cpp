#include "shell/preferences.h"
#include "shell/app.h"
#include "commandline/commandline.h"
#include "listing/kindlanes.h"
#include "text/localized.h"
#include "window/window1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Raw bytes, so that a folder whose name is not UTF-8 still resolves.
QByteArray workingFolder()
{
    char *path = ::getcwd(nullptr, 0);
    const QByteArray result = path ? QByteArray(path) : QByteArray("/");
    std::free(path);
    return result;
}

// The toolkit's chatter (about a missing desktop session and the like)
// would only confuse a script reading standard error.
void onlyCriticalMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    Preferences::ResetToInitial();

    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    const CommandLine::Options options = CommandLine::parse(arguments, workingFolder());

    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (options.mode) {
    case CommandLine::Options::Mode::Help:
        out << CommandLine::helpText();
        return CommandLine::finishOutput(out, err, 0);
    case CommandLine::Options::Mode::Version:
        out << "quorlex " << App::kVersion << '\n';
        return CommandLine::finishOutput(out, err, 0);
    case CommandLine::Options::Mode::Error:
        err << "quorlex: " << options.error << '\n' << LocalizedCommandLine::kTryHelp() << '\n';
        return 2;
    case CommandLine::Options::Mode::List:
    case CommandLine::Options::Mode::Summary: {
        // Listing needs neither a display nor widgets, and standard error is
        // for the program's own messages.
        qInstallMessageHandler(onlyCriticalMessages);
        QCoreApplication core(argc, argv);
        CommandLine::Options listing = options;
        listing.progress = ::isatty(STDERR_FILENO) == 1;
        return CommandLine::finishOutput(out, err, CommandLine::runList(listing, out, err));
    }
    case CommandLine::Options::Mode::Pdf:
    case CommandLine::Options::Mode::Print: {
        // Fonts and painting need the GUI side of Qt, but no display and
        // no widgets: the pages are composed from the listing core.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(onlyCriticalMessages);
        QGuiApplication gui(argc, argv);
        // Pages for a script, like a listing, leave the settings file
        // alone: they neither read the window's last state nor write one.
        return options.mode == CommandLine::Options::Mode::Print ? CommandLine::runPrint(options, err)
                                                                 : CommandLine::runPdf(options, err);
    }
    case CommandLine::Options::Mode::Window:
        break;
    }

    App::prepareToolkit();
    int status = 0;
    {
        App app(argc, argv);
        app.Event_Opening();

        auto *window = new Window1(app.menuBar());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        if (!options.folder.isEmpty())
            window->openItem(FileItem(options.folder));
        status = app.run();
    }
    // A document still being read (a stuck one runs to its time limit) is
    // of no use any more and is not waited for; and what it reads with, the
    // libraries' and our own statics, must not be torn down under it.
    if (KindLanes::sharedBusy()) {
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    return status;
}
