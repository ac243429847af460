// The menu commands of Window1 and the rules that enable them.
#include "listing/listingtree.h"
#include "widgets/listbox.h"
#include "shell/mainmenubar.h"
#include "shell/preferences.h"
#include "window/window1.h"
#include "shell/windowex.h"

#include <QApplication>
#include <QPushButton>

// Looks the command up by name in the menu bar; with no menu bar it gives null rather than
// failing.
MenuItem *Window1::menuItem(const QString &name) const
{
    return m_menuBar ? m_menuBar->item(name) : nullptr;
}

// Ties each command name to its action. It reads m_menuBar without a check, so the menu bar must
// exist before this is called.
void Window1::AddMenuHandlers()
{
    m_menuBar->addHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("ViewExpandAll"), [this] { return _ViewExpandAll_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("ViewCollapseAll"), [this] { return _ViewCollapseAll_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("WindowAdjustPosition"), [this] { return _WindowAdjustPosition_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FileShowinFinder"), [this] { return _FileShowinFinder_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("ViewAdjustColumn"), [this] { return _ViewAdjustColumn_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FilePrintPreview"), [this] { return _FilePrintPreview_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FilePrintJobSheet"), [this] { return _FilePrintJobSheet_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("ViewReload"), [this] { return _ViewReload_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FileOpenFolder"), [this] { return _FileOpenFolder_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("FileOpenRecentClear"), [this] { return _FileOpenRecentClear_Action(); },
                          this);
    m_menuBar->addHandler(QStringLiteral("ViewShowHiddenFiles"), [this] { return _ViewShowHiddenFiles_Action(); }, this);
    m_menuBar->addHandler(QStringLiteral("ViewShowCreators"), [this] { return _ViewShowCreators_Action(); }, this);
}

// Runs each time the menu bar is selected, so the enabled states follow the window as it is at
// that moment.
void Window1::Event_MenuBarSelected()
{
    const bool hasRows = m_listBox->rowCount() > 0;
    // The print button is enabled only while a folder is listed, so Print, Print Preview and Print
    // Job Sheet are all off in an empty window.
    FilePrint()->setEnabled(m_buttonPrint->isEnabled());
    FilePrintPreview()->setEnabled(FilePrint()->isEnabled());
    FilePrintJobSheet()->setEnabled(FilePrint()->isEnabled());
    // Show in Finder needs a selected row; -1 means none.
    FileShowinFinder()->setEnabled(m_listBox->selectedRowIndex() >= 0);
    ViewAdjustColumn()->setEnabled(hasRows);
    ViewExpandAll()->setEnabled(hasRows);
    ViewCollapseAll()->setEnabled(hasRows);
    // Reload needs a dropped folder, which emptyWindow clears.
    ViewReload()->setEnabled(!m_droppedItem.isNull());
    FileOpenRecentClear()->setEnabled(!Preferences::pRecentFolders.isEmpty());
    ViewShowHiddenFiles()->setChecked(Preferences::pShowHiddenFiles);
    // m_allItemsCount is the whole dropped tree as counted on the drop. It is 0 in an empty window
    // or for an empty folder, and Expand All stays off then. It also stays off when the count is
    // past the row ceiling, where opening everything could not finish.
    if (ViewExpandAll()->isEnabled() && (m_allItemsCount == 0 || m_allItemsCount > ListingTree::kRowCeiling))
        ViewExpandAll()->setEnabled(false);
    // The list takes nothing in and lets nothing go: of the editing
    // commands only Copy, of its rows' paths, does anything there.
    if (QApplication::focusWidget() == m_listBox) {
        // Copy is not touched, and away from the list these three keep the state they had.
        EditCut()->setEnabled(false);
        EditPaste()->setEnabled(false);
        EditClear()->setEnabled(false);
    }
}

bool Window1::_ViewAdjustColumn_Action()
{
    AdjustColumnWidth();
    return true;
}

bool Window1::_WindowAdjustPosition_Action()
{
    WindowEx::AdjustWindow(this);
    return true;
}
