// The print, print preview and page-setup commands, and the window's side of
// page composition. One page setup is kept per window, made with the
// printer's defaults on first use.
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "drawing/printerpagesurface.h"
#include "printing/pagecomposer.h"
#include "text/localized.h"
#include "window/window1.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace {

// The rows as the window's list holds them.
class ListBoxListing : public PrintedListing
{
public:
    explicit ListBoxListing(const Window1 &window)
        : m_window(window)
        , m_list(*window.ListBox1())
    {
    }

    FileItem droppedItem() const override { return m_window.DropedItem; }
    QString title() const override { return m_window.DropedItemName()->text(); }
    int rowCount() const override { return m_list.rowCount(); }
    PrintedRow row(int index) const override
    {
        PrintedRow row;
        row.item = m_window.rowItem(index);
        row.name = m_list.cellText(index, Window1::NameColumn);
        row.date = m_list.cellText(index, Window1::DateColumn);
        row.size = m_list.cellText(index, Window1::SizeColumn);
        row.kind = m_list.cellText(index, Window1::KindColumn);
        row.isFolder = m_window.rowIsFolder(index);
        row.depth = m_window.rowDepth(index);
        row.isExpanded = m_window.rowIsExpanded(index);
        return row;
    }
    int sortColumn() const override { return m_list.sortColumn(); }
    int sortDirection() const override
    {
        const int column = m_list.sortColumn();
        return column < 0 ? 0 : int(m_list.columnSortDirection(column));
    }

private:
    const Window1 &m_window;
    const ListBox &m_list;
};

} // namespace

QPrinter &Window1::printerSetup()
{
    if (!ThePrinterSetup)
        ThePrinterSetup = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *ThePrinterSetup;
}

bool Window1::_FilePageSetup_Action()
{
    // On cancel the dialog leaves the earlier settings in place.
    Dialogs::current().pageSetup(printerSetup());
    return true;
}

bool Window1::_FilePrint_Action()
{
    Print();
    return true;
}

bool Window1::_FilePrintPreview_Action()
{
    PrintPreview();
    return true;
}

void Window1::ButtonPrint_Pressed()
{
    Print();
}

void Window1::Print()
{
    QPrinter &printer = printerSetup();
    if (!Dialogs::current().print(printer))
        return;
    printOn(printer);
}

void Window1::PrintPreview()
{
    QPrinter &printer = printerSetup();
    // The preview shows every page, whatever range an earlier print chose;
    // printing from it asks for a range again.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges({});
    Dialogs::current().printPreview(printer, [this](QPrinter &p) { printOn(p); });
}

void Window1::printOn(QPrinter &printer)
{
    PrinterPageSurface surface(printer);
    MakePages(surface);
    surface.finish();
}

double Window1::StringsWidth(const QString &text, qint64 size)
{
    return PageComposer::StringsWidth(text, size);
}

void Window1::MakePages(PageSurface &surface)
{
    if (DropedItem.isNull() || !DropedItem.exists()) {
        Dialogs::current().message(Localized::notFound(m_droppedItemName->text()));
        m_buttonPrint->setEnabled(false);
        m_listBox->removeAllRows();
        return;
    }
    const ListBoxListing listing(*this);
    const PageComposer::Result result = PageComposer(surface, listing).run();
    if (!result.printed)
        Dialogs::current().message(Localized::kNothingInRange().arg(result.pages));
}
