// File > Print Job Sheet: the listed folder read anew through the listing
// core, as the command line's --sheet reads it, so that both print the same
// sheet; the documents are read on a worker while a progress dialog waits.
#include "drawing/printerpagesurface.h"
#include "listing/jobsheet.h"
#include "listing/kindlanes.h"
#include "printing/jobsheetcomposer.h"
#include "printing/treelisting.h"
#include "text/localized.h"
#include "widgets/dialogs.h"
#include "window/window1.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPrinter>
#include <QPromise>

#include <atomic>
#include <memory>

namespace {

using JobListing = std::shared_ptr<JobSheet::Listing>;

// Null when the user cancelled the wait (the work then stops at its next
// row) or the folder could not be read; `cancelled` tells which.
JobListing readJob(const FileItem &folder, const ListingOptions &options, bool &cancelled)
{
    auto stop = std::make_shared<std::atomic_bool>(false);
    auto promise = std::make_shared<QPromise<JobListing>>();
    QFutureWatcher<JobListing> watcher;
    watcher.setFuture(promise->future());
    KindLanes::shared()->start([promise, stop, folder, options] {
        promise->start();
        promise->addResult(JobListing(JobSheet::list(folder, options, 0, ListingTree::kRowCeiling,
                                                     [stop] { return stop->load(); })));
        promise->finish();
    });

    Dialogs::Wait wait;
    wait.label = Localized::kWaitingForJobSheet();
    wait.total = 1;
    wait.left = [&watcher] { return watcher.isFinished() ? 0 : 1; };
    wait.onChange = [&watcher](QObject *context, std::function<void()> changed) {
        return QObject::connect(&watcher, &QFutureWatcherBase::finished, context, std::move(changed));
    };
    cancelled = !Dialogs::current().wait(wait);
    if (cancelled) {
        stop->store(true);
        return nullptr;
    }
    return watcher.future().result();
}

} // namespace

bool Window1::_FilePrintJobSheet_Action()
{
    PrintJobSheet();
    return true;
}

void Window1::PrintJobSheet()
{
    if (m_droppedItem.isNull() || !m_droppedItem.exists()) {
        Dialogs::current().message(Localized::notFound(m_droppedItemName->text()));
        showListedFolderGone();
        return;
    }
    bool cancelled = false;
    const JobListing job = readJob(m_droppedItem, listingOptions(), cancelled);
    if (!job) {
        if (!cancelled)
            Dialogs::current().message(Localized::kFolderUnreadable());
        return;
    }
    QPrinter *printer = confirmedPrinter();
    if (!printer)
        return;
    const TreeListing listing(*job->tree);
    PrinterPageSurface surface(*printer);
    const PageComposer::Result result =
        JobSheetComposer(surface, listing, JobSheetComposer::factsOf(m_droppedItem, job->totals)).run();
    surface.finish();
    if (!result.printed)
        Dialogs::current().message(Localized::kNothingInRange().arg(result.pages));
}
