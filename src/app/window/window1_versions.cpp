// The version switches of Window1: each change is stored in its settings
// variable at once and the Kind cell of every listed row is read afresh.
#include "models/listingmodel.h"
#include "widgets/listbox.h"
#include "shell/preferences.h"
#include "widgets/menuitem.h"
#include "window/window1.h"

#include <QCheckBox>
#include <QComboBox>

void Window1::CheckBoxId_ValueChanged()
{
    Preferences::pIsDisplayVerId = m_checkBoxId->isChecked();
    ShowVersion();
}

void Window1::CheckBoxAi_ValueChanged()
{
    Preferences::pIsDisplayVerAi = m_checkBoxAi->isChecked();
    m_popupMenuLimitAi->setEnabled(m_checkBoxAi->isChecked());
    ShowVersion();
}

void Window1::PopupMenuLimitAi_SelectionChanged()
{
    Preferences::pTimeOutSecAi = m_popupMenuLimitAi->currentIndex();
    ShowVersion();
}

bool Window1::_ViewShowCreators_Action()
{
    Preferences::pIsDisplayCreators = ViewShowCreators()->isChecked();
    ShowVersion();
    return true;
}

ListingOptions Window1::listingOptions()
{
    ListingOptions options{Preferences::pIsDisplayVerId, Preferences::pIsDisplayVerAi, Preferences::pTimeOutSecAi,
                           Preferences::pIsDisplayCreators};
    // The window never waits on a document: its rows show the system's kind
    // until a worker has read the document's own.
    options.readKindsApart = true;
    options.showHidden = Preferences::pShowHiddenFiles;
    return options;
}

void Window1::ShowVersion()
{
    m_listing->rereadKinds(listingOptions());
    followKinds();
}
