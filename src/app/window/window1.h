// The one document window: the dropped folder's icon and name, the print and
// column buttons, the version switches and the hierarchical list below them.
//
// Its methods are spread over window1_*.cpp by subject: the listing, Expand
// All, printing, painting, the version switches, the menus; window1.cpp
// builds the window and its controls. The rows themselves are a ListingTree
// that the list's ListingModel shows.
#pragma once

#include "listing/listingoptions.h"
#include "files/fileitem.h"
#include "shell/mainmenubar.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <memory>

namespace ColumnFit {
class TextWidths;
}
class Anchors;
class DrawingSurface;
class FolderWatch;
class ListingModel;
class PageSurface;
class QPrinter;
class IconWell;
class ListBox;
class MyPopover;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRegion;
class QTimer;
class StatusStrip;

class Window1 : public QMainWindow
{
    Q_OBJECT
public:
    // The window installs `menuBar` as its own; without one it builds its own.
    explicit Window1(MainMenuBar *menuBar = nullptr, QWidget *parent = nullptr);
    ~Window1() override;

    // The controls, by their creation names.
    ListBox *ListBox1() const { return m_listBox; }
    IconWell *Canvas1() const { return m_canvas; }
    QLabel *DropedItemName() const { return m_droppedItemName; }
    QPushButton *ButtonPrint() const { return m_buttonPrint; }
    QPushButton *ButtonAdjustColumn() const { return m_buttonAdjustColumn; }
    MyPopover *MyPopover1() const { return m_popover.get(); }
    QLabel *Label1() const { return m_label1; }
    QCheckBox *CheckBoxId() const { return m_checkBoxId; }
    QCheckBox *CheckBoxAi() const { return m_checkBoxAi; }
    QComboBox *PopupMenuLimitAi() const { return m_popupMenuLimitAi; }

    MainMenuBar *mainMenuBar() const { return m_menuBar; }
    // The height the menu bar takes from the window above the content area:
    // 0 where the menu bar is not part of the window.
    int menuBarHeight() const;

