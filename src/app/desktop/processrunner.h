// Runs the desktop's small command line tools (xdg-mime, gio) and waits for
// them. Tests put in a stand-in that answers as those tools would, so that
// no program of the machine is started.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class ProcessRunner
{
public:
    struct Result {
        bool started = false;
        int exitCode = -1; // -1 as well for a program that crashed or timed out
        QByteArray output; // what it wrote to standard output
    };

    virtual ~ProcessRunner() = default;
    virtual Result run(const QString &program, const QStringList &arguments) = 0;
};

class QtProcessRunner : public ProcessRunner
{
public:
    Result run(const QString &program, const QStringList &arguments) override;
};
