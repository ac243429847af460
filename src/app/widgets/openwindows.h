// The application's windows that are open on screen: documents and dialogs,
// not popups, tooltips or hidden widgets.
#pragma once

#include <QApplication>
#include <QList>
#include <QWidget>

inline QList<QWidget *> openWindows()
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            windows << w;
    }
    return windows;
}
