// A job sheet on paper: first a sheet that tells of the folder (its path,
// when it was printed and by whom, its totals and its documents per
// application version), then the listing's pages as Print composes them,
// each under the folder's path and numbered "page n of N". A long table of
// versions goes on over further sheets.
#pragma once

#include "listing/jobsheet.h"
#include "printing/pagecomposer.h"

#include <QList>
#include <QString>

#include <utility>

class PageSurface;
class PrintedListing;

class JobSheetComposer
{
public:
    struct Facts {
        QString path;      // the folder's full path
        QString printedAt; // the date and time, as the Date Modified column writes them
        QString userName;
        JobSheet::Totals totals;
    };

    // The facts of `folder` with `totals`, printed now by the user who runs
    // the program.
    static Facts factsOf(const FileItem &folder, const JobSheet::Totals &totals);

    JobSheetComposer(PageSurface &surface, const PrintedListing &listing, const Facts &facts);

    // Draws every sheet in the surface's range; pages counts the first
    // sheets and the listing's.
    PageComposer::Result run();

    // The sheets before the listing's pages.
    int firstSheets() const;

private:
    struct Column {
        double x = 0;
        double room = 0;
    };
    // The line at which the version table's first row stands on `sheet`
    // (from 1), and how many of its rows that sheet holds.
    double firstRowOn(int sheet) const;
    int rowsOn(int sheet) const;
    void drawSheet(int sheet, qsizetype firstRow);
    // The first sheet's lines, label and value, from the folder down to
    // the totals; and the line of the last one drawn.
    QList<std::pair<QString, QString>> fields() const;
    double drawFields();
    double drawTableHeadings(double y);

    PageSurface &m_surface;
    const PrintedListing &m_listing;
    Facts m_facts;
    double m_width = 0;
    double m_height = 0;
    double m_rightEdge = 0;
    double m_valueX = 0;
    Column m_application;
    Column m_version;
};
