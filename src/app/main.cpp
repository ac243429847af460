#include "settings/preferences.h"
#include "shell/app.h"
#include "shell/commandline.h"
#include "shell/localized.h"
#include "shell/window1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The PDF writer takes and frees a buffer of megabytes for every page. Kept
// in the heap instead of going back to the system, the same memory serves
// every page, and the system is not asked to hand out fresh pages each time.
void keepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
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
        Preferences::SetDefault();
        CommandLine::Options listing = options;
        listing.progress = ::isatty(STDERR_FILENO) == 1;
        return CommandLine::finishOutput(out, err, CommandLine::runList(listing, out, err));
    }
    case CommandLine::Options::Mode::Pdf: {
        // Fonts and painting need the GUI side of Qt, but no display and
        // no widgets: the pages are composed from the listing core.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(onlyCriticalMessages);
        keepFreedMemory();
        QGuiApplication gui(argc, argv);
        // Pages for a script, like a listing, leave the settings file
        // alone: they neither read the window's last state nor write one.
        const int code = CommandLine::runPdf(options, err);
        // The file is in place or was never made, and nothing else is
        // left to save: tearing down the fonts, the plugins and the
        // application would take longer than a small job takes to print.
        err.flush();
        std::fflush(nullptr);
        ::_exit(code);
    }
    case CommandLine::Options::Mode::Window:
        break;
    }

    App::prepareToolkit();
    App app(argc, argv);
    app.Event_Opening();

    auto *window = new Window1(app.menuBar());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!options.folder.isEmpty())
        window->openItem(FileItem(options.folder));
    return app.run();
}
