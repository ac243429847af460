// Everything that stops the program to talk to the user: the beep, message
// boxes, alerts and the folder chooser. Code calls Dialogs::current(); tests install a recording
// stand-in so that nothing modal ever blocks a test run.
#pragma once

#include "support/seam.h"

#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;
class QPrinter;

class Dialogs : public Seam<Dialogs>
{
public:
    virtual ~Dialogs() = default;

    virtual void beep() = 0;
    // A modal message box with one OK button.
    virtual void message(const QString &text) = 0;
    // A modal caution alert with a message, an explanation and one OK button.
    virtual void alert(const QString &message, const QString &explanation) = 0;
    // The application's About box: its name, icon, version and rights.
    virtual void about(const QString &title, const QString &richText) = 0;
    // The page-setup and print dialogs for `printer`; true when confirmed.
    // The print dialog offers `suggestedFile` for printing to a file.
    virtual bool pageSetup(QPrinter &printer) = 0;
    virtual bool print(QPrinter &printer, const QString &suggestedFile) = 0;
    // The print preview of `printer`'s pages; `paint` draws them, on the
    // preview and again on the printer if the user prints from there.
    virtual void printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) = 0;
    // The desktop's folder chooser, opened at `start`; the chosen folder, or
    // an empty text when the user cancelled. Where no one can choose, as
    // while a command line job runs, the choice is cancelled.
    virtual QString chooseFolder(const QString &caption, const QString &start);

    // Work the user waits for, the event loop running meanwhile.
    struct Wait {
        QString label;
        int total = 0;             // how much there was to do when the wait began
        std::function<int()> left; // how much is still to do
        // Calls `changed` (in `context`) whenever left() may have changed.
        std::function<QMetaObject::Connection(QObject *context, std::function<void()> changed)> onChange;
    };
    // Waits until nothing is left, showing the progress with a Cancel
    // button; false when the user cancelled.
    virtual bool wait(const Wait &wait) = 0;
};

template<>
Dialogs &Seam<Dialogs>::real();

class QtDialogs : public Dialogs
{
public:
    void beep() override;
    void message(const QString &text) override;
    void alert(const QString &message, const QString &explanation) override;
    void about(const QString &title, const QString &richText) override;
    bool pageSetup(QPrinter &printer) override;
    bool print(QPrinter &printer, const QString &suggestedFile) override;
    void printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;
    bool wait(const Wait &wait) override;
    QString chooseFolder(const QString &caption, const QString &start) override;
};
