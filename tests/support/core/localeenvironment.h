// The environment of a child process started under locale variables of a
// test's choosing ("LANG=ja_JP.UTF-8"), which a process cannot change for
// itself once Qt has read them.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

// The caller's own locale variables are dropped; the settings and runtime
// folders point into `home`.
inline QProcessEnvironment localeEnvironment(const QStringList &variables, const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    // Without it Qt complains on standard error, which would hide what a
    // test looks for there.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    for (const QString &variable : variables)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    return env;
}
