/*
 * Builds the listing's tree view over a ListingModel whose rows are addressed by their flat index
 * as shown. CellDelegate prepares each cell's style option, applying the column's elide mode and
 * the font a text handler leaves, and paints text shifted by the cell's alignment offset.
 * ListHeader lets a handler paint section backgrounds and points the sort arrow up for ascending.
 * ListBox keeps sort state, opening state and column widths; m_widths, with -1 for "*", is applied
 * by layoutColumns on every resize or setting. m_layingOut keeps the header's resize signals from
 * layoutColumns from being taken as user drags.
 */
#include "widgets/listbox.h"

#include "drawing/drawingsurface.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Draws a cell's text with the font the text handler leaves, shifted by the
// cell's alignment offset and shortened as its column says, and gives every
// row the list's default height. A cell whose text does not fit shows the
// whole text as its tooltip, unless the model has a tooltip of its own.
class CellDelegate : public QStyledItemDelegate
{
public:
    // Parented to the list, so the list destroys it; m_list supplies the elide mode, the text
    // handler and the row height.
    explicit CellDelegate(ListBox *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // prepared() runs the text handler on the real painter, so any font it sets is the one
        // drawn with.
        QStyleOptionViewItem opt = prepared(option, index, painter);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();

        // An offset of 12, for instance, draws the text 12 points right of where the style would
        // put it.
        const int offset = index.data(ListingModel::AlignmentOffsetRole).toInt();
        if (offset == 0) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        // The highlight and the focus frame cover the whole cell, so the
        // selected row stays one band; only the text moves.
        QStyleOptionViewItem panel(opt);
        // Without text or the display feature, this pass draws only the background, highlight,
        // icon and focus frame.
        panel.text.clear();
        panel.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

        QStyleOptionViewItem text(opt);
        text.rect.adjust(offset, 0, 0, 0);
        // The second pass drops the icon and background, so nothing from the first pass is drawn
        // twice.
        text.icon = QIcon();
        text.features &= ~QStyleOptionViewItem::HasDecoration;
        text.backgroundBrush = Qt::NoBrush;
        // The selected state is cleared below, so the highlighted text colour is copied into Text
        // for every group to keep the text readable on the highlight.
        if (opt.state & QStyle::State_Selected) {
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                text.palette.setColor(group, QPalette::Text, opt.palette.color(group, QPalette::HighlightedText));
        }
        // Otherwise the style would draw a second highlight and focus frame in the shifted
        // rectangle.
        text.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every row takes the list's default height whatever its content; this matches the uniform
        // row heights the list sets.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_list->defaultRowHeight());
        return s;
    }

    // The text as paint() draws it in a cell of `option`'s rectangle.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        // The text handler may change the font; it gets a surface to do so
        // on, as when painting, but nothing it draws is seen.
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        // The 1×1 image takes whatever the handler draws, so only its font change matters here.
        QPainter painter(&scratch);
        const QStyleOptionViewItem opt = prepared(option, index, &painter);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // Measuring goes through prepared() and the same offset as paint(), so the measured text
        // is the text drawn.
        text.setLeft(text.left() + index.data(ListingModel::AlignmentOffsetRole).toInt());
        // The style keeps this margin on either side of a cell's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // With a margin of 3, a text rectangle 200 wide elides the text to fit 194 points.
        return opt.fontMetrics.elidedText(opt.text, opt.textElideMode, text.width() - 2 * margin);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Non-tooltip events, invalid cells and cells with a model tooltip get the default
        // handling.
        if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = index.data(Qt::DisplayRole).toString();
        // A text that fits shows no tooltip from here.
        if (shownText(option, index) == whole)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Passing the cell rectangle hides the tip once the pointer leaves the cell.
        QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
        return true;
    }

