// Stands in for the real dialogs during a test: it records what would have
// been shown and never blocks. Installed for the lifetime of the object.
#pragma once

#include "platform/dialogs.h"

#include <QStringList>

class RecordingDialogs : public Dialogs
{
public:
    RecordingDialogs() { Dialogs::setCurrent(this); }
    ~RecordingDialogs() override { Dialogs::setCurrent(nullptr); }

    void beep() override { ++beeps; }
    void message(const QString &text) override { messages << text; }
    void alert(const QString &message, const QString &explanation) override
    {
        alerts << (explanation.isEmpty() ? message : message + QLatin1Char('\n') + explanation);
    }
    void about(const QString &title, const QString &richText) override { abouts << title + QLatin1Char('\n') + richText; }
    bool pageSetup(QPrinter &) override
    {
        ++pageSetups;
        return confirmPrinting;
    }
    bool print(QPrinter &) override
    {
        ++printDialogs;
        return confirmPrinting;
    }
    void clear()
    {
        abouts.clear();
        pageSetups = 0;
        printDialogs = 0;
        beeps = 0;
        messages.clear();
        alerts.clear();
    }

    int beeps = 0;
    QStringList messages;
    QStringList alerts;
    QStringList abouts;
    int pageSetups = 0;
    int printDialogs = 0;
    bool confirmPrinting = false;
};
