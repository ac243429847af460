// Fitting the Kind column to its widest text. Date Modified and Size go back
// to their fixed widths at the same time, and Name takes what is left.
#include "models/listingmodel.h"
#include "printing/columnfit.h"
#include "widgets/listbox.h"
#include "window/window1.h"


void Window1::AdjustColumnWidth()
{
    const int last = m_listBox->lastRowIndex();
    if (last == -1)
        return; // widths the user set by hand stay as they are

    const QFont font = m_listBox->font();
    double widest = 0;
    for (int row = 0; row <= last; ++row)
        widest = qMax(widest, m_kindWidths->width(font, m_listBox->cellText(row, ListingModel::KindColumn)));

    m_listBox->setColumnWidths(ColumnFit::widthsText(ColumnFit::kindWidth(widest, m_listBox->columnMinWidth(ListingModel::KindColumn))));
}

void Window1::ButtonAdjustColumn_Pressed()
{
    AdjustColumnWidth();
}