private:
    QStyleOptionViewItem prepared(const QStyleOptionViewItem &option, const QModelIndex &index,
                                  QPainter *painter) const
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // Both paint() and shownText() build their option here, so eliding and font always agree
        // between them.
        opt.textElideMode = m_list->columnElideMode(index.column());
        if (const ListBox::PaintCellText &handler = m_list->paintCellText()) {
            const QWidget *widget = opt.widget;
            QStyle *style = widget ? widget->style() : QApplication::style();
            const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
            // The surface is sized to the cell; the handler gets the text's x relative to the cell
            // and a baseline that centres the text vertically.
            DrawingSurface g(painter, opt.rect.width(), opt.rect.height());
            g.setFont(opt.font);
            // For example, height 20, ascent 12 and descent 3 give (20 + 12 − 3) / 2 = 14.
            const int baseline = (opt.rect.height() + opt.fontMetrics.ascent() - opt.fontMetrics.descent()) / 2;
            handler(g, m_list->shownRowOf(index), index.column(), text.x() - opt.rect.x(), baseline);
            // The font the handler left becomes the cell's font, and the metrics are rebuilt so
            // eliding measures with it.
            opt.font = g.font();
            opt.fontMetrics = QFontMetrics(opt.font);
        }
        return opt;
    }

    ListBox *m_list;
};

// A header whose cell backgrounds the list's handler may paint, and whose
// sort arrow points up for an ascending column, as on the printed page.
class ListHeader : public QHeaderView
{
public:
    explicit ListHeader(ListBox *list)
        : QHeaderView(Qt::Horizontal, list)
        , m_list(list)
    {
        // Headings sit at the left, vertically centred, unless a section sets its own alignment.
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // An empty section rectangle draws nothing.
        if (!rect.isValid())
            return;
        QStyleOptionHeaderV2 opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        // Qt's own header turns an ascending order into a downward arrow.
        if (opt.sortIndicator != QStyleOptionHeader::None)
            opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                           : QStyleOptionHeader::SortDown;

        // The handler draws in section-local coordinates, clipped to the section; true means it
        // painted the background.
        bool painted = false;
        if (const ListBox::PaintHeaderBackground &handler = m_list->paintHeaderBackground()) {
            painter->save();
            painter->translate(rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), rect.size()), Qt::IntersectClip);
            DrawingSurface g(painter, rect.width(), rect.height());
            painted = handler(g, logicalIndex);
            painter->restore();
        }
        if (!painted) {
            // Without a handler, or when it declines, the style draws the whole section as usual.
            style()->drawControl(QStyle::CE_Header, &opt, painter, this);
            return;
        }
        painter->save();
        // Only the label and the arrow go over the handler's background, kept inside the section.
        painter->setClipRect(rect, Qt::IntersectClip);
        QStyleOptionHeaderV2 part(opt);
        part.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
        if (part.rect.isValid())
            style()->drawControl(QStyle::CE_HeaderLabel, &part, painter, this);
        // The arrow is drawn only while a sort indicator is shown.
        if (opt.sortIndicator != QStyleOptionHeader::None) {
            part.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &opt, this);
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &part, painter, this);
        }
        painter->restore();
    }

private:
    ListBox *m_list;
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QTreeView(parent)
    , m_model(new ListingModel(this))
{
    // Every column starts ascending, so the first click on a column sorts it ascending.
    m_directions.fill(SortDirection::Ascending);
    // The widths and their text must describe the same layout; column 0 takes the "*" share.
    m_widths = {-1, 134, 70, 210, 0, 0};
    m_widthsText = QStringLiteral("*,134,70,210,0,0");

    // The custom header is installed before the model, so it is the one the model's columns appear
    // in.
    setHeader(new ListHeader(this));
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // layoutColumns fits the columns into the viewport's width, so there is nothing to scroll
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view's own sorting stays off; the list orders its rows through sort() and the model.
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));

    QHeaderView *h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    h->setSectionsClickable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    // A zero minimum lets columns set to 0 collapse; the list enforces its own minimums from
    // m_minWidths.
    h->setMinimumSectionSize(0);
    h->setSortIndicatorShown(false);

    connect(this, &QTreeView::expanded, this, &ListBox::onExpanded);
    connect(this, &QTreeView::collapsed, this, &ListBox::onCollapsed);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit doublePressed(); });
    connect(h, &QHeaderView::sectionClicked, this, &ListBox::onHeaderClicked);
    connect(h, &QHeaderView::sectionResized, this, &ListBox::onSectionResized);
    // Applies the initial widths to the header's sections.
    layoutColumns();
}

