// What every fuzz target needs: the toolkit up once (the readers fall back to
// the system's kind text, which asks the MIME database and the icon theme),
// both version switches on without a time limit, and a scratch file that
// holds the current input under a document's name.
#pragma once

#include "files/fileitem.h"
#include "shell/preferences.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property of the output that must hold; when it does not, the run stops
// with the condition that failed.
#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort(); \
        } \
    } while (false)

namespace FuzzSupport {

inline void start()
{
    static int argc = 1;
    static char name[] = "quorlex-fuzz";
    static char *argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(argc, argv);
    Preferences::ResetToInitial();
}

// The input written to a file named `name` in a folder of the run's own.
inline FileItem asFile(const char *name, const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 0 && file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    return FileItem::fromPath(path);
}

} // namespace FuzzSupport