    // The items of the menu bar, by name.
#define QUORLEX_MENU_ITEM(name) \
    MenuItem *name() const { return menuItem(QStringLiteral(#name)); }
    QUORLEX_MENU_ITEM(FileMenu)
    QUORLEX_MENU_ITEM(FileOpenFolder)
    QUORLEX_MENU_ITEM(FileOpenRecent)
    QUORLEX_MENU_ITEM(FileOpenRecentSeparator)
    QUORLEX_MENU_ITEM(FileOpenRecentClear)
    QUORLEX_MENU_ITEM(FileSeparatorOpen)
    QUORLEX_MENU_ITEM(FileClose)
    QUORLEX_MENU_ITEM(UntitledSeparator)
    QUORLEX_MENU_ITEM(FilePageSetup)
    QUORLEX_MENU_ITEM(FilePrint)
    QUORLEX_MENU_ITEM(FilePrintPreview)
    QUORLEX_MENU_ITEM(FilePrintJobSheet)
    QUORLEX_MENU_ITEM(UntitledSeparator1)
    QUORLEX_MENU_ITEM(FileShowinFinder)
    QUORLEX_MENU_ITEM(UntitledSeparator2)
    QUORLEX_MENU_ITEM(AppAbout)
    QUORLEX_MENU_ITEM(FileSeparator1)
    QUORLEX_MENU_ITEM(FileQuit)
    QUORLEX_MENU_ITEM(EditMenu)
    QUORLEX_MENU_ITEM(EditUndo)
    QUORLEX_MENU_ITEM(EditRedo)
    QUORLEX_MENU_ITEM(EditSeparator1)
    QUORLEX_MENU_ITEM(EditCut)
    QUORLEX_MENU_ITEM(EditCopy)
    QUORLEX_MENU_ITEM(EditPaste)
    QUORLEX_MENU_ITEM(EditClear)
    QUORLEX_MENU_ITEM(EditSelectAll)
    QUORLEX_MENU_ITEM(ViewMenu)
    QUORLEX_MENU_ITEM(ViewAdjustColumn)
    QUORLEX_MENU_ITEM(UntitledSeparator3)
    QUORLEX_MENU_ITEM(ViewExpandAll)
    QUORLEX_MENU_ITEM(ViewCollapseAll)
    QUORLEX_MENU_ITEM(ViewReload)
    QUORLEX_MENU_ITEM(ViewShowHiddenFiles)
    QUORLEX_MENU_ITEM(ViewShowCreators)
    QUORLEX_MENU_ITEM(WindowMenu)
    QUORLEX_MENU_ITEM(WindowMinimize)
    QUORLEX_MENU_ITEM(WindowZoom)
    QUORLEX_MENU_ITEM(WindowSeparator1)
    QUORLEX_MENU_ITEM(WindowAdjustPosition)
    QUORLEX_MENU_ITEM(UntitledSeparator0)
    QUORLEX_MENU_ITEM(WindowBringAlltoFront)
    QUORLEX_MENU_ITEM(HelpMenu)
    QUORLEX_MENU_ITEM(HelpChangeLog)
#undef QUORLEX_MENU_ITEM
    MenuItem *menuItem(const QString &name) const;

    // Opening and closing the window: its place, size, column widths and
    // switches come from the settings variables and go back to them.
    void Event_Opening();
    void Event_Closing();

    // The drop: only the first item counts.
    void Event_DropObject(const QList<FileItem> &dragItems);
    // Lists `folder`, taken to have passed the drop's checks.
    void Execute(const FileItem &folder);
    // A start with an item, from the command line or a file manager's "Open
    // With": a folder goes to the drop handler exactly as a drop of it would;
    // any other item (a file, a package, a link) drops the folder that holds
    // it and selects the item's row, as a file manager hands files too. An
    // item that is not there is refused as a drop is, with a notice that
    // names it.
    void openItem(const FileItem &item);
    // Hands the item to the drop handler, exactly as a drop of it would.
    void openPath(const QString &path);

    // File > Open Folder: the folder chosen goes to the drop handler as a
    // drop of it would; a cancelled choice changes nothing.
    bool _FileOpenFolder_Action();
    // File > Open Recent: a folder listed before, which goes to the drop
    // handler too; one that has gone leaves the menu, and the user is told.
    void openRecentFolder(const QString &path);
    bool _FileOpenRecentClear_Action();

    // The list's handlers: a folder row opened or closed, a double click.
    void ListBox1_RowExpanded(int row);
    void ListBox1_RowCollapsed(int row);
    void ListBox1_DoublePressed();

    // The menu commands of the window.
    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _FilePrintPreview_Action();
    bool _FilePrintJobSheet_Action();
    bool _FileShowinFinder_Action();
    bool _ViewAdjustColumn_Action();
    bool _ViewExpandAll_Action();
    bool _ViewCollapseAll_Action();
    bool _ViewReload_Action();
    bool _ViewShowHiddenFiles_Action();
    bool _ViewShowCreators_Action();
    bool _WindowAdjustPosition_Action();
    void Print();
    // The job sheet of the listed folder: read anew through the listing
    // core, as `quorlex --sheet` reads it, while a progress dialog waits;
    // then the print dialog.
    void PrintJobSheet();

    // Draws the listing's pages onto `surface`. A dropped folder that has
    // gone is reported instead, and the list emptied.
    void MakePages(PageSurface &surface);

    // The items of the dropped tree, counted up to one past the row ceiling:
    // Expand All is offered only for a tree within it. 0 for anything but a
    // folder.
    static qint64 CountAllItems(const FileItem &item);
    // What the rows are listed with: the version switches, time limit and
    // Show Hidden Files as the settings hold them now.
    static ListingOptions listingOptions();

    // Watches the listed folder and the open folder rows, whose changes the
    // list then shows.
    const FolderWatch *folderWatch() const { return m_folderWatch; }
    // The strip below the list: the counts of the rows, the selection,
    // messages, and the quiet sign shown while kinds are still being read.
    StatusStrip *statusStrip() const { return m_statusStrip; }
    QLabel *kindsSign() const;
    // The sign that the list no longer follows its folder by itself.
    QLabel *watchSign() const;

    // The listed folder (null when none), and its count of items.
    const FileItem &DropedItem() const { return m_droppedItem; }
    qint64 AllItemsCount() const { return m_allItemsCount; }
    // The page setup kept between Page Setup and Print; null until first used.
    const QPrinter *ThePrinterSetup() const { return m_printerSetup.get(); }

    // The system version the list's header style follows (it changes at
    // version 11): read from the system when the window opens, and settable
    // so that either style can be shown anywhere.
    static constexpr qint64 kFlatHeaderSystemVersion = 110000;
    qint64 SystemVerInt() const { return m_systemVerInt; }
    void setSystemVerInt(qint64 version);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kKindOffset = 6;
    static constexpr int kNameMinimumWidth = 150;

    void createControls();
    void fitStripToTexts();
    void fitWindowToContent();
    void Event_Restored();

    // The menus.
    void AddMenuHandlers();
    void Event_MenuBarSelected();

    // What the window shows of the folder it lists, or of none: its title,
    // the empty list's hint, and Open Recent.
    void showListedFolder(const FileItem &folder);
    void rememberRecentFolder(const FileItem &folder);
    void rebuildRecentMenu();

    // The listing.
    // False when the folder could not be read.
    bool RunExpand(const FileItem &folder, qint64 depth);
    void ListBox1_Opening();
    bool ListBox1_RowComparison(int row1, int row2, int column, qint64 &result);
    void showCeilingNotice();
    void emptyWindow();
    // The row values, as the list's model keeps them.
    FileItem rowItem(int row) const;
    bool rowIsFolder(int row) const;
    qint64 rowDepth(int row) const;
    bool rowIsExpanded(int row) const;
    // Whether the row is shown open, kept on its listing row so that the
    // listing's own opening of rows skips it as the list would.
    void setRowOpen(int row, bool open);

    // Keeping the list as the folders now stand.
    void startFolderWatch();
    void watchShownFolders();
    void refreshFolders(const QStringList &paths);
    void showListedFolderGone();
    void listDroppedFolderAfresh();

    // Collapse All.
    void DoCollapse();
    static void CountVisibleItemsInFolder(const FileItem &folder, qint64 &count);

    // Columns and the version switches.
    void AdjustColumnWidth();
    void ButtonAdjustColumn_Pressed();
    void CheckBoxId_ValueChanged();
    void CheckBoxAi_ValueChanged();
    void PopupMenuLimitAi_SelectionChanged();
    void ShowVersion();

    // The strip below the list follows the rows and the selection.
    void startStatus();
    void updateStatus();

    // Kinds read apart: the sort and column fit follow them as they come.
    void startKindFollow();
    void followKinds();
    // Printing.
    bool waitForKinds();
    QPrinter &printerSetup();
    // The page setup, on all pages, once the user has confirmed the print
    // dialog; null on cancel.
    QPrinter *confirmedPrinter();
    void PrintPreview();
    void ButtonPrint_Pressed();
    // Composes onto the printer and ends its job.
    void printOn(QPrinter &printer);

    // Painting: the list's header and rows and the rules around the list.
    bool ListBox1_PaintHeaderBackground(DrawingSurface &g, int column);
    bool ListBox1_PaintCellBackground(DrawingSurface &g, int row, int column);
    bool ListBox1_PaintCellText(DrawingSurface &g, int row, int column, int x, int y);
    void Event_Paint(DrawingSurface &g, const QRegion &areas);

    QPointer<MainMenuBar> m_menuBar;
    bool m_ownsMenuBar = true;
    ListBox *m_listBox = nullptr;
    ListingModel *m_listing = nullptr; // the rows of ListBox1, owned by it
    IconWell *m_canvas = nullptr;
    QLabel *m_droppedItemName = nullptr;
    QPushButton *m_buttonPrint = nullptr;
    QPushButton *m_buttonAdjustColumn = nullptr;
    std::unique_ptr<MyPopover> m_popover;
    QLabel *m_label1 = nullptr;
    QCheckBox *m_checkBoxId = nullptr;
    QCheckBox *m_checkBoxAi = nullptr;
    QComboBox *m_popupMenuLimitAi = nullptr;
    StatusStrip *m_statusStrip = nullptr;
    QTimer *m_kindsFollow = nullptr;
    Anchors *m_anchors = nullptr;
    std::unique_ptr<ColumnFit::TextWidths> m_kindWidths;
    std::unique_ptr<QPrinter> m_printerSetup;
    FolderWatch *m_folderWatch = nullptr;
    QSet<QByteArray> m_leftOutTold; // new items left out at the ceiling, told of
    FileItem m_droppedItem;
    qint64 m_allItemsCount = 0;
    qint64 m_systemVerInt = 0;
};