void ListBox::changeTree(const std::function<void(ListingTree &)> &change)
{
    // A reset forgets which rows were open, the selection and where the list
    // was scrolled; they are kept by row, since every row outlives it.
    std::vector<const ListingNode *> open;
    // Open rows are remembered by node pointer, since flat indexes can shift when the tree
    // changes.
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowExpanded(row))
            open.push_back(m_model->nodeAt(row));
    }
    const ListingNode *selected = m_model->nodeAt(selectedRowIndex());
    const ListingNode *current = m_model->nodeAt(m_model->flatOf(currentIndex()));
    const int scrolled = verticalScrollBar()->value();

    m_model->changeTree(change);

    // Suppresses rowExpanded while rows that were already open are reopened.
    m_quietExpansion = true;
    // rowCount() is read on every pass, so any rows that become shown as a parent opens are
    // visited as well.
    for (int row = 0; row < rowCount(); ++row) {
        const ListingNode *node = m_model->nodeAt(row);
        if (node->open || std::find(open.begin(), open.end(), node) != open.end())
            setExpanded(m_model->indexOfFlat(row), true);
    }
    m_quietExpansion = false;
    // The current index is set with NoUpdate, so it does not disturb the selection restored beside
    // it.
    for (int row = 0; row < rowCount(); ++row) {
        const ListingNode *node = m_model->nodeAt(row);
        if (node == current)
            selectionModel()->setCurrentIndex(m_model->indexOfFlat(row), QItemSelectionModel::NoUpdate);
        if (node == selected)
            selectionModel()->select(m_model->indexOfFlat(row),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Laying out first gives the scroll bar its new range, so the old value is not clamped to a
    // stale range.
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
}

void ListBox::removeAllRows()
{
    m_model->removeAll();
}

bool ListBox::isRowExpanded(int row) const
{
    // A row outside the list has no valid index and reads as closed.
    const QModelIndex i = m_model->indexOfFlat(row);
    return i.isValid() && isExpanded(i);
}

void ListBox::setRowExpanded(int row, bool expanded)
{
    const QModelIndex i = m_model->indexOfFlat(row);
    // Rows outside the list, and rows that cannot open, are ignored.
    if (!i.isValid() || !m_model->isExpandable(row))
        return;
    setExpanded(i, expanded);
}

int ListBox::selectedRowIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Selection is single, so the first selected row is the only one; −1 when none is selected.
    return rows.isEmpty() ? -1 : m_model->flatOf(rows.first());
}

