#include "commandline/pagejob.h"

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
    return pdfPaperNames().contains(name, Qt::CaseInsensitive);
}

namespace PageJob {

namespace {

QString typedFolder(const Options &options)
{
    return escapeField(options.typedFolders.isEmpty() ? options.folder : options.typedFolders.first());
}

} // namespace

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
    if (!isListable(folder, options.all, err, options.typedFolders.value(0)))
        return nullptr;
    const qint64 ceiling = rowCeiling(options);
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
    return options.expandAll && !options.all && expansionLeftRowsOut(tree, options.depth);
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

bool composePages(PageSurface &surface, const PrintedListing &listing, NoDialogs &noDialogs, QTextStream &err)
{
    if (!listing.droppedItem().exists())
        noDialogs.message(Localized::notFound(listing.title()));
    else if (const PageComposer::Result result = PageComposer(surface, listing).run(); !result.printed)
        noDialogs.message(Localized::kNothingInRange().arg(result.pages));
    if (noDialogs.messages.isEmpty())
        return true;
    tell(err, noDialogs.messages.first());
    return false;
}

// The pages are those Print prints, cut where the window stops too; the
// warning says so.
int leftRowsOut(QTextStream &err, const Options &options)
{
    tell(err, LocalizedCommandLine::kPdfLeftRowsOut().arg(typedFolder(options)));
    return 1;
}

} // namespace PageJob

} // namespace CommandLine
