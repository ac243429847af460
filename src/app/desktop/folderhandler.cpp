/*
 * Finds the desktop entries that open folders and launches the first one that starts. handlers()
 * puts the default from xdg-mime first, then each entry that gio mime lists, each only once, with
 * this program's own removed. open() walks that list, skips ids with no entry file, and stops at
 * the first gio launch that exits with 0.
 */
#include "desktop/folderhandler.h"

#include <QStandardPaths>

namespace {
const QString kFolderType = QStringLiteral("inode/directory");
} // namespace

FolderHandler::FolderHandler(ProcessRunner &runner, const QString &ownDesktopId)
    : m_runner(runner)
    , m_ownDesktopId(ownDesktopId)
{
}

QStringList FolderHandler::desktopIdsIn(const QByteArray &gioMimeOutput)
{
    QStringList ids;
    for (const QByteArray &line : gioMimeOutput.split('\n')) {
        if (!line.startsWith('\t') && !line.startsWith(' '))
            continue;
        const QString id = QString::fromUtf8(line.trimmed());
        if (id.endsWith(QLatin1String(".desktop")) && !ids.contains(id))
            ids << id;
    }
    return ids;
}

QStringList FolderHandler::handlers() const
{
    QStringList ids;
    const ProcessRunner::Result query =
        m_runner.run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), kFolderType});
    if (query.exitCode == 0) {
        // Only the first line of the answer is read, and an empty answer adds no default.
        const QString id = QString::fromUtf8(query.output.split('\n').value(0).trimmed());
        if (!id.isEmpty())
            ids << id;
    }
    const ProcessRunner::Result registered = m_runner.run(QStringLiteral("gio"), {QStringLiteral("mime"), kFolderType});
    if (registered.exitCode == 0) {
        for (const QString &id : desktopIdsIn(registered.output)) {
            if (!ids.contains(id))
                ids << id;
        }
    }
    // Removed after merging, so this program is left out whether it is the default or only
    // registered.
    ids.removeAll(m_ownDesktopId);
    return ids;
}

bool FolderHandler::open(const QString &folderPath) const
{
    for (const QString &id : handlers()) {
        const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        if (entry.isEmpty())
            continue;
        // gio starts the entry as the desktop would, with its own rules for
        // the arguments of its command.
        if (m_runner.run(QStringLiteral("gio"), {QStringLiteral("launch"), entry, folderPath}).exitCode == 0)
            return true;
    }
    return false;
}
