#include "window/window1.h"

#include "models/listingmodel.h"

#include "window/mypopover.h"
#include "widgets/anchors.h"
#include "printing/columnfit.h"
#include "files/dropitems.h"
#include "widgets/elidedlabel.h"
#include "widgets/iconwell.h"
#include "widgets/listbox.h"
#include "widgets/statusstrip.h"
#include "shell/mainmenubar.h"
#include "window/filetypes1.h"
#include "text/localized.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QPrinter>
#include <QPushButton>

#include <limits>

namespace {

// The content area: everything below the menu bar.
constexpr QSize kDesignSize(650, 400);
constexpr QSize kMinimumContentSize(600, 250);

// "Small system font" and "system font" sizes, in points (one point is one
// device-independent pixel on screen).
constexpr int kSmallFontSize = 11;
constexpr int kLabelFontSize = 14;

QFont fontOfSize(int points, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

Window1::Window1(MainMenuBar *menuBar, QWidget *parent)
    : QMainWindow(parent)
    , m_kindWidths(std::make_unique<ColumnFit::TextWidths>())
{
    setObjectName(QStringLiteral("Window1"));
    m_ownsMenuBar = !menuBar;
    m_menuBar = menuBar ? menuBar : new MainMenuBar;
    setMenuBar(m_menuBar);
    connect(m_menuBar, &MainMenuBar::menuBarSelected, this, &Window1::Event_MenuBarSelected);
    resize(kDesignSize);
    setMinimumSize(kMinimumContentSize);
    setMaximumSize(32000, 32000);
    setWindowFlags(windowFlags() & ~Qt::WindowFullscreenButtonHint);
    AddMenuHandlers();
    createControls();
    startKindFollow();
    startStatus();
    showListedFolder(m_droppedItem);
    startFolderWatch();
    fitWindowToContent();
    ListBox1_Opening();
    Event_Opening();
}

Window1::~Window1()
{
    // A menu bar handed in belongs to the application and outlives the window.
    if (!m_ownsMenuBar && m_menuBar)
        m_menuBar->setParent(nullptr);
}

void Window1::createControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("content"));
    central->resize(kDesignSize);
    setCentralWidget(central);
    central->installEventFilter(this);
    m_anchors = new Anchors(central, kDesignSize);
    using E = Anchors::Edge;

    m_listBox = new ListBox(central);
    m_listing = m_listBox->listModel();
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->setFont(fontOfSize(kSmallFontSize));
    m_listBox->setFrameShape(QFrame::NoFrame);
    m_listBox->setHeadings({Localized::kName(), Localized::kDateModified(), Localized::kSize(),
                            Localized::kKind(), QString(), QString()});
    m_listBox->setColumnWidths(QStringLiteral("*,134,70,210,0,0"));
    m_listBox->setDefaultRowHeight(20);
    m_listBox->setDragEnabled(true);
    m_listBox->setDragDropMode(QAbstractItemView::DragOnly);
    m_listBox->setDropIndicatorShown(false);
    m_listBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_listBox->setRowComparison([this](int a, int b, int column, qint64 &result) {
        return ListBox1_RowComparison(a, b, column, result);
    });
    m_listBox->setPaintHeaderBackground(
        [this](DrawingSurface &g, int column) { return ListBox1_PaintHeaderBackground(g, column); });
    m_listBox->setPaintCellBackground(
        [this](DrawingSurface &g, int row, int column) { return ListBox1_PaintCellBackground(g, row, column); });
    m_listBox->setPaintCellText([this](DrawingSurface &g, int row, int column, int x, int y) {
        return ListBox1_PaintCellText(g, row, column, x, y);
    });
    connect(m_listBox, &ListBox::rowExpanded, this, &Window1::ListBox1_RowExpanded);
    connect(m_listBox, &ListBox::rowCollapsed, this, &Window1::ListBox1_RowCollapsed);
    connect(m_listBox, &ListBox::doublePressed, this, &Window1::ListBox1_DoublePressed);
    m_anchors->place(m_listBox, {0, 74, 650, 306}, E::Left | E::Top | E::Right | E::Bottom);

    m_canvas = new IconWell(central);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_anchors->place(m_canvas, {16, 12, 46, 46}, E::Left | E::Top);

    // A long folder name is shortened with an ellipsis rather than cut off.
    m_droppedItemName = new ElidedLabel(central);
    m_droppedItemName->setObjectName(QStringLiteral("DropedItemName"));
    m_droppedItemName->setFont(fontOfSize(kLabelFontSize));
    m_droppedItemName->setTextInteractionFlags(Qt::NoTextInteraction);
    m_droppedItemName->setTextFormat(Qt::PlainText);
    m_droppedItemName->setWordWrap(false);
    m_anchors->place(m_droppedItemName, {71, 12, 280, 20}, E::Left | E::Top | E::Right);

    // In the band below the list, out of the way of the controls above it.
    m_statusStrip = new StatusStrip(central);
    m_statusStrip->setFont(fontOfSize(kSmallFontSize));
    m_anchors->place(m_statusStrip, {10, 381, 630, 18}, E::Left | E::Right | E::Bottom);


    m_buttonPrint = new QPushButton(Localized::kPrint(), central);
    m_buttonPrint->setObjectName(QStringLiteral("ButtonPrint"));
    m_buttonPrint->setEnabled(false);
    connect(m_buttonPrint, &QPushButton::clicked, this, &Window1::ButtonPrint_Pressed);
    m_anchors->place(m_buttonPrint, {521, 12, 115, 20}, E::Top | E::Right);

