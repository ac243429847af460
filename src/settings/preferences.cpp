#include "settings/preferences.h"

#include "platform/dialogs.h"
#include "platform/filedescriptor.h"
#include "platform/folderreader.h"
#include "platform/keyboard.h"
#include "platform/longpath.h"
#include "settings/prefsclass.h"
#include "shell/general.h"
#include "shell/texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Preferences {

std::unique_ptr<PrefsClass> Prefs;

QList<qint64> pWindowLTWH;
QString pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
bool pIsDisplayVerId = false;
bool pIsDisplayVerAi = false;
qint64 pTimeOutSecAi = 1;

namespace {

const QList<qint64> kDefaultWindowLTWH = {10, 60, 600, 400};

// Conversions of a hand-editable value to a variable's type; nullopt when the
// value has no sensible reading as that type.
std::optional<bool> toBoolean(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<qint64> toInteger(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        // Integers are kept exactly; 10^18 would not survive a double.
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        if (exact != std::numeric_limits<qint64>::min())
            return exact;
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (std::isnan(number))
        return std::nullopt;
    if (number >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (number < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(number));
}

std::optional<QString> toText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const qint64 exact = value.toInteger(std::numeric_limits<qint64>::min());
        if (exact != std::numeric_limits<qint64>::min())
            return QString::number(exact);
        return QString::number(value.toDouble());
    }
    return std::nullopt;
}

// A key the store has is read into `variable`; one that cannot be read as the
// variable's type leaves the default of `SetDefault` for this run.
template<typename T, typename Convert>
void readKey(const char *key, T &variable, const T &fallback, Convert convert)
{
    const QString name = QString::fromLatin1(key);
    if (!Prefs->Has(name))
        return;
    const std::optional<T> value = convert(Prefs->Get(name));
    variable = value ? *value : fallback;
}

// Removing a folder tree of any depth while holding a few descriptors: the
// removal goes down one folder at a time, each opened by its name in the one
// above without following links, and comes back up through "..". Going up
// checks the device and inode recorded on the way down, so a folder moved
// or swapped for a link meanwhile is never followed out of the tree.
class FolderRemoval
{
public:
    explicit FolderRemoval(bool continueOnErrors) : m_continueOnErrors(continueOnErrors) {}

    // Removes the entry `name` of the folder open as `parentFd`: a folder
    // with everything in it, anything else (links included) by itself.
    // Returns 0 or the first error.
    qint64 remove(int parentFd, const QByteArray &name)
    {
        struct stat st;
        if (::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(parentFd, name.constData(), 0) != 0 && errno != ENOENT)
                return errno;
            return 0;
        }
        if (!enter(parentFd, name))
            return m_first;
        while (!m_way.empty()) {
            Level &level = m_way.back();
            if (level.next < level.folders.size()) {
                // A copy: entering the folder adds to the way.
                const QByteArray child = level.folders[level.next++];
                if (!enter(m_held.get(), child))
                    return m_first;
                continue;
            }
            if (!leave(parentFd))
                return m_first;
        }
        return m_first;
    }

private:
    // A folder on the way down: its name in the one above, what it is, and
    // its subfolders, which are removed one after the other.
    struct Level {
        QByteArray name;
        dev_t device = 0;
        ino_t inode = 0;
        QByteArrayList folders;
        qsizetype next = 0;
        bool kept = false; // something in it stays, so it stays too
    };

    // Notes an error; true when the removal goes on.
    bool failed(int error)
    {
        if (!m_first)
            m_first = error;
        for (Level &level : m_way)
            level.kept = true;
        return m_continueOnErrors;
    }

