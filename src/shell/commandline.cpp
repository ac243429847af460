#include "shell/commandline.h"

#include "listing/mypopover.h"
#include "platform/listbox.h"
#include "shell/window1.h"

#include <QLabel>
#include <QTextStream>

namespace CommandLine {

Options parse(const QStringList &arguments)
{
    Options options;
    bool list = false;
    bool endOfOptions = false;
    QStringList folders;
    for (const QString &arg : arguments.mid(1)) {
        if (!endOfOptions && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            if (arg == QLatin1String("--")) {
                endOfOptions = true;
            } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
                options.mode = Options::Mode::Help;
                return options;
            } else if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
                options.mode = Options::Mode::Version;
                return options;
            } else if (arg == QLatin1String("--list")) {
                list = true;
            } else if (arg == QLatin1String("--expand-all")) {
                options.expandAll = true;
            } else {
                options.mode = Options::Mode::Error;
                options.error = QStringLiteral("unknown option: %1").arg(arg);
                return options;
            }
            continue;
        }
        folders << arg;
    }
    if (folders.size() > 1) {
        options.mode = Options::Mode::Error;
        options.error = QStringLiteral("only one folder can be given");
        return options;
    }
    if (options.expandAll && !list) {
        options.mode = Options::Mode::Error;
        options.error = QStringLiteral("--expand-all needs --list");
        return options;
    }
    if (list && folders.isEmpty()) {
        options.mode = Options::Mode::Error;
        options.error = QStringLiteral("--list needs a folder");
        return options;
    }
    options.mode = list ? Options::Mode::List : Options::Mode::Window;
    options.folder = folders.value(0);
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
        "                  field are written as \\t, \\n, \\r and \\\\\n"
        "  --expand-all    with --list: open every folder row first, up to 500 rows\n"
        "  -h, --help      show this help\n"
        "  -v, --version   show the version\n"
        "\n"
        "Exit status: 0 when the folder was listed, 2 when it was not.\n");
}

QString escapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QStringList listLines(const Window1 &window)
{
    QStringList lines;
    const ListBox *list = window.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row) {
        lines << QString::number(window.rowDepth(row)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, 0)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, 1)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, 2)) + QLatin1Char('\t')
                + escapeField(list->cellText(row, 3));
    }
    return lines;
}

int runList(const Options &options, QTextStream &out, QTextStream &err)
{
    const FileItem folder = FileItem::fromPath(options.folder);
    if (!folder.exists()) {
        err << "quorlex: " << options.folder << ": no such file or folder\n";
        return 2;
    }
    if (!folder.isFolder() || folder.isPackage()) {
        err << "quorlex: " << options.folder << ": not a folder that can be listed\n";
        return 2;
    }

    Window1 window;
    window.openPath(options.folder);
    if (window.DropedItem.isNull()) {
        const QLabel *notice = window.MyPopover1()->label();
        err << "quorlex: " << (notice ? notice->text() : QStringLiteral("the folder could not be listed")) << '\n';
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
