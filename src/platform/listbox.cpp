/*
 * Wraps a tree view as a list control addressed by flat row numbers, translating them through its
 * row model to model indexes and back. Sort state (one sort column, a direction per column) and
 * column widths (fixed, or "*" to share the leftover room) live here; header clicks and drags
 * update them and lay the columns out again. Children are filled on demand: expanding a row emits
 * rowExpanded while addRow targets that row, and collapsing drops its children. setListModel
 * carries headings and alignments over to a new model and deletes the old one.
 */
#include "platform/listbox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's text shifted by its alignment offset and gives every row
// the list's default height.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ListBox *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        // A nonzero offset moves only the cell's left edge; for example, 16 turns a cell starting
        // at x=40 into one starting at x=56, with the right edge unchanged.
        const int offset = index.data(ListModel::AlignmentOffsetRole).toInt();
        if (offset != 0)
            shifted.rect.adjust(offset, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Every row gets the same height, in keeping with setUniformRowHeights in the constructor.
        s.setHeight(m_list->defaultRowHeight());
        return s;
    }

private:
    ListBox *m_list;
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QTreeView(parent)
    , m_model(new ListModel(this))
{
    m_directions.fill(SortDirection::Ascending);
    // -1 marks a "*" column; the text form is kept in step with these numbers.
    m_widths = {-1, 134, 70, 210, 0, 0};
    m_widthsText = QStringLiteral("*,134,70,210,0,0");

    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));

    QHeaderView *h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    h->setSectionsClickable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setMinimumSectionSize(0);
    h->setSortIndicatorShown(false);

    connect(this, &QTreeView::expanded, this, &ListBox::onExpanded);
    connect(this, &QTreeView::collapsed, this, &ListBox::onCollapsed);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit doublePressed(); });
    connect(h, &QHeaderView::sectionClicked, this, &ListBox::onHeaderClicked);
    connect(h, &QHeaderView::sectionResized, this, &ListBox::onSectionResized);
    layoutColumns();
}

void ListBox::setListModel(ListRows *model)
{
    // A null model or the current one changes nothing; otherwise the list takes ownership by
    // becoming its parent.
    if (!model || model == m_model)
        return;
    ListRows *old = m_model;
    model->setParent(this);
    model->setHeadings(old->headings());
    for (int c = 0; c < kColumns; ++c)
        model->setColumnAlignment(c, old->columnAlignment(c));
    m_model = model;
    // The last-added number and the opening index refer to the old model, which is deleted below.
    m_lastAdded = -1;
    m_opening = QPersistentModelIndex();
    setModel(model);
    // Deleted only after setModel, once the view has moved to the new model.
    delete old;
    layoutColumns();
    updateSortIndicator();
}

void ListBox::addRow(const QString &text)
{
    // While a rowExpanded handler runs, m_opening is the expanded row, so the new row becomes its
    // last child; otherwise flatOf gives -1 and the row goes to the top level.
    m_lastAdded = m_model->addRow(m_model->flatOf(m_opening), text, false);
}

void ListBox::addExpandableRow(const QString &text)
{
    m_lastAdded = m_model->addRow(m_model->flatOf(m_opening), text, true);
}

void ListBox::removeAllRows()
{
    m_model->removeAll();
    m_lastAdded = -1;
}

bool ListBox::isRowExpanded(int row) const
{
    const QModelIndex i = m_model->indexOfFlat(row);
    return i.isValid() && isExpanded(i);
}

void ListBox::setRowExpanded(int row, bool expanded)
{
    const QModelIndex i = m_model->indexOfFlat(row);
    // Only rows added as expandable can be opened or closed from code.
    if (!i.isValid() || !m_model->isExpandable(row))
        return;
    setExpanded(i, expanded);
}

int ListBox::selectedRowIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows lists the rows in which every column is selected; the first one's flat number
    // is returned, or -1 when there is none.
    return rows.isEmpty() ? -1 : m_model->flatOf(rows.first());
}

