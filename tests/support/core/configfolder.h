// Points the settings at a temporary folder ($XDG_CONFIG_HOME) for the
// lifetime of the object, so that no test reads or writes the user's real
// settings. The previous value comes back afterwards.
#pragma once

#include "testdir.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

class ConfigFolder
{
public:
    explicit ConfigFolder(const QString &appName = QStringLiteral("Quorlex"))
        : m_appName(appName)
        , m_hadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    }
    ~ConfigFolder()
    {
        if (m_hadOld)
            qputenv("XDG_CONFIG_HOME", m_old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    ConfigFolder(const ConfigFolder &) = delete;
    ConfigFolder &operator=(const ConfigFolder &) = delete;

    QString folder() const { return home.filePath(m_appName); }
    QString file() const { return home.filePath(m_appName + QLatin1Char('/') + m_appName + QStringLiteral(".pref")); }

    void write(const QByteArray &text) { home.makeFile(m_appName + QLatin1Char('/') + m_appName + QStringLiteral(".pref"), text); }
    // Puts something other than a good settings file where the file belongs:
    // "file" holding `text`, "huge" (100 MB), "fifo", "folder" or "link" (a
    // link to nothing). False when it could not be made.
    bool put(const QString &kind, const QByteArray &text = {})
    {
        const QString relative = m_appName + QLatin1Char('/') + m_appName + QStringLiteral(".pref");
        home.makeFolder(m_appName);
        if (kind == QLatin1String("file"))
            write(text);
        else if (kind == QLatin1String("huge"))
            home.makeFileOfSize(relative, 100LL * 1000 * 1000);
        else if (kind == QLatin1String("fifo"))
            return home.makeNotAFile(relative, TestDir::NotAFile::Fifo);
        else if (kind == QLatin1String("folder"))
            return home.makeNotAFile(relative, TestDir::NotAFile::Folder);
        else if (kind == QLatin1String("link"))
            return home.makeNotAFile(relative, TestDir::NotAFile::DanglingLink);
        return QFileInfo::exists(file());
    }

    QByteArray read() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QJsonObject object() const { return QJsonDocument::fromJson(read()).object(); }

    TestDir home;

private:
    QString m_appName;
    bool m_hadOld;
    QByteArray m_old;
};
