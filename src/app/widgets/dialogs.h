// Everything that stops the program to talk to the user: the beep, message
// boxes and alerts. Code calls Dialogs::current(); tests install a recording
// stand-in so that nothing modal ever blocks a test run.
#pragma once

#include <QString>

#include <functional>

class QPrinter;

class Dialogs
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

    static Dialogs &current();
    // Installs `dialogs` (not owned); nullptr puts the real ones back.
    static void setCurrent(Dialogs *dialogs);
};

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
};
