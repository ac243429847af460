#include "settings/preferences.h"

#include "shell/texts.h"

#include <QtGlobal>

namespace Preferences {

QList<qint64> pWindowLTWH;
QString pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
bool pIsDisplayVerId = false;
bool pIsDisplayVerAi = false;
qint64 pTimeOutSecAi = 1;

void ResetToInitial()
{
    pWindowLTWH.clear();
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = false;
    pIsDisplayVerAi = false;
    pTimeOutSecAi = 1;
}

void SetDefault()
{
    pWindowLTWH = {10, 60, 600, 400};
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = true;
    pIsDisplayVerAi = true;
    pTimeOutSecAi = 1;
}

QString Could_not_save_settings(const QString &language)
{
    return Texts::lookup("Preferences", "Could_not_save_settings",
                         QT_TRANSLATE_NOOP("Preferences", "Could not save settings."),
                         language);
}

} // namespace Preferences
