// The preference store: the application's settings as one JSON object, kept
// in memory while the program runs and in a file in the user's
// application-data folder between runs. SettingsValues decides which keys
// exist and how they read.
#pragma once

#include "files/fileitem.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

class PreferenceNotFoundException : public std::runtime_error
{
public:
    explicit PreferenceNotFoundException(const QString &key);
    const QString &key() const { return m_key; }

private:
    QString m_key;
};

class PrefsClass
{
public:
    // A file larger than this is no settings file of ours; reading it would
    // only hold up the start. It is not read, and not replaced either.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    explicit PrefsClass(const QString &appName);

    // Throws PreferenceNotFoundException for a key the store does not have.
    QJsonValue Get(const QString &key) const;
    void Set(const QString &key, const QJsonValue &value);
    bool Has(const QString &key) const;

    // False when there is no file, it cannot be read, or it holds no JSON
    // object; the settings folder exists afterwards either way.
    bool Load();
    // Replaces the file as a whole: it holds either the old settings or the
    // new ones, never a part of them. False, with the file untouched, when
    // it could not be written, when something other than a regular file (or
    // a link to one) has its name, or when Load found a file that it could
    // not read (too large, no permission): saving would lose its settings.
    bool Save();
    // Deletes the settings folder with everything in it; what is in memory
    // stays.
    void RemoveFolder();

    // Readers for a stored array or object. They split its JSON text rather
    // than decode it, so they suit plain numbers and simple texts only.
    // They throw PreferenceNotFoundException for a missing key and
    // std::invalid_argument for a value that is neither array nor object.
    QList<qint64> GetArrayInteger(const QString &key) const;
    QStringList GetArrayString(const QString &key) const;
    QVariantList GetArrayVariant(const QString &key) const;
    QMap<QString, QString> GetDictionary(const QString &key) const;

    // Member-style access: prefs["Key"] reads through Get and assigns through
    // Set, as if each key were a property of the store.
    class Entry
    {
    public:
        Entry(PrefsClass &store, QString key) : m_store(store), m_key(std::move(key)) {}
        QJsonValue value() const { return m_store.Get(m_key); }
        operator QJsonValue() const { return value(); }
        Entry &operator=(const QJsonValue &value)
        {
            m_store.Set(m_key, value);
            return *this;
        }
        Entry &operator=(const Entry &other) { return *this = other.value(); }

    private:
        PrefsClass &m_store;
        QString m_key;
    };
    Entry operator[](const QString &key) { return Entry(*this, key); }
    QJsonValue operator[](const QString &key) const { return Get(key); }

    // The per-user folder for application support files: $XDG_CONFIG_HOME
    // (~/.config) on Linux, ~/Library/Application Support on macOS.
    static QString applicationDataFolder();
    // The settings folder and file; null until Load or Save has run.
    FileItem folder() const;
    const FileItem &prefsFile() const { return mPrefsFile; }
    const QJsonObject &object() const { return mPrefs; }

private:
    void Make_mPrefsFile();
    // The stored value's JSON text cut into its elements, before any
    // conversion; `dictionary` strips braces instead of brackets.
    QStringList pieces(const QString &key, bool dictionary) const;

    QJsonObject mPrefs;
    FileItem mPrefsFile;
    // The file Load found and could not read, which Save leaves alone.
    bool mKeepFile = false;
    QString mAppName;
};
