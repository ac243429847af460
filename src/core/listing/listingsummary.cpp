/*
 * Builds the status texts of a listing in the given language: the count of items and open folders,
 * a selection's name or count with its files' total size, and, for a folder with too many items, a
 * command that lists it, its path quoted for a shell.
 */
#include "listing/listingsummary.h"

#include "listing/itemattributes.h"
#include "text/localized.h"

#include <QRegularExpression>

namespace ListingSummary {

QString countsText(qint64 items, qint64 openFolders, const QString &language)
{
    const QString rows = items == 1 ? LocalizedStatus::kOneItem(language)
                                    : LocalizedStatus::kItems(language).arg(items);
    // Zero or a negative count of open folders leaves only the item count.
    if (openFolders <= 0)
        return rows;
    const QString open = openFolders == 1 ? LocalizedStatus::kOneFolderOpen(language)
                                          : LocalizedStatus::kFoldersOpen(language).arg(openFolders);
    return LocalizedStatus::kJoin(language).arg(rows, open);
}

QString selectionText(const QList<SelectedRow> &rows, const QString &language)
{
    if (rows.isEmpty())
        return {};
    double bytes = 0;
    bool anyFile = false;
    // Folders add no bytes; a selection of folders alone shows "--".
    for (const SelectedRow &row : rows) {
        if (row.isFolder)
            continue;
        anyFile = true;
        bytes += double(row.length);
    }
    // As the Size column writes sizes, and as it writes a folder's.
    const QString size = anyFile ? ItemAttributes::sizeString(bytes, 1) : QStringLiteral("--");
    if (rows.size() == 1)
        return LocalizedStatus::kSelectedOne(language).arg(rows.first().name, size);
    return LocalizedStatus::kSelectedMany(language).arg(QString::number(rows.size()), size);
}

QString tooManyItemsText(const QString &folderName, const QString &folderPath, const QString &language)
{
    const QString command = QStringLiteral("quorlex --list --all ") + shellQuoted(folderPath);
    return LocalizedStatus::kNotListedTooMany(language).arg(folderName, command);
}

QString shellQuoted(const QString &text)
{
    // An empty text fails this match and comes back as ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./,:+=@%-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString quoted = text;
    // Each apostrophe closes the quotes, is escaped, and reopens them: it's gives 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace ListingSummary
