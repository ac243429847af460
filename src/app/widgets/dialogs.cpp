#include "widgets/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

template<>
Dialogs &Seam<Dialogs>::real()
{
    static QtDialogs real;
    return real;
}

QString Dialogs::chooseFolder(const QString &, const QString &)
{
    return {};
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

void QtDialogs::alert(const QString &message, const QString &explanation)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.setInformativeText(explanation);
    box.exec();
}

void QtDialogs::about(const QString &title, const QString &richText)
{
    QMessageBox::about(QApplication::activeWindow(), title, richText);
}

bool QtDialogs::pageSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::print(QPrinter &printer, const QString &suggestedFile)
{
    QPrintDialog dialog(&printer);
    // The dialog has no setting for the file it suggests, only its own
    // choice in the working or home folder; its file field is set instead.
    if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")); file && !suggestedFile.isEmpty())
        file->setText(suggestedFile);
    // The pages honour the chosen range themselves, page numbers included.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::printPreview(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog dialog(&printer);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter *p) { paint(*p); });
    dialog.exec();
}

bool QtDialogs::wait(const Wait &wait)
{
    if (wait.left() <= 0)
        return true;
    QProgressDialog dialog(wait.label, QProgressDialog::tr("Cancel"), 0, wait.total, QApplication::activeWindow());
    dialog.setWindowModality(Qt::WindowModal);
    // A wait that ends at once shows nothing.
    dialog.setMinimumDuration(400);
    dialog.setValue(0);
    QEventLoop loop;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    const QMetaObject::Connection change = wait.onChange(&loop, [&] {
        const int left = wait.left();
        dialog.setValue(qBound(0, wait.total - left, wait.total));
        if (left <= 0)
            loop.quit();
    });
    loop.exec();
    QObject::disconnect(change);
    return !dialog.wasCanceled() && wait.left() <= 0;
}

QString QtDialogs::chooseFolder(const QString &caption, const QString &start)
{
    // The static function lets Qt hand the choice to the desktop's own
    // chooser (through the platform theme or its portal) where there is one.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
}
