// What the printed pages are composed from: the dropped folder, the rows in
// list order with their texts and row data, and the sort state. A listing
// tree answers them (TreeListing), for the window as for the command line.
#pragma once

#include "files/fileitem.h"

#include <QString>

struct PrintedRow {
    FileItem item; // null or gone: the line stays blank
    QString name;
    QString date;
    QString size;
    QString kind;
    bool isFolder = false;
    qint64 depth = 1; // 1 for the top level
    bool isExpanded = false;
};

class PrintedListing
{
public:
    virtual ~PrintedListing() = default;

    virtual FileItem droppedItem() const = 0;
    virtual QString title() const = 0;
    virtual int rowCount() const = 0;
    virtual PrintedRow row(int index) const = 0;
    // The column the list is sorted by (0 to 3), and that column's
    // direction: 1 ascending, -1 descending, 0 not sorted.
    virtual int sortColumn() const = 0;
    virtual int sortDirection() const = 0;
};
