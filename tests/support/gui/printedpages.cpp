/*
 * Lists the folder as a drop does and composes it page by page onto a PDF writer whose page is the
 * whole sheet. The written file is then read back through PdfText.
 */
#include "printedpages.h"

#include "drawing/pagesurface.h"
#include "drawing/printerpagesurface.h"
#include "files/fileitem.h"
#include "listing/listingtree.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"

#include <QPageLayout>
#include <QPdfWriter>

#include <memory>

PdfText printedPages(const FileItem &folder, const QPageSize &paper, const QString &pdfPath)
{
    const std::unique_ptr<ListingTree> tree = TreeListing::listDropped(folder, false, {});
    if (!tree)
        return {};
    {
        QPdfWriter writer(pdfPath);
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
        PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);
        const TreeListing listing(*tree);
        PageComposer(surface, listing).run();
        // An unfinished surface gives an empty result, with nothing read back.
        if (!surface.finish())
            return {};
    }
    return PdfText::read(pdfPath);
}
