// The version switches of Window1: each change is stored in its settings
// variable at once and the Kind cell of every listed row is read afresh.
#include "models/listingmodel.h"
#include "widgets/listbox.h"
#include "settings/settingsvalues.h"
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

namespace {

ListingOptions optionsOf(const SettingsValues &settings)
{
    ListingOptions options{settings.isDisplayVerId, settings.isDisplayVerAi, settings.timeOutSecAi,
                           settings.isDisplayCreators};
    // The window never waits on a document: its rows show the system's kind
    // until a worker has read the document's own.
    options.readKindsApart = true;
    options.showHidden = settings.showHiddenFiles;
    return options;
}

} // namespace

ListingOptions Window1::listingOptions()
{
    return optionsOf(Preferences::values());
}

void Window1::ShowVersion()
{
    m_listing->rereadKinds(listingOptions());
    followKinds();
}
