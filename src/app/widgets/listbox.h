// A hierarchical list with the operations the listing needs: rows addressed by
// their index in the list as shown, cell texts and tags, rows that open and
// close, sorting through a row-comparison callback, and column widths given as
// a text such as "*,134,70,210,0,0".
//
// While a row's opening is being handled (the rowExpanded signal),
// openingRow() names it, so that the rows the listing adds become its
// children. Closing a row removes its descendants before
// rowCollapsed is emitted. Opening or closing from code raises the same
// signals as a click on the triangle or the Left and Right keys.
//
// Painting can be taken over in three places, each a handler that returns
// true when it painted: a header cell's background (the control still draws
// the heading and the sort arrow), a cell's background (false leaves it to the
// control, which is how the selected row keeps the desktop's highlight), and a
// cell's text, where the handler may change the surface's font before the
// control draws the text with it.
//
// An empty list can show a quiet hint in its middle. Copy puts the full paths
// of the selected rows on the clipboard, as text and as file URLs.
#pragma once

#include "models/listingmodel.h"

#include <QPersistentModelIndex>
#include <QTreeView>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

class DrawingSurface;

class ListBox : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int kColumns = ListingModel::kColumns;
    enum class SortDirection { Descending = -1, None = 0, Ascending = 1 };

    // Returns true when it set `result` (<0, 0, >0) for the two rows.
    using RowComparison = std::function<bool(int row1, int row2, int column, qint64 &result)>;
    using PaintHeaderBackground = std::function<bool(DrawingSurface &g, int column)>;
    using PaintCellBackground = std::function<bool(DrawingSurface &g, int row, int column)>;
    using PaintCellText = std::function<bool(DrawingSurface &g, int row, int column, int x, int y)>;

    explicit ListBox(QWidget *parent = nullptr);

    ListingModel *listModel() const { return m_model; }
    // Lets `change` alter the listing's tree as a whole, rows added anywhere
    // but none taken away (rows are known again by their nodes, and a freed
    // node's address may come back for a new one), and shows the result as if each row had been opened in the list: the
    // rows that were open and those the change opened are shown open, and the
    // selection, the current row and the scroll position stay. No rowExpanded
    // signal is raised for the rows the change opened.
    void changeTree(const std::function<void(ListingTree &)> &change);
    // The row whose opening is being handled, or -1.
    int openingRow() const { return m_model->flatOf(m_opening); }

    int rowCount() const { return m_model->flatCount(); }
    int lastRowIndex() const { return rowCount() - 1; }
    void removeAllRows();

    QString cellText(int row, int column) const { return m_model->text(row, column); }
    QVariant cellTag(int row, int column) const { return m_model->tag(row, column); }
    void setCellTag(int row, int column, const QVariant &tag) { m_model->setTag(row, column, tag); }
    void setCellAlignmentOffset(int row, int column, int offset) { m_model->setAlignmentOffset(row, column, offset); }
    bool isExpandableRow(int row) const { return m_model->isExpandable(row); }

    // The index in the list as shown of the row that `index` belongs to.
    int shownRowOf(const QModelIndex &index) const;

    bool isRowExpanded(int row) const;
    void setRowExpanded(int row, bool expanded);

    int selectedRowIndex() const;
    void setSelectedRowIndex(int row);

    // Sorting
    void setRowComparison(RowComparison comparison) { m_comparison = std::move(comparison); }
    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column);
    SortDirection columnSortDirection(int column) const;
    void setColumnSortDirection(int column, SortDirection direction);
    void sort();

    // Painting
    void setPaintHeaderBackground(PaintHeaderBackground handler);
    void setPaintCellBackground(PaintCellBackground handler);
    void setPaintCellText(PaintCellText handler);
    const PaintHeaderBackground &paintHeaderBackground() const { return m_paintHeaderBackground; }
    const PaintCellText &paintCellText() const { return m_paintCellText; }
    bool hasBorder() const { return frameShape() != QFrame::NoFrame; }
    void setHasBorder(bool border);

    // Columns
    int columnCount() const { return kColumns; }
    void setHeadings(const QStringList &headings) { m_model->setHeadings(headings); }
    void setColumnWidths(const QString &widths);
    QString columnWidths() const { return m_widthsText; }
    int columnWidth(int column) const;
    void setColumnMinWidth(int column, int width);
    int columnMinWidth(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment) { m_model->setColumnAlignment(column, alignment); }
    Qt::Alignment columnAlignment(int column) const { return m_model->columnAlignment(column); }
    // The "*" column keeps at least `fraction` of the list's width, or
    // `minimum` points if that is more: the other columns then show
    // narrower than set, the last first, down to their minimum widths.
    // Their widths as set come back when the list has room again.
    void setStarShare(double fraction, int minimum);
    // The width the column takes when the list has room for it.
    int columnWidthAsSet(int column) const;
    // How a text too long for its column is shortened; the view's own
    // mode unless set. A shortened text shows whole as the cell's tooltip.
    void setColumnElideMode(int column, Qt::TextElideMode mode);
    Qt::TextElideMode columnElideMode(int column) const;
    // The cell's text as drawn at its column's present width.
    QString shownCellText(int row, int column) const;
    void setDefaultRowHeight(int height);
    int defaultRowHeight() const { return m_rowHeight; }

    // Drawn while the list has no rows; an empty text draws nothing.
    void setEmptyHint(const QString &hint);
    QString emptyHint() const { return m_emptyHint; }

signals:
    void rowExpanded(int row);
    void rowCollapsed(int row);
    void doublePressed();

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void copySelectedItems();
    void onExpanded(const QModelIndex &index);
    void onCollapsed(const QModelIndex &index);
    void onHeaderClicked(int column);
    void onSectionResized(int column, int oldSize, int newSize);
    void layoutColumns();
    int starShare(int room) const;
    void updateSortIndicator();

    ListingModel *m_model;
    // Set while the list shows rows open that were opened already.
    bool m_quietExpansion = false;
    RowComparison m_comparison;
    PaintHeaderBackground m_paintHeaderBackground;
    PaintCellBackground m_paintCellBackground;
    PaintCellText m_paintCellText;
    // The row whose opening is being handled. Kept as a persistent index
    // because a handler may sort, which moves the row to another position.
    QPersistentModelIndex m_opening;
    int m_sortColumn = -1;
    std::array<SortDirection, kColumns> m_directions{};
    std::array<int, kColumns> m_minWidths{};
    // Each entry is a width in points, or -1 for "*" (the width left over).
    std::array<int, kColumns> m_widths{};
    QString m_widthsText;
    double m_starFraction = 0;
    int m_starMinimum = 0;
    std::array<std::optional<Qt::TextElideMode>, kColumns> m_elideModes{};
    bool m_layingOut = false;
    int m_rowHeight = 20;
    QString m_emptyHint;
};
