// Starts the application object as the program does and reports, one
// "name<TAB>text" line each, what the user would read in a few places that
// Qt draws itself and in the program's own menu. tst_startlanguage runs it
// under different locale variables, which a process cannot change for
// itself once Qt has read them.
#include "shell/app.h"
#include "text/localized.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QTextStream>

int main(int argc, char *argv[])
{
    App app(argc, argv);

    QTextStream out(stdout);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorlex"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    out << "cancel\t" << box.button(QMessageBox::Cancel)->text() << '\n';
    QPrintPreviewDialog preview;
    out << "preview\t" << preview.windowTitle() << '\n';
    out << "quit\t" << app.menuBar()->item(QStringLiteral("FileQuit"))->text() << '\n';
    out << "file\t" << LocalizedMenu::kFile() << '\n';
    return 0;
}
