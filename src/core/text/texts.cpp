#include "text/texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <mutex>

namespace Texts {

namespace {

// Texts are looked up on the kind readers' worker threads too (a creator's
// kind names its type), so what a lookup reads is locked.
std::mutex &textsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString &overriddenLanguage()
{
    static QString language;
    return language;
}

// One translator per language, loaded from the embedded tables on first
// use. A translator is never changed once loaded, and lives for the run, so
// it may be used outside the lock.
const QTranslator *translatorFor(const QString &language)
{
    static QHash<QString, std::shared_ptr<const QTranslator>> translators;
    const std::lock_guard lock(textsMutex());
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
    for (const QString &entry : uiLanguages) {
        const QString l = entry.toLower();
        if (l == QLatin1String("ja") || l.startsWith(QLatin1String("ja-")) || l.startsWith(QLatin1String("ja_")))
            return QStringLiteral("ja");
        if (l == QLatin1String("en") || l.startsWith(QLatin1String("en-")) || l.startsWith(QLatin1String("en_")))
            return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

bool isCLocaleName(const QByteArray &name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.") || name.startsWith("C@");
}

QLocale interfaceLocale()
{
    // The messages locale, by the usual precedence of the variables.
    QByteArray messages;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qgetenv(variable);
        if (!messages.isEmpty())
            break;
    }
    return isCLocaleName(messages) ? QLocale::c() : QLocale::system();
}

QString interfaceLanguage()
{
    {
        const std::lock_guard lock(textsMutex());
        if (!overriddenLanguage().isEmpty())
            return overriddenLanguage();
    }
    static const QString fromSystem = languageFromPreferences(interfaceLocale().uiLanguages());
    return fromSystem;
}

bool installToolkitTranslation(const QLocale &locale, const QString &folder)
{
    static QPointer<QTranslator> installed;
    delete installed;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void setInterfaceLanguage(const QString &language)
{
    const std::lock_guard lock(textsMutex());
    overriddenLanguage() = language;
}

QString lookup(const char *module, const char *constant, const char *english, const QString &language)
{
    const QString lang = language.isEmpty() ? interfaceLanguage() : language.toLower();
    if (lang != QLatin1String("en")) {
        if (const QTranslator *t = translatorFor(lang)) {
            const QString text = t->translate(module, english, constant);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(english);
}

} // namespace Texts
