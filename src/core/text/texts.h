// Lookup of localizable texts: a constant is found under its module name and
// constant name, in the table of the requested language, and falls back to
// its English text when the table lacks it.
#pragma once

#include <QLocale>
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

// Whether a locale name such as "C", "POSIX" or "C.UTF-8" names the C locale.
bool isCLocaleName(const QByteArray &name);
// The locale whose languages the interface follows: the system's, or the C
// locale when messages are set to C or POSIX. As with gettext, LANGUAGE
// does not count then, so such a session stays English throughout.
QLocale interfaceLocale();

// Installs Qt's own translation (the buttons of message boxes, the print
// dialogs, the context menus of text fields) for the first language of
// `locale` that `folder` holds a "qtbase" table for, replacing the one
// installed before. Returns false, quietly, when there is none: Qt's
// English texts stay.
bool installToolkitTranslation(const QLocale &locale, const QString &folder);

QString lookup(const char *module, const char *constant, const char *english, const QString &language);

} // namespace Texts
