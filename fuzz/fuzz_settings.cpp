// The settings store on an arbitrary settings file: loading, every typed
// reader on every key, the settings variables' own reading, saving and
// loading again all end normally, and what was saved reads back as it was.
// The settings live in a folder of the run's own ($XDG_CONFIG_HOME), never
// the user's.
#include "fuzzsupport.h"
#include "widgets/dialogs.h"
#include "environment/keyboard.h"
#include "shell/preferences.h"
#include "settings/prefsclass.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

const QString kAppName = QStringLiteral("QuorlexFuzz");


// No key is held: the start-up reset never deletes the folder.
class NoKeys : public Keyboard
{
public:
    Qt::KeyboardModifiers modifiers() const override { return {}; }
};

// A settings file that could not be saved is a finding, not a dialog.
class NoDialogs : public Dialogs
{
public:
    void beep() override {}
    void message(const QString &text) override { stop(text); }
    void alert(const QString &message, const QString &) override { stop(message); }
    void about(const QString &, const QString &) override {}
    bool pageSetup(QPrinter &) override { return false; }
    bool print(QPrinter &) override { return false; }
    void printPreview(QPrinter &, const std::function<void(QPrinter &)> &) override {}

private:
    [[noreturn]] static void stop(const QString &text)
    {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(text));
        std::abort();
    }
};

QByteArray settingsFile;

void putSettingsFile(const std::uint8_t *data, std::size_t size)
{
    QFile file(QFile::decodeName(settingsFile));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
}

void readEveryKey(const PrefsClass &prefs)
{
    for (const QString &key : prefs.object().keys()) {
        try {
            prefs.GetArrayInteger(key);
            prefs.GetArrayString(key);
            prefs.GetArrayVariant(key);
            prefs.GetDictionary(key);
        } catch (const std::invalid_argument &) {
            // a value that is neither array nor object
        }
    }
}

struct Variables {
    QList<qint64> windowLTWH;
    QString columnWidths;
    bool displayVerId;
    bool displayVerAi;
    qint64 timeOutSecAi;
    bool operator==(const Variables &) const = default;
};

Variables variables()
{
    return {Preferences::pWindowLTWH, Preferences::pColumnWidths, Preferences::pIsDisplayVerId,
            Preferences::pIsDisplayVerAi, Preferences::pTimeOutSecAi};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir home;
    FUZZ_CHECK(home.isValid());
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()).constData(), 1);
    FuzzSupport::start();
    QCoreApplication::setApplicationName(kAppName);
    static NoKeys keys;
    Keyboard::setCurrent(&keys);
    static NoDialogs dialogs;
    Dialogs::setCurrent(&dialogs);
    // Where the store keeps its file, as it says itself.
    PrefsClass prefs(kAppName);
    prefs.Load();
    settingsFile = prefs.prefsFile().nativePath();
    FUZZ_CHECK(settingsFile.startsWith(QFile::encodeName(home.path()) + '/'));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    putSettingsFile(data, size);
    PrefsClass prefs(kAppName);
    if (prefs.Load()) {
        readEveryKey(prefs);
        FUZZ_CHECK(prefs.Save());
        PrefsClass again(kAppName);
        FUZZ_CHECK(again.Load());
        FUZZ_CHECK(again.object() == prefs.object());
        readEveryKey(again);
    }

    // The variables read from the file, saved and read again stay the same.
    putSettingsFile(data, size);
    Preferences::ResetToInitial();
    Preferences::Read();
    const Variables read = variables();
    Preferences::Save();
    Preferences::ResetToInitial();
    Preferences::Read();
    FUZZ_CHECK(variables() == read);
    Preferences::ResetToInitial();
    return 0;
}