void ListBox::setSelectedRowIndex(int row)
{
    const QModelIndex i = m_model->indexOfFlat(row);
    // Any number with no row, including -1, clears the selection.
    if (!i.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current index moves without changing the selection just made.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

void ListBox::onExpanded(const QModelIndex &index)
{
    const int row = m_model->flatOf(index);
    if (row < 0)
        return;
    // Saved and restored, so that an expansion set off inside a handler leaves the outer row as
    // the target when it returns.
    const QPersistentModelIndex saved = m_opening;
    m_opening = index.siblingAtColumn(0);
    emit rowExpanded(row);
    m_opening = saved;
}

void ListBox::onCollapsed(const QModelIndex &index)
{
    const int row = m_model->flatOf(index);
    if (row < 0)
        return;
    // Children are dropped before the signal, so expanding the row again starts with no children.
    m_model->removeChildren(row);
    emit rowCollapsed(row);
}

void ListBox::setSortColumn(int column)
{
    // Any column outside 0..kColumns-1 turns sorting off.
    m_sortColumn = (column >= 0 && column < kColumns) ? column : -1;
    updateSortIndicator();
}

ListBox::SortDirection ListBox::columnSortDirection(int column) const
{
    if (column < 0 || column >= kColumns)
        return SortDirection::None;
    return m_directions[size_t(column)];
}

void ListBox::setColumnSortDirection(int column, SortDirection direction)
{
    if (column < 0 || column >= kColumns)
        return;
    m_directions[size_t(column)] = direction;
    updateSortIndicator();
}

void ListBox::sort()
{
    if (m_sortColumn < 0 || !m_comparison)
        return;
    const int column = m_sortColumn;
    const SortDirection direction = m_directions[size_t(column)];
    if (direction == SortDirection::None)
        return;
    m_model->sortRows(
        [this, column](int a, int b) {
            qint64 result = 0;
            // The callback reports whether it decided; if it did not, the two cells' texts are
            // compared with QString::compare, which is case-sensitive.
            if (!m_comparison(a, b, column, result))
                result = QString::compare(m_model->text(a, column), m_model->text(b, column));
            return result;
        },
        direction == SortDirection::Descending);
}

void ListBox::onHeaderClicked(int column)
{
    // Clicking the sort column flips it between directions, and None becomes Descending. Clicking
    // another column makes it the sort column in its remembered direction, or Ascending if it had
    // none.
    if (column == m_sortColumn) {
        SortDirection &d = m_directions[size_t(column)];
        d = d == SortDirection::Descending ? SortDirection::Ascending : SortDirection::Descending;
    } else {
        m_sortColumn = column;
        if (m_directions[size_t(column)] == SortDirection::None)
            m_directions[size_t(column)] = SortDirection::Ascending;
    }
    updateSortIndicator();
    sort();
}

void ListBox::updateSortIndicator()
{
    QHeaderView *h = header();
    // No indicator is shown when sorting is off for the column, matching sort(), which then does
    // nothing.
    if (m_sortColumn < 0 || m_directions[size_t(m_sortColumn)] == SortDirection::None) {
        h->setSortIndicatorShown(false);
        return;
    }
    h->setSortIndicatorShown(true);
    h->setSortIndicator(m_sortColumn, m_directions[size_t(m_sortColumn)] == SortDirection::Descending
                                          ? Qt::DescendingOrder
                                          : Qt::AscendingOrder);
}

void ListBox::setColumnWidths(const QString &widths)
{
    // Entries are matched to columns by position, and missing entries leave their columns as they
    // are. For example, "*,150" makes column 0 share the room and column 1 150 wide, while columns
    // 2 to 5 keep their widths.
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int c = 0; c < kColumns; ++c) {
        const QString part = c < parts.size() ? parts[c].trimmed() : QString();
        if (part == QLatin1String("*")) {
            m_widths[size_t(c)] = -1;
            continue;
        }
        bool ok = false;
        // A percentage entry leaves ok false, so that column keeps its current width.
        const double value = part.endsWith(QLatin1Char('%')) ? -2 : part.toDouble(&ok);
        // Entries the list cannot read keep the column's current width, and
        // so do widths no screen could show ("1e300" from a hand-edited file).
        if (ok && value >= 0 && value <= QWIDGETSIZE_MAX)
            m_widths[size_t(c)] = int(value + 0.5);
    }
    m_widthsText = widths;
    layoutColumns();
}

int ListBox::columnWidth(int column) const
{
    if (column < 0 || column >= kColumns)
        return 0;
    // The width on screen, which can differ from the stored one because of minimums and "*"
    // sharing.
    return header()->sectionSize(column);
}

void ListBox::setColumnMinWidth(int column, int width)
{
    if (column < 0 || column >= kColumns)
        return;
    m_minWidths[size_t(column)] = qMax(0, width);
    layoutColumns();
}

int ListBox::columnMinWidth(int column) const
{
    if (column < 0 || column >= kColumns)
        return 0;
    return m_minWidths[size_t(column)];
}

void ListBox::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    // Rows are laid out again, since the delegate reads this height for every row.
    doItemsLayout();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // The tree view would open the whole branch under the current row on
    // "*", past every rule that opening rows one by one must follow.
    if (event->key() == Qt::Key_Asterisk) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // "*" columns depend on the viewport width, so they are recomputed on every resize.
    layoutColumns();
}

