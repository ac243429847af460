// The --print mode: the folder is listed as a drop would list it, and the
// pages that Print prints go to a printer of the system's print service
// (CUPS), laid out on that printer's printable area, with no display and no
// dialog.
#include "commandline/commandline.h"
#include "commandline/pagejob.h"

#include "drawing/printerpagesurface.h"
#include "listing/listingtree.h"
#include "printing/treelisting.h"
#include "shell/app.h"
#include "text/localized.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextStream>

#include <cups/cups.h>

#include <memory>
#include <optional>

namespace CommandLine {

namespace {

// Why the print service would not take a job for `printer` now; nothing
// when it would. Qt's printer information tells neither of a queue that
// rejects jobs nor of one that is stopped, so the service is asked.
std::optional<QString> refusal(const QString &printer)
{
    using namespace LocalizedCommandLine;
    const QString name = escapeField(printer);
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return kUnknownPrinter().arg(name);
    const QByteArray accepting(cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options));
    const QByteArray state(cupsGetOption("printer-state", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    if (accepting == "false")
        return kPrinterNotAccepting().arg(name);
    if (state == QByteArray::number(IPP_PSTATE_STOPPED))
        return kPrinterStopped().arg(name);
    return std::nullopt;
}

// Whether the print service answers at all: without it every printer
// looks missing, and the user would be sent looking for the wrong thing.
bool printServiceAnswers()
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

} // namespace

int runPrint(const Options &options, QTextStream &err)
{
    using namespace LocalizedCommandLine;
    PageJob::NoDialogs noDialogs;
    const std::unique_ptr<PageJob::Listed> listed = PageJob::listPages(options, err);
    if (!listed)
        return 2;

    if (!printServiceAnswers()) {
        tell(err, kPrintServiceDown().arg(escapeField(QString::fromLocal8Bit(cupsServer()))));
        return 2;
    }
    const QPrinterInfo info = options.printer.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                        : QPrinterInfo::printerInfo(options.printer);
    if (info.isNull()) {
        tell(err, options.printer.isEmpty() ? kNoPrinter() : kUnknownPrinter().arg(escapeField(options.printer)));
        return 2;
    }
    const QString name = escapeField(info.printerName());
    if (const std::optional<QString> why = refusal(info.printerName())) {
        tell(err, *why);
        return 2;
    }

    const TreeListing printed(*listed->tree);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(printed.title());
    printer.setCreator(QStringLiteral("Quorlex %1").arg(QLatin1String(App::kVersion)));
    printer.setCopyCount(options.copies);
    // Without --paper, the printer's own.
    if (!options.paper.isEmpty())
        printer.setPageSize(PageJob::paperNamed(options.paper));
    if (options.landscape)
        printer.setPageOrientation(QPageLayout::Landscape);

    PrinterPageSurface surface(printer);
    if (!PageJob::composePages(surface, printed, noDialogs, err, listed->sheet))
        return 2;
    // Qt hands the job over as the surface finishes, and keeps the service's
    // answer to itself; it is still the last one this thread was given.
    if (!surface.finish() || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        tell(err, kJobRefused().arg(name, QString::fromUtf8(cupsLastErrorString())));
        return 2;
    }
    return listed->rowsLeftOut ? PageJob::leftRowsOut(err, options) : 0;
}

} // namespace CommandLine