    m_buttonAdjustColumn = new QPushButton(Localized::kAdjust_Column(), central);
    m_buttonAdjustColumn->setObjectName(QStringLiteral("ButtonAdjustColumn"));
    connect(m_buttonAdjustColumn, &QPushButton::clicked, this, &Window1::ButtonAdjustColumn_Pressed);
    m_anchors->place(m_buttonAdjustColumn, {396, 12, 115, 20}, E::Top | E::Right);

    m_popover = std::make_unique<MyPopover>();

    m_label1 = new QLabel(Localized::kDetectVersion(), central);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(fontOfSize(kSmallFontSize, true));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_anchors->place(m_label1, {208, 41, 159, 20}, E::Top | E::Right);

    m_checkBoxId = new QCheckBox(QStringLiteral("InDesign"), central);
    m_checkBoxId->setObjectName(QStringLiteral("CheckBoxId"));
    m_checkBoxId->setFont(fontOfSize(kSmallFontSize));
    connect(m_checkBoxId, &QCheckBox::toggled, this, &Window1::CheckBoxId_ValueChanged);
    m_anchors->place(m_checkBoxId, {377, 41, 73, 20}, E::Top | E::Right);

    m_checkBoxAi = new QCheckBox(QStringLiteral("Illustrator"), central);
    m_checkBoxAi->setObjectName(QStringLiteral("CheckBoxAi"));
    m_checkBoxAi->setFont(fontOfSize(kSmallFontSize));
    connect(m_checkBoxAi, &QCheckBox::toggled, this, &Window1::CheckBoxAi_ValueChanged);
    m_anchors->place(m_checkBoxAi, {452, 41, 76, 20}, E::Top | E::Right);

    m_popupMenuLimitAi = new QComboBox(central);
    m_popupMenuLimitAi->setObjectName(QStringLiteral("PopupMenuLimitAi"));
    m_popupMenuLimitAi->setFont(fontOfSize(kSmallFontSize));
    m_popupMenuLimitAi->addItems(Localized::kLimitMenuItems().split(QLatin1Char('\n')));
    m_popupMenuLimitAi->setCurrentIndex(0);
    connect(m_popupMenuLimitAi, &QComboBox::currentIndexChanged, this, &Window1::PopupMenuLimitAi_SelectionChanged);
    m_anchors->place(m_popupMenuLimitAi, {530, 41, 106, 20}, E::Top | E::Right);

    fitStripToTexts();

    // Focus order: the list first, then the strip from left to right.
    setTabOrder(m_listBox, m_buttonPrint);
    setTabOrder(m_buttonPrint, m_buttonAdjustColumn);
    setTabOrder(m_buttonAdjustColumn, m_checkBoxId);
    setTabOrder(m_checkBoxId, m_checkBoxAi);
    setTabOrder(m_checkBoxAi, m_popupMenuLimitAi);
}

int Window1::menuBarHeight() const
{
    // A native menu bar (macOS) is not part of the window at all.
    if (!menuWidget() || !centralWidget() || (m_menuBar && m_menuBar->isNativeMenuBar()))
        return 0;
    layout()->activate();
    return centralWidget()->geometry().top();
}

void Window1::fitWindowToContent()
{
    // Where the menu bar sits inside the window, the window is taller by the
    // bar, so the content area below it keeps its design size and minimum
    // and the list its full height.
    const QSize bar(0, menuBarHeight());
    setMinimumSize(kMinimumContentSize + bar);
    resize(kDesignSize + bar);
    layout()->activate();
}

void Window1::fitStripToTexts()
{
    // The design widths suit another platform's fonts. Each control of the
    // strip takes at least the width its text needs in the font it is drawn
    // in (the longest entry, for the pop-up menu), in either language. It
    // keeps its right edge, and the controls to its left move over so that
    // the gaps between them stay as designed.
    const QList<QList<QWidget *>> rows = {
        {m_buttonPrint, m_buttonAdjustColumn},
        {m_popupMenuLimitAi, m_checkBoxAi, m_checkBoxId, m_label1},
    };
    for (const QList<QWidget *> &row : rows) {
        QList<QRect> design;
        for (QWidget *control : row)
            design << m_anchors->designRect(control);
        int limit = std::numeric_limits<int>::max(); // the right edge the next control may reach
        for (int i = 0; i < row.size(); ++i) {
            const QRect &d = design.at(i);
            if (i > 0)
                limit -= design.at(i - 1).left() - (d.left() + d.width());
            const int width = qMax(d.width(), row.at(i)->sizeHint().width());
            const int right = qMin(d.left() + d.width(), limit);
            const QRect fitted(right - width, d.top(), width, d.height());
            if (fitted != d)
                m_anchors->place(row.at(i), fitted, m_anchors->edges(row.at(i)));
            limit = fitted.left();
        }
    }
}

void Window1::openPath(const QString &path)
{
    Event_DropObject({FileItem::fromPath(path)});
}

void Window1::dragEnterEvent(QDragEnterEvent *event)
{
    if (DropItems::hasFileItems(event->mimeData()))
        event->acceptProposedAction();
}

void Window1::dragMoveEvent(QDragMoveEvent *event)
{
    if (DropItems::hasFileItems(event->mimeData()))
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent *event)
{
    const QList<FileItem> items = DropItems::fileItems(event->mimeData());
    if (items.isEmpty() || !FileTypes1::Any().matches(items.first()))
        return;
    event->acceptProposedAction();
    Event_DropObject(items);
}
