#include "shell/commandline.h"

#include "listing/mypopover.h"
#include "platform/listbox.h"
#include "shell/window1.h"

#include <QHash>
#include <QLabel>
#include <QTextStream>

namespace CommandLine {

namespace {

// Options that QApplication takes for itself, and whether each is followed
// by a value.
const QHash<QByteArray, bool> &toolkitOptions()
{
    static const QHash<QByteArray, bool> options = {
        {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
        {"-qmljsdebugger", true}, {"-style", true}, {"-stylesheet", true}, {"-session", true},
        {"-display", true}, {"-geometry", true}, {"-qwindowgeometry", true}, {"-qwindowicon", true},
        {"-qwindowtitle", true}, {"-title", true}, {"-name", true}, {"-dialogs", true}, {"-fontengine", true},
        {"-visual", true}, {"-ncols", true}, {"-im", true}, {"-inputstyle", true}, {"-reverse", false},
        {"-widgetcount", false}, {"-nograb", false}, {"-dograb", false}, {"-sync", false}, {"-cmap", false},
    };
    return options;
}

Options failure(const QString &message)
{
    Options options;
    options.mode = Options::Mode::Error;
    options.error = message;
    return options;
}

} // namespace

QByteArray absolutePath(const QByteArray &path, const QByteArray &workingFolder)
{
    const QByteArray full = path.startsWith('/') ? path : workingFolder + '/' + path;
    QByteArrayList parts;
    for (const QByteArray &part : full.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return '/' + parts.join('/');
}

Options parse(const QByteArrayList &arguments, const QByteArray &workingFolder)
{
    Options options;
    bool list = false;
    bool endOfOptions = false;
    QByteArrayList folders;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &arg = arguments[i];
        if (endOfOptions || !arg.startsWith('-') || arg == "-") {
            folders << arg;
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::Help;
            return options;
        } else if (arg == "--version" || arg == "-v") {
            options.mode = Options::Mode::Version;
            return options;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--expand-all") {
            options.expandAll = true;
        } else if (const auto it = toolkitOptions().constFind(arg); it != toolkitOptions().constEnd()) {
            if (*it)
                ++i;
        } else {
            return failure(QStringLiteral("unknown option: %1").arg(QString::fromLocal8Bit(arg)));
        }
    }
    if (folders.size() > 1)
        return failure(QStringLiteral("only one folder can be given"));
    if (options.expandAll && !list)
        return failure(QStringLiteral("--expand-all needs --list"));
    if (list && folders.isEmpty())
        return failure(QStringLiteral("--list needs a folder"));
    // Made absolute, an empty name would be the working folder.
    if (!folders.isEmpty() && folders.first().isEmpty())
        return failure(QStringLiteral("'': no such file or folder"));
    options.mode = list ? Options::Mode::List : Options::Mode::Window;
    if (!folders.isEmpty())
        options.folder = absolutePath(folders.first(), workingFolder);
    return options;
}

QString helpText()
{
    return QStringLiteral(
        "Usage: quorlex [FOLDER]\n"
        "       quorlex --list [--expand-all] FOLDER\n"
        "\n"
        "Shows a folder as a list of its items with their dates, sizes and kinds.\n"
        "\n"
        "  FOLDER          open the window and list FOLDER, as if it had been dropped\n"
        "  --list          print the list to standard output without opening a window:\n"
        "                  one line per row, fields separated by tabs (depth, name,\n"
        "                  date, size, kind); tabs, line breaks and backslashes in a\n"
        "                  field are written as \\t, \\n, \\r and \\\\, every other\n"
        "                  control character and every byte that is not UTF-8 as\n"
        "                  \\xHH, one per byte (a name's original bytes can be\n"
        "                  recovered)\n"
        "  --expand-all    with --list: open every folder row first, up to 500 rows\n"
        "  -h, --help      show this help\n"
        "  -v, --version   show the version\n"
        "\n"
        "Exit status: 0 when the folder was listed, 2 when it was not (missing,\n"
        "unreadable, too large) or the output could not be written.\n");
}

QStringList listLines(const Window1 &window)
{
    QStringList lines;
    const ListBox *list = window.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row) {
        lines << QString::number(window.rowDepth(row)) + QLatin1Char('\t')
                + escapeField(window.rowItem(row).nativeName()) + QLatin1Char('\t')
                + escapeField(list->cellText(row, Window1::DateColumn)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, Window1::SizeColumn)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, Window1::KindColumn));
    }
    return lines;
}

int runList(const Options &options, QTextStream &out, QTextStream &err)
{
    const FileItem folder(options.folder);
    if (!folder.exists()) {
        err << "quorlex: " << folder.fullPath() << ": no such file or folder\n";
        return 2;
    }
    if (!folder.isFolder() || folder.isPackage()) {
        err << "quorlex: " << folder.fullPath() << ": not a folder that can be listed\n";
        return 2;
    }

    Window1 window;
    window.Event_DropObject({folder});
    if (window.DropedItem.isNull()) {
        const QLabel *notice = window.MyPopover1()->label();
        err << "quorlex: " << folder.fullPath() << ": "
            << (notice ? notice->text() : QStringLiteral("the folder could not be listed")) << '\n';
        window.MyPopover1()->Close();
        return 2;
    }
    if (options.expandAll)
        window._ViewExpandAll_Action();
    window.MyPopover1()->Close();

    for (const QString &line : listLines(window))
        out << line << '\n';
    out.flush();
    return 0;
}

} // namespace CommandLine
