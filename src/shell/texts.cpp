/*
 * Finds a text's translation for a language and remembers which language the interface uses. A
 * lookup with no language asks interfaceLanguage. That function prefers a value set through
 * setInterfaceLanguage over the one worked out once from the system's preferred languages. Any
 * language but "en" then goes to a translator loaded from the program's resources on first use and
 * kept. With no table or no entry, the English text passed in comes back.
 */
#include "shell/texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Texts {

namespace {

QString &overriddenLanguage()
{
    // Shared by setInterfaceLanguage and interfaceLanguage; empty means no override is set.
    static QString language;
    return language;
}

// One translator per language, loaded from the embedded tables on first use.
QTranslator *translatorFor(const QString &language)
{
    // A language whose table failed to load is stored with an empty pointer, so each language's
    // load is tried once and later calls get nullptr at once.
    static QHash<QString, std::shared_ptr<QTranslator>> translators;
    auto it = translators.find(language);
    if (it == translators.end()) {
        auto translator = std::make_shared<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/quorlex_%1.qm").arg(language)))
            translator.reset();
        it = translators.insert(language, translator);
    }
    return it->get();
}

} // namespace

QString languageFromPreferences(const QStringList &uiLanguages)
{
    // The first entry that is Japanese or English decides, in any letter case; other languages are
    // passed over. Example: fr-FR, JA-jp, en-US gives ja; de-DE alone gives en.
    for (const QString &entry : uiLanguages) {
        const QString l = entry.toLower();
        if (l == QLatin1String("ja") || l.startsWith(QLatin1String("ja-")) || l.startsWith(QLatin1String("ja_")))
            return QStringLiteral("ja");
        if (l == QLatin1String("en") || l.startsWith(QLatin1String("en-")) || l.startsWith(QLatin1String("en_")))
            return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

QString interfaceLanguage()
{
    if (!overriddenLanguage().isEmpty())
        return overriddenLanguage();
    // Worked out on the first call without an override and kept, so later changes to the system's
    // languages are not seen.
    static const QString fromSystem = languageFromPreferences(QLocale::system().uiLanguages());
    return fromSystem;
}

void setInterfaceLanguage(const QString &language)
{
    overriddenLanguage() = language;
}

QString lookup(const char *module, const char *constant, const char *english, const QString &language)
{
    // An explicit language is lower-cased, so "JA" and "ja" share one translator.
    const QString lang = language.isEmpty() ? interfaceLanguage() : language.toLower();
    if (lang != QLatin1String("en")) {
        if (QTranslator *t = translatorFor(lang)) {
            // The constant name goes in as the disambiguation, so two constants with the same
            // English text can carry different translations.
            const QString text = t->translate(module, english, constant);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(english);
}

} // namespace Texts
