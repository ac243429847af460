/*
 * Carries out the steps that --pdf and --print share. A run lists the folder with listPages,
 * either as a drop lists it (opened with --expand-all) or through JobSheet for --sheet. It notes
 * whether the row ceiling left rows out, then composes the pages on a surface. A NoDialogs must be
 * alive while composing, because it becomes the current Dialogs and keeps every message a dialog
 * would have shown. composePages turns the first kept message into the one line on `err`.
 */
#include "commandline/pagejob.h"

#include "listing/jobsheet.h"
#include "listing/listingtree.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "text/localized.h"

#include <QLocale>
#include <QTextStream>

#include <limits>
#include <utility>

namespace CommandLine {

namespace {

// This order is the order pdfPaperNames lists; paperNamed searches the same table, ignoring letter
// case.
const QList<std::pair<QString, QPageSize::PageSizeId>> &papers()
{
    static const QList<std::pair<QString, QPageSize::PageSizeId>> list = {
        {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal},
        {QStringLiteral("A3"), QPageSize::A3},
    };
    return list;
}

} // namespace

QStringList pdfPaperNames()
{
    QStringList names;
    for (const auto &paper : papers())
        names << paper.first;
    return names;
}

bool isPdfPaper(const QString &name)
{
    // For example "a4" and "LETTER" pass, while "A5" does not.
    return pdfPaperNames().contains(name, Qt::CaseInsensitive);
}

namespace PageJob {

namespace {

QString typedFolder(const Options &options)
{
    return escapeField(options.typedFolders.isEmpty() ? options.folder : options.typedFolders.first());
}

} // namespace

// The previous Dialogs is kept so that the destructor puts it back, which makes the instances nest
// in scope order.
NoDialogs::NoDialogs()
    : m_previous(&Dialogs::current())
{
    Dialogs::setCurrent(this);
}

NoDialogs::~NoDialogs()
{
    Dialogs::setCurrent(m_previous);
}

std::unique_ptr<ListingTree> listFolder(const Options &options, QTextStream &err)
{
    const FileItem folder(options.folder);
    // value(0) is an empty array when no typed names were kept, and isListable then names the
    // folder by its path.
    if (!isListable(folder, options.all, err, options.typedFolders.value(0)))
        return nullptr;
    const qint64 ceiling = rowCeiling(options);
    // The same ceiling bounds the opening below, so neither step holds more rows than the other.
    std::unique_ptr<ListingTree> tree = TreeListing::listDropped(folder, false, listingOptions(options), ceiling);
    if (!tree)
        tell(err, LocalizedCommandLine::kCouldNotList().arg(typedFolder(options)));
    else if (options.expandAll)
        tree->expandAllWithin(ceiling, options.depth);
    return tree;
}

qint64 rowCeiling(const Options &options)
{
    // The pages need every row at once, so a whole tree is held; the
    // user asked for it.
    return options.all ? std::numeric_limits<qint64>::max() : ListingTree::kRowCeiling;
}

bool leavesRowsOut(const ListingTree &tree, const Options &options)
{
    // With --all there is no ceiling, so nothing can have been left out and the tree is not
    // walked.
    return options.expandAll && !options.all && expansionLeftRowsOut(tree, options.depth);
}

std::unique_ptr<Listed> listPages(const Options &options, QTextStream &err)
{
    auto listed = std::make_unique<Listed>();
    if (!options.sheet) {
        listed->tree = listFolder(options, err);
        if (!listed->tree)
            return nullptr;
        listed->rowsLeftOut = leavesRowsOut(*listed->tree, options);
        return listed;
    }
    // On the --sheet path JobSheet::list takes the depth and the ceiling itself; options.expandAll
    // is not consulted here.
    const FileItem folder(options.folder);
    if (!isListable(folder, options.all, err, options.typedFolders.value(0)))
        return nullptr;
    std::unique_ptr<JobSheet::Listing> job =
        JobSheet::list(folder, listingOptions(options), options.depth, rowCeiling(options));
    if (!job) {
        tell(err, LocalizedCommandLine::kCouldNotList().arg(typedFolder(options)));
        return nullptr;
    }
    listed->tree = std::move(job->tree);
    // Any positive count of rows left out counts as left out.
    listed->rowsLeftOut = job->totals.rowsLeftOut > 0;
    listed->sheet = JobSheetComposer::factsOf(folder, job->totals);
    return listed;
}

QPageSize paperNamed(const QString &name)
{
    for (const auto &[paperName, id] : papers()) {
        if (name.compare(paperName, Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    }
    // Without a choice: the paper of the user's locale.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

bool composePages(PageSurface &surface, const PrintedListing &listing, NoDialogs &noDialogs, QTextStream &err,
                  const std::optional<JobSheetComposer::Facts> &sheet)
{
    auto compose = [&] {
        return sheet ? JobSheetComposer(surface, listing, *sheet).run() : PageComposer(surface, listing).run();
    };
    // A dropped item that no longer exists is reported without composing anything.
    if (!listing.droppedItem().exists())
        noDialogs.message(Localized::notFound(listing.title()));
    else if (const PageComposer::Result result = compose(); !result.printed)
        noDialogs.message(Localized::kNothingInRange().arg(result.pages));
    if (noDialogs.messages.isEmpty())
        return true;
    // Only the first kept message is told; any later ones are dropped.
    tell(err, noDialogs.messages.first());
    return false;
}

// The pages are those Print prints, cut where the window stops too; the
// warning says so.
int leftRowsOut(QTextStream &err, const Options &options)
{
    using namespace LocalizedCommandLine;
    tell(err, (options.sheet ? kSheetLeftRowsOut() : kPdfLeftRowsOut()).arg(typedFolder(options)));
    // The same code as runList uses for missing rows: the output was still written.
    return 1;
}

} // namespace PageJob

} // namespace CommandLine
