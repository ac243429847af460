// The standard window and editing commands of the native menu items: close,
// minimize, zoom and bring all to front for the active window; undo, redo and
// select all for the focused widget. An item is enabled exactly when its
// target would accept the command.
#pragma once

#include "widgets/menuitem.h"

#include <QString>

class QWidget;

namespace CocoaMenu {

// The item's text as the menu shows it: only the first "&" goes.
QString nativeTitle(const QString &text);

// The object that would receive the command, or nullptr.
QWidget *targetFor(MenuItem::Kind kind);
bool canPerform(MenuItem::Kind kind);
// True when some object performed the command.
bool perform(MenuItem::Kind kind);

bool isNative(MenuItem::Kind kind);

} // namespace CocoaMenu
