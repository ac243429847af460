// How Window1 paints its list: flat header cells with their own rules and
// separators, rows in two alternating shades, cell text at 12 points, and the
// two rules the window draws above and below the list. Every paint asks the
// desktop's appearance afresh, so switching between light and dark shows at
// once.
#include "environment/appearance.h"
#include "drawing/drawingsurface.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace {

// A colour in the light and in the dark appearance, as 0xRRGGBB with a
// transparency (0 opaque, 255 invisible).
struct Shade {
    quint32 light;
    quint32 dark;
    int lightTransparency = 0;

    QColor in(bool darkMode) const
    {
        return darkMode ? Appearance::colour(dark) : Appearance::colour(light, lightTransparency);
    }
};

struct HeaderStyle {
    Shade fill;
    Shade bottomRuleWithBorder;
    Shade bottomRuleWithoutBorder;
    Shade separator;
    int separatorInset;
};

// From system version 11 on, the header is flatter and its separators fainter.
constexpr HeaderStyle kFlatHeader{{0xFFFFFF, 0x171717}, {0xD5D5D5, 0x383838}, {0xDFDFDF, 0x383838},
                                  {0xC0C0C0, 0x303030, 153}, 5};
constexpr HeaderStyle kOlderHeader{{0xFFFFFF, 0x222222}, {0xE6E6E6, 0x464646}, {0xE6E6E6, 0x464646},
                                   {0xD5D5D5, 0x363636}, 4};

constexpr Shade kEvenRow{0xFFFFFF, 0x1F1F1F, 243};
constexpr Shade kOddRow{0xF1F2F2, 0x171717};
constexpr Shade kWindowRule{0xD6D6D6, 0x363636};

constexpr int kCellTextSize = 12;

} // namespace

bool Window1::ListBox1_PaintHeaderBackground(DrawingSurface &g, int column)
{
    const bool dark = Appearance::isDarkMode();
    const HeaderStyle &style = m_systemVerInt >= kFlatHeaderSystemVersion ? kFlatHeader : kOlderHeader;
    const bool border = m_listBox->hasBorder();
    const int w = g.width();
    const int h = g.height();

    // A list with a border keeps the top pixel row for it.
    g.setDrawingColor(style.fill.in(dark));
    if (border)
        g.fillRectangle(0, 1, w, h);
    else
        g.fillRectangle(0, 0, w, h);

    g.setDrawingColor((border ? style.bottomRuleWithBorder : style.bottomRuleWithoutBorder).in(dark));
    g.drawLine(0, h - 1, w, h - 1);

    if (column != m_listBox->columnCount() - 1) {
        const int x = border ? w - 2 : w - 1;
        const int inset = style.separatorInset;
        g.setDrawingColor(style.separator.in(dark));
        g.drawLine(x, inset, x, h - inset);
    }
    return true;
}

bool Window1::ListBox1_PaintCellBackground(DrawingSurface &g, int row, int)
{
    if (row == m_listBox->selectedRowIndex())
        return false;
    g.setDrawingColor((row % 2 == 1 ? kOddRow : kEvenRow).in(Appearance::isDarkMode()));
    g.fillRectangle(0, 0, g.width(), g.height());
    return true;
}

bool Window1::ListBox1_PaintCellText(DrawingSurface &g, int row, int, int, int)
{
    if (row <= m_listBox->rowCount() - 1)
        g.setFontSize(kCellTextSize);
    return false;
}

void Window1::setSystemVerInt(qint64 version)
{
    m_systemVerInt = version;
    m_listBox->header()->viewport()->update();
}

void Window1::Event_Paint(DrawingSurface &g, const QRegion &)
{
    const QRect list = m_listBox->geometry();
    g.setDrawingColor(kWindowRule.in(Appearance::isDarkMode()));
    g.drawLine(list.left(), list.top() - 1, g.width(), list.top() - 1);
    const int below = list.top() + list.height() + 1;
    g.drawLine(list.left(), below, g.width(), below);
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    // The controls sit on the content widget, so the window's own painting
    // happens there, beneath them.
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        auto *content = centralWidget();
        QPainter painter(content);
        DrawingSurface g(&painter, content->width(), content->height());
        Event_Paint(g, static_cast<QPaintEvent *>(event)->region());
    }
    return QMainWindow::eventFilter(watched, event);
}
