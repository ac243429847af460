// The print and page-setup commands. One page setup is kept per window, made
// with the printer's defaults on first use.
#include "platform/dialogs.h"
#include "shell/window1.h"

#include <QPrinter>

QPrinter &Window1::printerSetup()
{
    if (!ThePrinterSetup)
        ThePrinterSetup = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *ThePrinterSetup;
}

bool Window1::_FilePageSetup_Action()
{
    // On cancel the dialog leaves the earlier settings in place.
    Dialogs::current().pageSetup(printerSetup());
    return true;
}

bool Window1::_FilePrint_Action()
{
    Print();
    return true;
}

void Window1::ButtonPrint_Pressed()
{
    Print();
}

void Window1::Print()
{
    QPrinter &printer = printerSetup();
    if (!Dialogs::current().print(printer))
        return;
    // Page composition lands with the printing work; nothing is drawn yet.
}