    // Opens the folder `name` of the one open as `parentFd`, removes all but
    // its subfolders, and makes it the folder held.
    bool enter(int parentFd, const QByteArray &name)
    {
        FolderReader reader(parentFd, name.constData());
        if (!reader.isOpen())
            return reader.error() == ENOENT || failed(reader.error());
        Level level;
        level.name = name;
        struct stat st;
        if (::fstat(reader.descriptor(), &st) != 0)
            return failed(errno);
        level.device = st.st_dev;
        level.inode = st.st_ino;
        QByteArrayList others;
        while (const char *child = reader.next()) {
            if (::fstatat(reader.descriptor(), child, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone already
            (S_ISDIR(st.st_mode) ? level.folders : others) << QByteArray(child);
        }
        FileDescriptor held(::fcntl(reader.descriptor(), F_DUPFD_CLOEXEC, 0));
        const int readError = reader.error();
        if (!held.isOpen())
            return failed(errno);
        m_held = std::move(held);
        m_way.push_back(std::move(level));
        if (readError != 0 && !failed(readError))
            return false;
        for (const QByteArray &child : std::as_const(others)) {
            if (::unlinkat(m_held.get(), child.constData(), 0) != 0 && errno != ENOENT && !failed(errno))
                return false;
        }
        return true;
    }

    // Goes up from the folder held, now empty unless something in it was
    // kept, and removes it from the one above.
    bool leave(int topParentFd)
    {
        const Level done = std::move(m_way.back());
        m_way.pop_back();
        if (m_way.empty()) {
            m_held.reset();
            return removeFolder(topParentFd, done);
        }
        m_held.reset(::openat(m_held.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat st;
        if (!m_held.isOpen() || ::fstat(m_held.get(), &st) != 0) {
            failed(errno);
            return false;
        }
        // Moved elsewhere while it was being emptied: the way back is lost,
        // and nothing outside the tree may be touched.
        if (st.st_dev != m_way.back().device || st.st_ino != m_way.back().inode) {
            failed(ESTALE);
            return false;
        }
        return removeFolder(m_held.get(), done);
    }

    bool removeFolder(int parentFd, const Level &folder)
    {
        if (folder.kept || ::unlinkat(parentFd, folder.name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
            return true;
        return failed(errno);
    }

    const bool m_continueOnErrors;
    std::vector<Level> m_way;
    FileDescriptor m_held; // the folder of m_way.back()
    qint64 m_first = 0;
};

} // namespace

void ResetToInitial()
{
    Prefs.reset();
    pWindowLTWH.clear();
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = false;
    pIsDisplayVerAi = false;
    pTimeOutSecAi = 1;
}

void SetDefault()
{
    pWindowLTWH = kDefaultWindowLTWH;
    pColumnWidths = QString::fromLatin1(kDefaultColumnWidths);
    pIsDisplayVerId = true;
    pIsDisplayVerAi = true;
    pTimeOutSecAi = 1;
}

void Initialize(const QString &appName)
{
    Prefs = std::make_unique<PrefsClass>(appName);
}

void Read()
{
    // The folder is named after the application rather than its executable
    // file, whose name on Linux is written in lower case.
    Initialize(QCoreApplication::applicationName());
    if (!Prefs)
        return;

    const Qt::KeyboardModifiers reset = Qt::ControlModifier | Qt::AltModifier;
    if ((Keyboard::current().modifiers() & reset) == reset) {
        Prefs->RemoveFolder();
        // What is left may still hold the settings the user meant to be rid
        // of, so the user hears of it; the program goes on with defaults.
        if (Prefs->folder().exists())
            Dialogs::current().alert(Could_not_reset_settings(), Prefs->folder().fullPath());
        SetDefault();
    }

    if (!Prefs->Load()) {
        SetDefault();
        return;
    }

    if (Prefs->Has(QStringLiteral("WindowLTWH"))) {
        const QJsonValue value = Prefs->Get(QStringLiteral("WindowLTWH"));
        pWindowLTWH = value.isArray() || value.isObject() ? Prefs->GetArrayInteger(QStringLiteral("WindowLTWH"))
                                                          : kDefaultWindowLTWH;
    } else {
        pWindowLTWH = kDefaultWindowLTWH;
    }
    readKey("ColumnWidths", pColumnWidths, QString::fromLatin1(kDefaultColumnWidths), toText);
    readKey("IsDisplayVerId", pIsDisplayVerId, true, toBoolean);
    readKey("IsDisplayVerAi", pIsDisplayVerAi, true, toBoolean);
    readKey("TimeOutSecAi", pTimeOutSecAi, qint64(1), toInteger);
}

bool Save()
{
    if (!Prefs)
        return true;
    QJsonArray ltwh;
    for (const qint64 value : std::as_const(pWindowLTWH))
        ltwh.append(value);
    Prefs->Set(QStringLiteral("WindowLTWH"), ltwh);
    Prefs->Set(QStringLiteral("ColumnWidths"), pColumnWidths);
    Prefs->Set(QStringLiteral("IsDisplayVerId"), pIsDisplayVerId);
    Prefs->Set(QStringLiteral("IsDisplayVerAi"), pIsDisplayVerAi);
    Prefs->Set(QStringLiteral("TimeOutSecAi"), pTimeOutSecAi);
    if (Prefs->Save())
        return true;
    ShowAlertQuit(Could_not_save_settings(), QString());
    return false;
}

void ShowAlertQuit(const QString &message, const QString &explanation)
{
    General::BringFrontmostMe();
    Dialogs::current().alert(message, explanation);
    QCoreApplication::quit();
}

qint64 RemoveEntireFolder(const FileItem &folder, bool continueOnErrors)
{
    if (folder.isNull() || !folder.exists())
        return 0;
    const FileDescriptor parent(LongPath::open(folder.parent().nativePath(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen())
        return errno == ENOENT ? 0 : errno;
    return FolderRemoval(continueOnErrors).remove(parent.get(), folder.nativeName());
}

QString Could_not_save_settings(const QString &language)
{
    return Texts::lookup("Preferences", "Could_not_save_settings",
                         QT_TRANSLATE_NOOP("Preferences", "Could not save settings."),
                         language);
}

QString Could_not_reset_settings(const QString &language)
{
    return Texts::lookup("Preferences", "Could_not_reset_settings",
                         QT_TRANSLATE_NOOP("Preferences", "Could not reset settings."), language);
}

} // namespace Preferences
