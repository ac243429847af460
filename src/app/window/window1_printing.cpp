// The print, print preview and page-setup commands, and the window's side of
// page composition. One page setup is kept per window, made with the
// printer's defaults on first use.
#include "widgets/dialogs.h"
#include "widgets/listbox.h"
#include "drawing/printerpagesurface.h"
#include "models/listingmodel.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "text/localized.h"
#include "window/window1.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The window's listing as it is shown: the rows of its tree, which hold the
// list's order and only the rows of open folders, under the list's title and
// sort state.
class ShownListing : public TreeListing
{
public:
    ShownListing(const ListingTree &tree, const ListBox &list, const QString &title)
        : TreeListing(tree)
        , m_list(list)
        , m_title(title)
    {
    }

    QString title() const override { return m_title; }
    int sortColumn() const override { return m_list.sortColumn(); }
    int sortDirection() const override
    {
        const int column = m_list.sortColumn();
        return column < 0 ? 0 : int(m_list.columnSortDirection(column));
    }

private:
    const ListBox &m_list;
    QString m_title;
};

// A range chosen for one print is not for the next, which may be of another
// listing: every print and preview starts on all pages, while paper,
// orientation and scaling stay as chosen.
void startOnAllPages(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges({});
}

// The user's documents folder where there is one to write in; the home
// folder where there is not (the documents folder is only a name then).
QString firstPrintFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QFileInfo info(documents);
    return !documents.isEmpty() && info.isDir() && info.isWritable() ? documents : QDir::homePath();
}

// Printing to a file offers the listed folder's name, in the folder of the
// last file printed to, or else in the user's documents.
QString suggestedFile(const QPrinter &printer, const QString &title)
{
    const QString folder = printer.outputFileName().isEmpty() ? firstPrintFolder()
                                                              : QFileInfo(printer.outputFileName()).absolutePath();
    return QDir(folder).filePath(title + QStringLiteral(".pdf"));
}

} // namespace

QPrinter &Window1::printerSetup()
{
    if (!m_printerSetup)
        m_printerSetup = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printerSetup;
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

bool Window1::waitForKinds()
{
    // The pages show every Kind cell as read, never the guess standing in
    // for one.
    Dialogs::Wait wait;
    wait.label = Localized::kWaitingForKinds();
    wait.total = m_listing->kindsLeft();
    wait.left = [this] { return m_listing->kindsLeft(); };
    wait.onChange = [this](QObject *context, std::function<void()> changed) {
        return connect(m_listing, &ListingModel::kindsLeftChanged, context, std::move(changed));
    };
    return wait.total == 0 || Dialogs::current().wait(wait);
}

QPrinter *Window1::confirmedPrinter()
{
    QPrinter &printer = printerSetup();
    startOnAllPages(printer);
    // The job's name in the print queue.
    printer.setDocName(m_droppedItemName->text());
    return Dialogs::current().print(printer, suggestedFile(printer, m_droppedItemName->text())) ? &printer : nullptr;
}

void Window1::Print()
{
    if (!waitForKinds())
        return;
    if (QPrinter *printer = confirmedPrinter())
        printOn(*printer);
}

void Window1::PrintPreview()
{
    if (!waitForKinds())
        return;
    QPrinter &printer = printerSetup();
    // Printing from the preview asks for a range again.
    startOnAllPages(printer);
    Dialogs::current().printPreview(printer, [this](QPrinter &p) { printOn(p); });
}

void Window1::printOn(QPrinter &printer)
{
    PrinterPageSurface surface(printer);
    MakePages(surface);
    surface.finish();
}

void Window1::MakePages(PageSurface &surface)
{
    if (m_droppedItem.isNull() || !m_droppedItem.exists()) {
        Dialogs::current().message(Localized::notFound(m_droppedItemName->text()));
        showListedFolderGone();
        return;
    }
    const ShownListing listing(m_listing->tree(), *m_listBox, m_droppedItemName->text());
    const PageComposer::Result result = PageComposer(surface, listing).run();
    if (!result.printed)
        Dialogs::current().message(Localized::kNothingInRange().arg(result.pages));
}
