// Lookup of localizable texts: a constant is found under its module name and
// constant name, in the table of the requested language, and falls back to
// its English text when the table lacks it.
#pragma once

#include <QString>
#include <QStringList>

namespace Texts {

// The language the interface runs in: "ja" when the user's preferred
// languages rank Japanese before English, "en" otherwise.
QString interfaceLanguage();
// Overrides the interface language ("en", "ja"); an empty text goes back to
// the user's preference.
void setInterfaceLanguage(const QString &language);
// Picks the interface language from a ranked list of preferred languages.
QString languageFromPreferences(const QStringList &uiLanguages);

QString lookup(const char *module, const char *constant, const char *english, const QString &language);

} // namespace Texts