void ListBox::layoutColumns()
{
    // resizeSection emits sectionResized; this flag makes both this method and onSectionResized
    // ignore those re-entrant calls.
    if (m_layingOut)
        return;
    m_layingOut = true;
    QHeaderView *h = header();
    int fixed = 0;
    int stars = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int w = m_widths[size_t(c)];
        if (w < 0) {
            ++stars;
        } else {
            const int actual = qMax(w, m_minWidths[size_t(c)]);
            h->resizeSection(c, actual);
            fixed += actual;
        }
    }
    if (stars > 0) {
        // For example, a 600-pixel viewport with fixed columns of 134, 70 and 210 leaves 186 for a
        // single "*" column. With two "*" columns each gets 93, unless its minimum is larger.
        const int room = qMax(0, viewport()->width() - fixed);
        for (int c = 0; c < kColumns; ++c) {
            if (m_widths[size_t(c)] < 0)
                h->resizeSection(c, qMax(room / stars, m_minWidths[size_t(c)]));
        }
    }
    m_layingOut = false;
}

void ListBox::onSectionResized(int column, int oldSize, int newSize)
{
    // Sizes set by layoutColumns also arrive here and are ignored through the flag.
    if (m_layingOut || column < 0 || column >= kColumns)
        return;
    // A user drag: keep the column above its minimum, remember the new
    // width, and let the "*" column take up the difference.
    if (newSize < m_minWidths[size_t(column)]) {
        m_layingOut = true;
        header()->resizeSection(column, m_minWidths[size_t(column)]);
        m_layingOut = false;
        newSize = m_minWidths[size_t(column)];
    }
    if (m_widths[size_t(column)] >= 0) {
        m_widths[size_t(column)] = newSize;
    } else if (oldSize > 0) {
        // The "*" column has no width of its own: dragging its edge moves
        // the divider, so the next visible column gives or takes the room.
        for (int next = column + 1; next < kColumns; ++next) {
            int &width = m_widths[size_t(next)];
            // Skips hidden (0) and other "*" columns.
            if (width <= 0)
                continue;
            // For example, widening the "*" column from 200 to 230 shrinks the next sized column
            // from 134 to 104, or to its minimum if that is larger.
            width = qMax(m_minWidths[size_t(next)], width - (newSize - oldSize));
            break;
        }
    }
    QStringList parts;
    for (int c = 0; c < kColumns; ++c)
        parts << (m_widths[size_t(c)] < 0 ? QStringLiteral("*") : QString::number(m_widths[size_t(c)]));
    // The text form is rebuilt from the numbers, so it matches what was dragged.
    m_widthsText = parts.join(QLatin1Char(','));
    layoutColumns();
}
