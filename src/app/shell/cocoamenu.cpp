/*
 * Decides, for each native menu kind, which widget a command would go to, whether that widget
 * would take it now, and then carries it out. targetFor picks the target: the active window for
 * close, minimize and zoom, any open window for bring-all-to-front, and the focus widget for undo,
 * redo and select all. accepts then checks that target. canPerform and perform both run that same
 * pair of steps, so an item's enabled state and its action cannot disagree.
 */
#include "shell/cocoamenu.h"

#include "widgets/openwindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

using Kind = MenuItem::Kind;

// False for a null widget. The signature must be in the normalized form the meta-object stores,
// with its parentheses, as in "selectAll()".
bool hasSlot(const QWidget *w, const char *signature)
{
    return w && w->metaObject()->indexOfMethod(signature) >= 0;
}

// The document behind a rich or plain text edit, or nullptr for any other widget, including a line
// edit, which has none.
QTextDocument *documentOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QTextEdit *>(w))
        return edit->document();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
        return edit->document();
    return nullptr;
}

// A read-only line edit never offers undo or redo, whatever its history. A text edit answers from
// its document's history alone.
bool canUndoOrRedo(QWidget *w, bool redo)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable());
    if (QTextDocument *doc = documentOf(w))
        return redo ? doc->isRedoAvailable() : doc->isUndoAvailable();
    return false;
}

} // namespace

namespace CocoaMenu {

// Only the first ampersand is dropped, so "E&xit" becomes "Exit", and any later ampersand stays as
// it is.
QString nativeTitle(const QString &text)
{
    QString title = text;
    const qsizetype amp = title.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        title.remove(amp, 1);
    return title;
}

// These seven kinds are enabled and performed here rather than through a named handler.
bool isNative(Kind kind)
{
    switch (kind) {
    case Kind::NativeClose:
    case Kind::NativeUndo:
    case Kind::NativeRedo:
    case Kind::NativeSelectAll:
    case Kind::NativeMinimize:
    case Kind::NativeZoom:
    case Kind::NativeBringAllToFront:
        return true;
    default:
        return false;
    }
}

// Reads the active window and focus afresh on every call, so the answer follows whatever is
// current at that moment.
QWidget *targetFor(Kind kind)
{
    QWidget *window = QApplication::activeWindow();
    QWidget *focus = QApplication::focusWidget();
    switch (kind) {
    case Kind::NativeClose:
        return window;
    case Kind::NativeMinimize:
        // Minimize needs a window whose flags ask for a minimize button.
        return window && (window->windowFlags() & Qt::WindowMinimizeButtonHint) ? window : nullptr;
    case Kind::NativeZoom:
        // A window whose minimum and maximum sizes are equal cannot change size, so it has nothing
        // to zoom.
        return window && window->minimumSize() != window->maximumSize() ? window : nullptr;
    case Kind::NativeBringAllToFront: {
        const QList<QWidget *> windows = openWindows();
        // One window is enough to show that there is something to raise; perform raises them all.
        return windows.isEmpty() ? nullptr : windows.first();
    }
    case Kind::NativeUndo:
    case Kind::NativeRedo:
        // Only widgets whose undo history can be read here qualify: a line edit, or an edit that
        // has a text document.
        return focus && (qobject_cast<QLineEdit *>(focus) || documentOf(focus)) ? focus : nullptr;
    case Kind::NativeSelectAll:
        // Any widget with a selectAll() slot qualifies, not only text fields.
        return hasSlot(focus, "selectAll()") ? focus : nullptr;
    default:
        return nullptr;
    }
}

namespace {

// Whether `target` would take the command now.
bool accepts(Kind kind, QWidget *target)
{
    if (!target)
        return false;
    switch (kind) {
    case Kind::NativeUndo: return canUndoOrRedo(target, false);
    case Kind::NativeRedo: return canUndoOrRedo(target, true);
    case Kind::NativeSelectAll: {
        // A list that lets one row be chosen at a time has nothing to select all of.
        const auto *view = qobject_cast<QAbstractItemView *>(target);
        // A target that is not an item view passes. Single, contiguous and no-selection views are
        // refused.
        return !view || view->selectionMode() == QAbstractItemView::ExtendedSelection
            || view->selectionMode() == QAbstractItemView::MultiSelection;
    }
    // Close, minimize, zoom and bring-all-to-front need nothing beyond a target.
    default: return true;
    }
}

} // namespace

// Used for enabling items: it runs the same two steps as perform but does not act.
bool canPerform(Kind kind)
{
    return accepts(kind, targetFor(kind));
}

bool perform(Kind kind)
{
    // The target is looked up again rather than kept, because focus or the active window may have
    // changed since the item was enabled.
    QWidget *target = targetFor(kind);
    if (!accepts(kind, target))
        return false;
    switch (kind) {
    // The window may refuse to close, and that refusal is returned as false.
    case Kind::NativeClose: return target->close();
    case Kind::NativeMinimize: target->showMinimized(); return true;
    case Kind::NativeZoom:
        if (target->isMaximized())
            target->showNormal();
        else
            target->showMaximized();
        return true;
    case Kind::NativeBringAllToFront:
        for (QWidget *w : openWindows())
            w->raise();
        return true;
    // Calling the slot by name reaches it whatever the edit's class is. The result is false when
    // the call could not be made.
    case Kind::NativeUndo: return QMetaObject::invokeMethod(target, "undo");
    case Kind::NativeRedo: return QMetaObject::invokeMethod(target, "redo");
    case Kind::NativeSelectAll: return QMetaObject::invokeMethod(target, "selectAll");
    default: return false;
    }
}

} // namespace CocoaMenu
