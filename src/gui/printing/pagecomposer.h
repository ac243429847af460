// Lays a listing out on pages of its own making: a header with the folder's
// icon and name, the column headings with the sort arrow, one line per row
// and a footer rule with the page number. The layout comes from fixed
// numbers in points (most of them scaled by 0.75 from the screen's), and
// the columns are placed from the right edge, so a wider sheet moves them.
#pragma once

#include "printing/printedlisting.h"

#include <QString>

class PageSurface;

class PageComposer
{
public:
    struct Result {
        int pages = 0;        // pages composed, erased ones included
        bool printed = false; // false when the chosen range starts after the last page
    };

    PageComposer(PageSurface &surface, const PrintedListing &listing);

    // Draws every page in the surface's range onto it.
    Result run();

    // The width of `text` in the system font at `size`, in points.
    static double StringsWidth(const QString &text, qint64 size);

private:
    void pageHeader();
    void pageFooter();
    void drawRow(const PrintedRow &row, const FileItem::Stat &stat, double y);
    // False when the range ends with the page just finished.
    bool pageBreak();
    void setFontSize(float size);

    PageSurface &m_surface;
    const PrintedListing &m_listing;
    double m_width = 0;
    double m_height = 0;
    double m_rightEdge = 0;
    double m_dateX = 0;
    double m_sizeX = 0;
    double m_kindX = 0;
    int m_page = 1;
    int m_rowOnPage = 0;
    float m_fontSize = 0;
};
