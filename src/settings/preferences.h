// The application's settings variables, read and written directly by the
// window and the version switches. They start with their initial values;
// SetDefault() puts the defaults of a first start in place.
#pragma once

#include <QList>
#include <QString>

namespace Preferences {

extern QList<qint64> pWindowLTWH;
extern QString pColumnWidths;
extern bool pIsDisplayVerId;
extern bool pIsDisplayVerAi;
extern qint64 pTimeOutSecAi;

inline constexpr const char *kDefaultColumnWidths = "*,134,70,210,0,0";

// Back to the values the variables hold before any settings are read.
void ResetToInitial();
void SetDefault();

QString Could_not_save_settings(const QString &language = {});

} // namespace Preferences
