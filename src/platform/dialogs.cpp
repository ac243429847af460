/*
 * Routes beeps, messages and alerts through Dialogs::current(). It returns the object given to
 * setCurrent, or else a QtDialogs instance made on first use, so setting null goes back to that
 * instance.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {
Dialogs *installed = nullptr;
}

Dialogs &Dialogs::current()
{
    static QtDialogs real;
    return installed ? *installed : real;
}

void Dialogs::setCurrent(Dialogs *dialogs)
{
    installed = dialogs;
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::message(const QString &text)
{
    // The box has no icon, carries the application's display name as its title, and blocks until
    // it is closed.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

void QtDialogs::alert(const QString &message, const QString &explanation)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.setInformativeText(explanation);
    box.exec();
}
