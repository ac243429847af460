// What the strip below the list says of the listing, as a file manager's
// status bar does: how many rows are listed and open, what the selection
// holds, and why a dropped folder was not listed.
#pragma once

#include <QList>
#include <QString>

namespace ListingSummary {

// "12 items, 3 folders open"; the folders part only when some are open.
QString countsText(qint64 items, qint64 openFolders, const QString &language = {});

struct SelectedRow {
    QString name;
    bool isFolder = false;
    quint64 length = 0;
};
// "“report.pdf” selected, 1.2 MB", or "3 items selected, 4.5 MB": the size
// of the files among them, as the Size column writes it ("--" when they are
// all folders, whose size is not told). Empty for no selection.
QString selectionText(const QList<SelectedRow> &rows, const QString &language = {});

// Why `folderName` was not listed, and the command that lists it anyway.
QString tooManyItemsText(const QString &folderName, const QString &folderPath, const QString &language = {});

// `text` as one word of a POSIX shell command line.
QString shellQuoted(const QString &text);

} // namespace ListingSummary
