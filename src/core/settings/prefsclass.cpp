#include "settings/prefsclass.h"

#include "files/outputfile.h"
#include "files/regularfile.h"
#include "settings/removeentirefolder.h"
#include "text/regextools.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace {

// The settings file as it was found. A FIFO put in its place would block an
// ordinary open until some writer came along, so only a regular file is
// opened.
struct SettingsFile {
    enum class State {
        Read,
        None,   // no file, or none that is a regular file
        Unread, // a regular file too large or not readable: someone's settings
    };
    State state = State::None;
    QByteArray text;
};

SettingsFile readSettingsFile(const QByteArray &path)
{
    SettingsFile found;
    struct stat st;
    const int fd = RegularFile::open(path, &st);
    if (fd < 0) {
        if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            found.state = SettingsFile::State::Unread;
        return found;
    }
    found.state = SettingsFile::State::Unread;
    QFile file;
    if (st.st_size > PrefsClass::kMaxFileSize || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return found;
    }
    // One byte more than measured tells a file that grows while it is read.
    found.text = file.read(st.st_size + 1);
    if (file.error() == QFileDevice::NoError && found.text.size() <= st.st_size)
        found.state = SettingsFile::State::Read;
    return found;
}

// The number a text begins with, as a whole number: "1.9" is 1, "-2.5" is
// -2, "12px" is 12, and a text that begins with no number is 0. Values
// beyond the range of the result are held at its ends.
qint64 leadingInteger(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d+)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = std::trunc(match.captured(0).trimmed().toDouble());
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (value < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

PreferenceNotFoundException::PreferenceNotFoundException(const QString &key)
    : std::runtime_error(QStringLiteral("Preference value '%1' does not exist.").arg(key).toStdString())
    , m_key(key)
{
}

PrefsClass::PrefsClass(const QString &appName)
    : mAppName(appName)
{
}

QString PrefsClass::applicationDataFolder()
{
#ifdef Q_OS_MACOS
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

FileItem PrefsClass::folder() const
{
    const QString base = applicationDataFolder();
    // Without a home there is no place for settings; a relative path would
    // put them wherever the program was started.
    if (base.isEmpty() || mAppName.isEmpty())
        return {};
    return FileItem::fromPath(QDir::cleanPath(base + QLatin1Char('/') + mAppName));
}

void PrefsClass::Make_mPrefsFile()
{
    mPrefsFile = FileItem();
    const FileItem dir = folder();
    if (dir.isNull())
        return;
    if (!dir.exists())
        QDir().mkpath(QFile::decodeName(dir.nativePath()));
    mPrefsFile = dir.child(QFile::encodeName(mAppName + QStringLiteral(".pref")));
}

bool PrefsClass::Load()
{
    Make_mPrefsFile();
    mKeepFile = false;
    if (mPrefsFile.isNull())
        return false;
    SettingsFile file = readSettingsFile(mPrefsFile.nativePath());
    mKeepFile = file.state == SettingsFile::State::Unread;
    if (file.state != SettingsFile::State::Read)
        return false;
    QByteArray &text = file.text;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    mPrefs = document.object();
    return true;
}

bool PrefsClass::Save()
{
    Make_mPrefsFile();
    if (mPrefsFile.isNull() || mKeepFile)
        return false;
    const QByteArray text = QJsonDocument(mPrefs).toJson(QJsonDocument::Indented);
    // Written beside the old file and renamed over it once complete, so that
    // a crash or a full disk leaves the previous settings in place. Whatever
    // else has the file's name (a FIFO, a device) is no settings file to
    // replace.
    OutputFile file(mPrefsFile.nativePath(), OutputFile::OtherTarget::Refuse);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QJsonValue PrefsClass::Get(const QString &key) const
{
    const auto it = mPrefs.constFind(key);
    if (it == mPrefs.constEnd())
        throw PreferenceNotFoundException(key);
    return *it;
}

void PrefsClass::Set(const QString &key, const QJsonValue &value)
{
    mPrefs.insert(key, value);
}

bool PrefsClass::Has(const QString &key) const
{
    return mPrefs.contains(key);
}

void PrefsClass::RemoveFolder()
{
    const FileItem dir = folder();
    if (!dir.isNull() && dir.exists())
        Preferences::RemoveEntireFolder(dir, false);
}

QStringList PrefsClass::pieces(const QString &key, bool dictionary) const
{
    const QJsonValue value = Get(key);
    QByteArray json;
    if (value.isArray())
        json = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else if (value.isObject())
        json = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else
        throw std::invalid_argument(
            QStringLiteral("Preference value '%1' is not an array or object.").arg(key).toStdString());

    QString text = QString::fromUtf8(json);
    if (dictionary) {
        text = RegExTools::Replace(text, QStringLiteral("^{"), QString());
        text = RegExTools::Replace(text, QStringLiteral("}$"), QString());
    } else {
        text = RegExTools::Replace(text, QStringLiteral("^\\[\\\"*"), QString());
        text = RegExTools::Replace(text, QStringLiteral("\\\"*\\]$"), QString());
        text.replace(QLatin1String("\",\""), QLatin1String(","));
    }
    // An empty array or object has no elements, not one empty one.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(','));
}

QList<qint64> PrefsClass::GetArrayInteger(const QString &key) const
{
    QList<qint64> result;
    for (const QString &piece : pieces(key, false))
        result.append(leadingInteger(piece));
    return result;
}

QStringList PrefsClass::GetArrayString(const QString &key) const
{
    return pieces(key, false);
}

QVariantList PrefsClass::GetArrayVariant(const QString &key) const
{
    QVariantList result;
    for (const QString &piece : pieces(key, false))
        result.append(QVariant(piece));
    return result;
}

QMap<QString, QString> PrefsClass::GetDictionary(const QString &key) const
{
    QMap<QString, QString> result;
    const QString unquote = QStringLiteral("^\\\"*(.+?)\\\"*$");
    for (const QString &piece : pieces(key, true)) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        const QString name = RegExTools::Replace(parts.value(0), unquote, QStringLiteral("\\1"));
        const QString value = RegExTools::Replace(parts.value(1), unquote, QStringLiteral("\\1"));
        result.insert(name, value);
    }
    return result;
}
