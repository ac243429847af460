// What --pdf and --print share: the folder listed as a drop lists it, the
// paper by name, and the pages composed with no dialog to show.
#pragma once

#include "commandline/commandline.h"
#include "printing/jobsheetcomposer.h"
#include "widgets/dialogs.h"

#include <QPageSize>
#include <QStringList>

#include <memory>
#include <optional>

class PageSurface;
class PrintedListing;

namespace CommandLine::PageJob {

// Stands in for the dialogs while the pages are made: what would have come
// up in a message box is kept, and the job fails with it.
class NoDialogs : public Dialogs
{
public:
    NoDialogs();
    ~NoDialogs() override;

    void beep() override {}
    void message(const QString &text) override { messages << text; }
    void alert(const QString &message, const QString &) override { messages << message; }
    void about(const QString &, const QString &) override {}
    bool pageSetup(QPrinter &) override { return false; }
    bool print(QPrinter &, const QString &) override { return false; }
    void printPreview(QPrinter &, const std::function<void(QPrinter &)> &) override {}
    // Its listing reads every kind as it goes, so nothing is ever left.
    bool wait(const Wait &wait) override { return wait.left() <= 0; }

    QStringList messages;

private:
    Dialogs *m_previous;
};

// The folder listed as a drop lists it (with --all, however many items and
// rows it has); null, once `err` has been told why, when it cannot be.
std::unique_ptr<ListingTree> listFolder(const Options &options, QTextStream &err);
// The rows the listing may hold: the window's ceiling, or none with --all.
qint64 rowCeiling(const Options &options);
// Whether --expand-all stopped at the ceiling with rows left out.
bool leavesRowsOut(const ListingTree &tree, const Options &options);

// What a run prints: the folder's rows as its pages list them, with --sheet
// what the job sheet tells of it, and whether the row ceiling left rows out.
struct Listed {
    std::unique_ptr<ListingTree> tree;
    std::optional<JobSheetComposer::Facts> sheet;
    bool rowsLeftOut = false;
};
// The folder listed as the options ask: as a drop lists it (opened with
// --expand-all), or for a job sheet; null, once `err` has been told why,
// when it cannot be.
std::unique_ptr<Listed> listPages(const Options &options, QTextStream &err);

// One of pdfPaperNames(), letter case ignored; an empty name is the paper of
// the user's locale.
QPageSize paperNamed(const QString &name);

// Composes `listing`'s pages on `surface`; false, once `err` has been told
// why, when there was nothing to print.
// With `sheet`, the job sheet comes first.
bool composePages(PageSurface &surface, const PrintedListing &listing, NoDialogs &noDialogs, QTextStream &err,
                  const std::optional<JobSheetComposer::Facts> &sheet = std::nullopt);

// The warning that the row ceiling left rows out of the pages; the exit
// status that goes with it.
int leftRowsOut(QTextStream &err, const Options &options);

} // namespace CommandLine::PageJob