void ListBox::setSelectedRowIndex(int row)
{
    const QModelIndex i = m_model->indexOfFlat(row);
    // A row outside the list, such as −1, clears the selection.
    if (!i.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current row to the selection without selecting anything more.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

int ListBox::shownRowOf(const QModelIndex &index) const
{
    return m_model->flatOf(index);
}

void ListBox::setPaintHeaderBackground(PaintHeaderBackground handler)
{
    m_paintHeaderBackground = std::move(handler);
    // Repaints the header at once, so the new handler shows without waiting for another update.
    header()->viewport()->update();
}

void ListBox::setPaintCellBackground(PaintCellBackground handler)
{
    m_paintCellBackground = std::move(handler);
    viewport()->update();
}

void ListBox::setPaintCellText(PaintCellText handler)
{
    m_paintCellText = std::move(handler);
    viewport()->update();
}

void ListBox::setHasBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ListBox::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Backgrounds are painted before the tree view draws the row, so its text and highlight land
    // on top.
    if (m_paintCellBackground) {
        const int row = shownRowOf(index);
        const QHeaderView *h = header();
        const int y = option.rect.y();
        const int height = option.rect.height();
        // Each cell from its column's edge, the first one with the room of
        // its disclosure triangle, so a painted row has no gaps.
        for (int column = 0; column < h->count(); ++column) {
            const int width = h->sectionSize(column);
            // Hidden and zero-width columns get no background.
            if (h->isSectionHidden(column) || width <= 0)
                continue;
            // The position is in viewport terms, so horizontal scrolling is already accounted for.
            const int x = h->sectionViewportPosition(column);
            painter->save();
            // The handler draws from (0, 0) inside the cell, clipped to it.
            painter->translate(x, y);
            painter->setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
            DrawingSurface g(painter, width, height);
            m_paintCellBackground(g, row, column);
            painter->restore();
        }
    }
    QTreeView::drawRow(painter, option, index);
}

void ListBox::onExpanded(const QModelIndex &index)
{
    const int row = m_model->flatOf(index);
    // Rows reopened by changeTree raise no signal.
    if (row < 0 || m_quietExpansion)
        return;
    // The outer opening is saved and restored, so a handler that opens another row leaves
    // openingRow() correct afterwards.
    const QPersistentModelIndex saved = m_opening;
    // Kept at column 0 and persistent, so it still names the row if a handler sorts meanwhile.
    m_opening = index.siblingAtColumn(0);
    emit rowExpanded(row);
    m_opening = saved;
}

void ListBox::onCollapsed(const QModelIndex &index)
{
    const int row = m_model->flatOf(index);
    if (row < 0)
        return;
    // Descendants are removed before the signal, so handlers see the closed row with no children.
    m_model->removeChildren(row);
    emit rowCollapsed(row);
}

void ListBox::setSortColumn(int column)
{
    // Any out-of-range column means no sort column, and the arrow is hidden.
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
    // Sorting needs both a sort column and a comparison callback; without either, the order stays
    // as it is.
    if (m_sortColumn < 0 || !m_comparison)
        return;
    const int column = m_sortColumn;
    const SortDirection direction = m_directions[size_t(column)];
    if (direction == SortDirection::None)
        return;
    // A None direction for the column also leaves the order unchanged.
    m_model->sortRows(
        [this, column](int a, int b) {
            qint64 result = 0;
            // When the callback declines, cell texts are compared instead, by code point, so "B"
            // sorts before "a".
            if (!m_comparison(a, b, column, result))
                result = QString::compare(m_model->text(a, column), m_model->text(b, column));
            return result;
        },
        direction == SortDirection::Descending);
}

// Clicking the sort column again flips its direction: Descending becomes Ascending, and anything
// else becomes Descending. Clicking another column makes it the sort column with its remembered
// direction, where None becomes Ascending. The indicator and the sort then follow.
void ListBox::onHeaderClicked(int column)
{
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
    // The arrow shows only when there is both a sort column and a direction.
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
    // "*,134,70" sets column 0 to "*", column 1 to 134 and column 2 to 70. The missing entries
    // parse as empty and keep their current widths.
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int c = 0; c < kColumns; ++c) {
        const QString part = c < parts.size() ? parts[c].trimmed() : QString();
        if (part == QLatin1String("*")) {
            m_widths[size_t(c)] = -1;
            continue;
        }
        bool ok = false;
        // Entries ending in "%" are never read, so those columns keep their widths.
        const double value = part.endsWith(QLatin1Char('%')) ? -2 : part.toDouble(&ok);
        // Entries the list cannot read keep the column's current width, and
        // so do widths no screen could show ("1e300" from a hand-edited file).
        if (ok && value >= 0 && value <= QWIDGETSIZE_MAX)
            m_widths[size_t(c)] = int(value + 0.5);
    }
    // The text is kept exactly as given, for columnWidths().
    m_widthsText = widths;
    layoutColumns();
}

