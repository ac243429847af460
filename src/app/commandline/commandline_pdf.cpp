// The --pdf mode: the folder is listed as a drop would list it, sorted by
// name, and its pages go to a PDF file, with no display and nothing that
// waits for a user. The PDF's page is the whole sheet: a file has no
// printer's margins to keep to.
#include "commandline/commandline.h"
#include "commandline/pagejob.h"

#include "listing/listingtree.h"
#include "files/outputfile.h"
#include "drawing/printerpagesurface.h"
#include "printing/treelisting.h"
#include "shell/app.h"
#include "text/localized.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QTextStream>

#include <memory>

#include <unistd.h>

namespace CommandLine {

namespace {

int cannotWrite(QTextStream &err, const QString &path, const QString &why)
{
    tell(err, LocalizedCommandLine::kCannotWrite().arg(path, why));
    return 2;
}

} // namespace

int runPdf(const Options &options, QTextStream &err)
{
    PageJob::NoDialogs noDialogs;
    // A folder that cannot be listed is told of before an output that
    // cannot be written.
    const std::unique_ptr<ListingTree> tree = PageJob::listFolder(options, err);
    if (!tree)
        return 2;
    // By the row ceiling of --expand-all.
    const bool rowsLeftOut = PageJob::leavesRowsOut(*tree, options);

    // Written beside the target and renamed over it only when complete, so
    // a failure leaves no file behind and an earlier one untouched; a FIFO,
    // a terminal or a device gets the stream as it is, and "-" is standard
    // output. It is opened only once the folder is read: where the system
    // cannot make a nameless temporary file, it makes a visible one, in the
    // folder itself when the output goes there.
    const QString path = escapeField(options.typedPdfFile.isEmpty() ? options.pdfFile : options.typedPdfFile);
    const std::unique_ptr<OutputFile> file = options.pdfFile == "-"
        ? std::make_unique<OutputFile>(STDOUT_FILENO)
        : std::make_unique<OutputFile>(options.pdfFile, OutputFile::OtherTarget::WriteInto);
    QPdfWriter writer(file.get());
    writer.setCreator(QStringLiteral("Quorlex %1").arg(QLatin1String(App::kVersion)));
    // The whole sheet is the printable area; the pages keep their own
    // margins.
    writer.setPageLayout(QPageLayout(PageJob::paperNamed(options.paper),
                                     options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));
    // The writer starts on its device with the first sheet handed over.
    PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);

    if (!file->open(QIODevice::WriteOnly))
        return cannotWrite(err, path, file->errorString());

    const TreeListing printed(*tree);
    writer.setTitle(printed.title());
    if (!PageJob::composePages(surface, printed, noDialogs, err))
        return 2;
    if (!surface.finish() || !file->commit())
        return cannotWrite(err, path, file->errorString());
    return rowsLeftOut ? PageJob::leftRowsOut(err, options) : 0;
}

} // namespace CommandLine
