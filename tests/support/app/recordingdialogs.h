// Stands in for the real dialogs during a test: it records what would have
// been shown and never blocks. Installed for the lifetime of the object.
#pragma once

#include "widgets/dialogs.h"

#include <QEventLoop>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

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
    bool pageSetup(QPrinter &printer) override
    {
        ++pageSetups;
        if (confirmPrinting && pageSetupChoice)
            pageSetupChoice(printer);
        return confirmPrinting;
    }
    // A confirmed print goes to a PDF file (printFile()), never to a printer
    // of the machine that runs the tests, unless a test names its own
    // printer (printerName). The range is left as the dialog found it
    // unless fromPage says otherwise.
    bool print(QPrinter &printer, const QString &suggestedFile) override
    {
        ++printDialogs;
        suggestedFiles << suggestedFile;
        rangesOffered << (printer.printRange() == QPrinter::PageRange
                              ? QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage())
                              : QStringLiteral("all"));
        if (!confirmPrinting)
            return false;
        if (printerName.isEmpty()) {
            printer.setOutputFileName(printFile());
        } else {
            printer.setOutputFileName(QString());
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(printerName);
        }
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        return true;
    }
    // Draws the preview once, as the dialog would on opening, into printFile().
    void printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override
    {
        ++previews;
        printer.setOutputFileName(printFile());
        paint(printer);
    }
    // Waits as the real progress dialog would, without showing one; with
    // cancelWaits set, the user cancels at once. A wait that has not ended
    // after a generous while counts as cancelled, so that a fault ends the
    // test instead of hanging it.
    bool wait(const Wait &wait) override
    {
        waits << wait.label;
        if (cancelWaits)
            return false;
        if (wait.left() <= 0)
            return true;
        QEventLoop loop;
        const QMetaObject::Connection change = wait.onChange(&loop, [&] {
            if (wait.left() <= 0)
                loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(change);
        return wait.left() <= 0;
    }
    // The folder the chooser answers with; empty for a cancelled choice.
    QString chooseFolder(const QString &caption, const QString &start) override
    {
        folderChoosers << (caption + QLatin1Char('\n') + start);
        return folderChoice;
    }
    QString printFile()
    {
        if (!m_printFolder)
            m_printFolder = std::make_unique<QTemporaryDir>();
        return m_printFolder->filePath(QStringLiteral("printed.pdf"));
    }
    void clear()
    {
        abouts.clear();
        pageSetups = 0;
        printDialogs = 0;
        previews = 0;
        beeps = 0;
        messages.clear();
        alerts.clear();
        waits.clear();
        folderChoosers.clear();
        suggestedFiles.clear();
        rangesOffered.clear();
    }

    int beeps = 0;
    QStringList messages;
    QStringList alerts;
    QStringList abouts;
    int pageSetups = 0;
    int printDialogs = 0;
    int previews = 0;
    QStringList waits;
    bool cancelWaits = false;
    // Each chooser shown, as its caption and start folder on two lines.
    QStringList folderChoosers;
    QString folderChoice;
    bool confirmPrinting = false;
    // What the user chooses in a confirmed page setup.
    std::function<void(QPrinter &)> pageSetupChoice;
    // The range chosen in a confirmed print dialog; 0 for all pages.
    int fromPage = 0;
    int toPage = 0;
    // The printer a confirmed print goes to instead of printFile().
    QString printerName;
    // What each print dialog offered: the file to print to, and the range it
    // opened on ("all" or "from-to").
    QStringList suggestedFiles;
    QStringList rangesOffered;

private:
    std::unique_ptr<QTemporaryDir> m_printFolder;
};
