// The --pdf mode: the folder is listed as a drop would list it, sorted by
// name, and its printed pages go to a PDF file, with no display and nothing
// that waits for a user.
#include "commandline/commandline.h"

#include "listing/listingtree.h"
#include "widgets/dialogs.h"
#include "files/outputfile.h"
#include "drawing/printerpagesurface.h"
#include "printing/pagecomposer.h"
#include "printing/treelisting.h"
#include "shell/app.h"
#include "text/localized.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextStream>

#include <functional>
#include <memory>
#include <utility>

#include <unistd.h>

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

QPageSize paperNamed(const QString &name)
{
    for (const auto &[paperName, id] : papers()) {
        if (name.compare(paperName, Qt::CaseInsensitive) == 0)
            return QPageSize(id);
    }
    // Without a choice: the paper of the user's locale.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

// Stands in for the dialogs while the file is written: what would have come
// up in a message box is kept, and the job fails with it.
class NoDialogs : public Dialogs
{
public:
    NoDialogs()
        : m_previous(&Dialogs::current())
    {
        Dialogs::setCurrent(this);
    }
    ~NoDialogs() override { Dialogs::setCurrent(m_previous); }

    void beep() override {}
    void message(const QString &text) override { messages << text; }
    void alert(const QString &message, const QString &) override { messages << message; }
    void about(const QString &, const QString &) override {}
    bool pageSetup(QPrinter &) override { return false; }
    bool print(QPrinter &, const QString &) override { return false; }
    void printPreview(QPrinter &, const std::function<void(QPrinter &)> &) override {}

    QStringList messages;

private:
    Dialogs *m_previous;
};

// The folder listed as a drop lists it; null, once `err` has been told why,
// when it cannot be.
std::unique_ptr<ListingTree> listFolder(const Options &options, QTextStream &err)
{
    const FileItem folder(options.folder);
    if (!isListable(folder, false, err))
        return nullptr;
    std::unique_ptr<ListingTree> tree = TreeListing::listDropped(folder, options.expandAll, listingOptions(options));
    if (!tree)
        tell(err, LocalizedCommandLine::kCouldNotList().arg(escapeField(folder.nativePath())));
    return tree;
}

int cannotWrite(QTextStream &err, const QString &path, const QString &why)
{
    tell(err, LocalizedCommandLine::kCannotWrite().arg(path, why));
    return 2;
}

// The pages are those Print prints, cut where the window stops too; the
// warning says so.
int leftRowsOut(QTextStream &err, const Options &options)
{
    tell(err, LocalizedCommandLine::kPdfLeftRowsOut().arg(escapeField(options.folder)));
    return 1;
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

int runPdf(const Options &options, QTextStream &err)
{
    NoDialogs noDialogs;
    // A folder that cannot be listed is told of before an output that
    // cannot be written.
    const std::unique_ptr<ListingTree> tree = listFolder(options, err);
    if (!tree)
        return 2;
    // By the row ceiling of --expand-all.
    const bool rowsLeftOut = options.expandAll && expansionLeftRowsOut(*tree);

    // Written beside the target and renamed over it only when complete, so
    // a failure leaves no file behind and an earlier one untouched; a FIFO,
    // a terminal or a device gets the stream as it is, and "-" is standard
    // output. It is opened only once the folder is read: where the system
    // cannot make a nameless temporary file, it makes a visible one, in the
    // folder itself when the output goes there.
    const QString path = escapeField(options.pdfFile);
    const std::unique_ptr<OutputFile> file = options.pdfFile == "-"
        ? std::make_unique<OutputFile>(STDOUT_FILENO)
        : std::make_unique<OutputFile>(options.pdfFile, OutputFile::OtherTarget::WriteInto);
    QPdfWriter writer(file.get());
    writer.setCreator(QStringLiteral("Quorlex %1").arg(QLatin1String(App::kVersion)));
    // The whole sheet is the printable area; the pages keep their own
    // margins.
    writer.setPageLayout(QPageLayout(paperNamed(options.paper),
                                     options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));
    // The writer starts on its device with the first sheet handed over.
    PrinterPageSurface surface(writer, 1, PageSurface::kNoLastPage);

    if (!file->open(QIODevice::WriteOnly))
        return cannotWrite(err, path, file->errorString());

    const TreeListing printed(*tree);
    writer.setTitle(printed.title());
    if (!printed.droppedItem().exists())
        noDialogs.message(Localized::notFound(printed.title()));
    else if (const PageComposer::Result result = PageComposer(surface, printed).run(); !result.printed)
        noDialogs.message(Localized::kNothingInRange().arg(result.pages));
    if (!noDialogs.messages.isEmpty()) {
        tell(err, noDialogs.messages.first());
        return 2;
    }
    if (!surface.finish() || !file->commit())
        return cannotWrite(err, path, file->errorString());
    return rowsLeftOut ? leftRowsOut(err, options) : 0;
}

} // namespace CommandLine