int ListBox::columnWidth(int column) const
{
    if (column < 0 || column >= kColumns)
        return 0;
    // The header's actual size, which can be narrower than set while the star share squeezes the
    // column.
    return header()->sectionSize(column);
}

void ListBox::setColumnMinWidth(int column, int width)
{
    if (column < 0 || column >= kColumns)
        return;
    // A negative minimum counts as 0.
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
    // Re-lays out the items, so the delegate's size hint, and with it the new height, is read
    // again.
    doItemsLayout();
}

void ListBox::setEmptyHint(const QString &hint)
{
    // Setting the same hint again skips the repaint.
    if (hint == m_emptyHint)
        return;
    m_emptyHint = hint;
    viewport()->update();
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // The hint is drawn after the rows, and only on an empty list with a non-empty hint.
    if (m_emptyHint.isEmpty() || rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Some room at the sides, so that a long hint wraps before the edges.
    const int margin = fontMetrics().averageCharWidth() * 4;
    painter.drawText(viewport()->rect().adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     m_emptyHint);
}

void ListBox::copySelectedItems()
{
    QModelIndexList rows = selectionModel()->selectedRows();
    // selectedRows() need not follow the shown order, so the rows are put back into it.
    std::sort(rows.begin(), rows.end(),
              [this](const QModelIndex &a, const QModelIndex &b) { return m_model->flatOf(a) < m_model->flatOf(b); });
    QStringList paths;
    for (const QModelIndex &row : std::as_const(rows)) {
        // Only rows whose name-column tag holds a FileItem contribute a path.
        const QVariant item = m_model->tag(m_model->flatOf(row), ListingModel::NameColumn);
        if (item.metaType() == QMetaType::fromType<FileItem>())
            paths << item.value<FileItem>().fullPath();
    }
    // Nothing to copy leaves the clipboard as it was.
    QMimeData *data = paths.isEmpty() ? nullptr : m_model->mimeData(rows);
    if (!data)
        return;
    // The text is one full path per line; the clipboard takes ownership of the data.
    data->setText(paths.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // The tree view would copy the text of the current cell alone; what a
    // row stands for is its item.
    if (event->matches(QKeySequence::Copy)) {
        copySelectedItems();
        event->accept();
        return;
    }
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
    // The "*" column follows the viewport's width, so the columns are laid out again.
    layoutColumns();
}

void ListBox::layoutColumns()
{
    // The flag stops sectionResized, raised by the resizeSection calls below, from being handled
    // as a user drag or re-entering here.
    if (m_layingOut)
        return;
    m_layingOut = true;
    QHeaderView *h = header();
    const int room = viewport()->width();
    std::array<int, kColumns> shown{};
    int fixed = 0;
    int stars = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int w = m_widths[size_t(c)];
        if (w < 0) {
            ++stars;
        } else {
            // Fixed columns show at least their minimum width.
            shown[size_t(c)] = qMax(w, m_minWidths[size_t(c)]);
            fixed += shown[size_t(c)];
        }
    }
    // For example, with room 600 and fraction 0.4 the share is 240; widths 134, 70 and 210 give an
    // excess of 414 + 240 − 600 = 54. The zero-width last columns give nothing, and column 3
    // shrinks to 156 if its minimum allows.
    if (stars > 0 && (m_starFraction > 0 || m_starMinimum > 0)) {
        // The "*" column keeps its share: the others give way, the last
        // first, as far as their minimum widths let them.
        int excess = fixed + starShare(room) - room;
        for (int c = kColumns - 1; c >= 0 && excess > 0; --c) {
            if (m_widths[size_t(c)] < 0)
                continue;
            const int give = qMin(excess, shown[size_t(c)] - m_minWidths[size_t(c)]);
            shown[size_t(c)] -= give;
            fixed -= give;
            excess -= give;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        if (m_widths[size_t(c)] >= 0)
            h->resizeSection(c, shown[size_t(c)]);
    }
    // The room left is shared equally among the "*" columns, each at least its minimum; in the
    // example above, 600 − 360 leaves 240.
    if (stars > 0) {
        const int left = qMax(0, room - fixed);
        for (int c = 0; c < kColumns; ++c) {
            if (m_widths[size_t(c)] < 0)
                h->resizeSection(c, qMax(left / stars, m_minWidths[size_t(c)]));
        }
    }
    m_layingOut = false;
}

int ListBox::starShare(int room) const
{
    // The fraction rounds up, so 601 × 0.4 = 240.4 gives 241.
    return qMax(int(std::ceil(room * m_starFraction)), m_starMinimum);
}

void ListBox::setStarShare(double fraction, int minimum)
{
    // The fraction is held between 0 and 1, and the minimum at 0 or more.
    m_starFraction = qBound(0.0, fraction, 1.0);
    m_starMinimum = qMax(0, minimum);
    layoutColumns();
}

int ListBox::columnWidthAsSet(int column) const
{
    if (column < 0 || column >= kColumns)
        return 0;
    const int w = m_widths[size_t(column)];
    // A "*" column reports its present width; a fixed one reports its set width raised to its
    // minimum, even while it is squeezed.
    return w < 0 ? columnWidth(column) : qMax(w, m_minWidths[size_t(column)]);
}

void ListBox::setColumnElideMode(int column, Qt::TextElideMode mode)
{
    if (column < 0 || column >= kColumns)
        return;
    m_elideModes[size_t(column)] = mode;
    viewport()->update();
}

Qt::TextElideMode ListBox::columnElideMode(int column) const
{
    if (column < 0 || column >= kColumns)
        return textElideMode();
    // Columns with no mode of their own, and columns outside the list, use the view's mode.
    return m_elideModes[size_t(column)].value_or(textElideMode());
}

QString ListBox::shownCellText(int row, int column) const
{
    const QModelIndex index = m_model->indexOfFlat(row, column);
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The option is built as the view builds it, at the cell's present rectangle, so the result
    // matches what is on screen.
    option.rect = visualRect(index);
    const auto *delegate = dynamic_cast<const CellDelegate *>(itemDelegate());
    // Should another delegate be installed, the whole text is returned.
    return delegate ? delegate->shownText(option, index) : cellText(row, column);
}

void ListBox::onSectionResized(int column, int oldSize, int newSize)
{
    // Resizes made by layoutColumns, and columns outside the list, are ignored.
    if (m_layingOut || column < 0 || column >= kColumns)
        return;
    // A user drag: keep the column above its minimum, remember the new
    // width, and let the "*" column take up the difference.
    if (newSize < m_minWidths[size_t(column)]) {
        // The snap-back is itself a resize, so the flag keeps it from re-entering here.
        m_layingOut = true;
        header()->resizeSection(column, m_minWidths[size_t(column)]);
        m_layingOut = false;
        newSize = m_minWidths[size_t(column)];
    }
    if (m_widths[size_t(column)] >= 0) {
        // A fixed column remembers the width it was dragged to.
        m_widths[size_t(column)] = newSize;
    } else if (oldSize > 0) {
        // The "*" column has no width of its own: dragging its edge moves
        // the divider, so the next visible column gives or takes the room.
        for (int next = column + 1; next < kColumns; ++next) {
            int &width = m_widths[size_t(next)];
            if (width <= 0)
                continue;
            // For example, if "*" grows by 40, a next column of 134 becomes 94, never less than
            // its minimum; zero-width columns are skipped.
            width = qMax(m_minWidths[size_t(next)], width - (newSize - oldSize));
            break;
        }
    }
    QStringList parts;
    for (int c = 0; c < kColumns; ++c)
        parts << (m_widths[size_t(c)] < 0 ? QStringLiteral("*") : QString::number(m_widths[size_t(c)]));
    // The text is rebuilt so columnWidths() reflects the drag, such as "*,94,70,210,0,0".
    m_widthsText = parts.join(QLatin1Char(','));
    // Lays the columns out again so the "*" column takes up whatever room is left.
    layoutColumns();
}
