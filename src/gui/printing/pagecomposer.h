// Lays a listing out on pages of its own making: a header with the folder's
// icon and name, the column headings with the sort arrow, one line per row
// and a footer rule with the page number. The layout comes from fixed
// numbers in points (most of them scaled by 0.75 from the screen's), and
// the columns are placed from the right edge, so a wider sheet moves them.
#pragma once

#include "printing/printedlisting.h"

#include <QString>
#include <QStringList>

class PageSurface;

class PageComposer
{
public:
    struct Result {
        int pages = 0;        // pages composed, erased ones included
        bool printed = false; // false when the chosen range starts after the last page
    };

    // What a job sheet adds to the listing's pages.
    struct JobPages {
        // Under the title of every page, shortened in the middle if it must;
        // empty for none.
        QString path;
        // The job's sheets before the listing's first page: the surface's
        // range counts them, the listing's page numbers do not.
        int pagesBefore = 0;
        // The listing's number of pages, for "page n of N" in the footer; 0
        // for the page number alone.
        int pageCount = 0;
    };

    PageComposer(PageSurface &surface, const PrintedListing &listing);
    PageComposer(PageSurface &surface, const PrintedListing &listing, const JobPages &job);

    // Draws every page in the surface's range onto it.
    Result run();

    // The pages `rows` rows take on a sheet `height` points high.
    static int pageCount(double height, int rows);

    // The width of `text` in the system font at `size`, in points.
    static double StringsWidth(const QString &text, qint64 size);

    // The top of every sheet: the folder's icon and name, `path` under them
    // when it is not empty, and the rule below; returns the rule's line.
    static double drawTitle(PageSurface &surface, const PrintedListing &listing, const QString &path);
    // The rule above the footer; returns its line.
    static double drawFooterRule(PageSurface &surface, float fontSize);

private:
    void pageHeader();
    void pageFooter();
    void drawRow(const PrintedRow &row, const FileItem::Stat &stat, double y);
    void drawDate(const QString &date, double y);
    void drawKind(const QString &kind, double y);
    // The largest size from `largest` down to 6 points, in quarter points,
    // at which `text` fits `room`; 0 when it fits at none. The font is left
    // at that size, or at 6.
    float fittingSize(const QString &text, double room, float largest);
    // `text` broken into two lines that each fit `room` in the current
    // font; none when two are not enough.
    QStringList twoLines(const QString &text, double room) const;
    // `text` shortened in the middle, with an ellipsis, to fit `width` in
    // the current font.
    QString elidedInTheMiddle(const QString &text, double width) const;
    // False when the range ends with the page just finished.
    bool pageBreak();
    void setFontSize(float size);

    PageSurface &m_surface;
    const PrintedListing &m_listing;
    JobPages m_job;
    double m_width = 0;
    double m_height = 0;
    double m_rightEdge = 0;
    double m_dateX = 0;
    double m_sizeX = 0;
    double m_kindX = 0;
    double m_dateRoom = 0;
    int m_page = 1;
    int m_rowOnPage = 0;
    float m_fontSize = 0;
};
