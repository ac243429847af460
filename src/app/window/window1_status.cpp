// The strip below the list, kept as a file manager keeps its status bar: the
// rows listed, the folder rows open and the selection, whenever any of them
// changes.
#include "listing/listingsummary.h"
#include "models/listingmodel.h"
#include "text/localized.h"
#include "widgets/listbox.h"
#include "widgets/statusstrip.h"
#include "window/window1.h"

#include <QItemSelectionModel>

void Window1::startStatus()
{
    // Sorting moves rows without changing what the strip says, so only
    // rows coming and going, rows opening and closing, a changed row and the
    // selection count.
    connect(m_listing, &QAbstractItemModel::modelReset, this, &Window1::updateStatus);
    connect(m_listing, &QAbstractItemModel::rowsInserted, this, &Window1::updateStatus);
    connect(m_listing, &QAbstractItemModel::rowsRemoved, this, &Window1::updateStatus);
    connect(m_listing, &QAbstractItemModel::dataChanged, this, &Window1::updateStatus);
    connect(m_listBox, &ListBox::rowExpanded, this, &Window1::updateStatus);
    connect(m_listBox, &ListBox::rowCollapsed, this, &Window1::updateStatus);
    connect(m_listBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Window1::updateStatus);
    updateStatus();
}

QLabel *Window1::kindsSign() const
{
    return m_statusStrip->kindsSign();
}

QLabel *Window1::watchSign() const
{
    return m_statusStrip->watchSign();
}

void Window1::updateStatus()
{
    if (!m_listing->tree().root()) {
        // Nothing listed, or the listed folder has gone.
        m_statusStrip->setSummary(QString());
        return;
    }
    qint64 open = 0;
    for (int row = 0; row < m_listBox->rowCount(); ++row)
        open += m_listBox->isRowExpanded(row) ? 1 : 0;
    QList<ListingSummary::SelectedRow> selected;
    for (const QModelIndex &index : m_listBox->selectionModel()->selectedRows()) {
        const int row = m_listBox->shownRowOf(index);
        selected.append({m_listBox->cellText(row, ListingModel::NameColumn), rowIsFolder(row),
                         m_listBox->cellTag(row, ListingModel::SizeColumn).toULongLong()});
    }
    const QString counts = ListingSummary::countsText(m_listBox->rowCount(), open);
    const QString selection = ListingSummary::selectionText(selected);
    m_statusStrip->setSummary(selection.isEmpty() ? counts : LocalizedStatus::kJoin().arg(counts, selection));
}
