// The version switches of Window1: each change is stored in its settings
// variable at once and the Kind cell of every listed row is computed afresh.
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
    return {Preferences::pIsDisplayVerId, Preferences::pIsDisplayVerAi, Preferences::pTimeOutSecAi,
            Preferences::pIsDisplayCreators};
}

void Window1::ShowVersion()
{
    const int rows = m_listBox->rowCount();
    for (int row = 0; row < rows; ++row) {
        const FileItem item = rowItem(row);
        // A row whose item has gone keeps the text it was listed with.
        if (item.isNull() || !item.exists())
            continue;
        m_listBox->setCellText(row, ListingModel::KindColumn, GetKind(item));
    }
}
