// What a job sheet tells of a folder beside its pages: how many files and
// folders its whole tree holds and their size, the rows its pages leave out
// at the row ceiling, and its documents per application version, counted as
// `--summary` counts them. Both the window and the command line list the
// folder here, so that they print the same sheet.
#pragma once

#include "listing/listingexport.h"
#include "listing/listingtree.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace JobSheet {

struct Totals {
    qint64 files = 0;
    qint64 folders = 0;
    quint64 bytes = 0;      // of the files
    qint64 rowsLeftOut = 0; // items of the tree that the pages do not list
    QList<ListingExport::VersionCount> versions;
};

// Counts the rows a walk hands over (each once, not at its Close).
class Tally
{
public:
    explicit Tally(const ListingOptions &options)
        : m_versions(options)
    {
    }
    void add(const ListingNode &node);
    Totals totals() const;

private:
    Totals m_totals;
    ListingExport::VersionTally m_versions;
};

struct Listing {
    // The folder as the job sheet's pages list it: sorted by name, every
    // folder row opened within the ceiling and `depthLimit`, as Expand All
    // opens them; every kind read.
    std::unique_ptr<ListingTree> tree;
    // Of the whole tree within `depthLimit`.
    Totals totals;
};

// Lists `folder` (taken to have passed the drop's checks) for a job sheet,
// reading every document it needs to with `options`; `stop` is asked
// between rows and folders, and ends the work. Null when the folder could
// not be read, or `stop` said so.
std::unique_ptr<Listing> list(const FileItem &folder, ListingOptions options, int depthLimit, qint64 ceiling,
                              const std::function<bool()> &stop = {});

// The user who runs the program, as the system names them: the full name
// with the login name after it, or the login name alone.
QString userName();

} // namespace JobSheet
