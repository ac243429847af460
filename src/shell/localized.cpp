/*
 * Defines each localizable text as a function through one macro. Each function hands its module
 * name, its own name and its English text to Texts::lookup along with the requested language. A
 * translation table entry matches only on all three: module as context, English as source and
 * constant name as disambiguation.
 */
#include "shell/localized.h"

#include "shell/texts.h"

#include <QtGlobal>

// The stringified module and constant names become the lookup's context and disambiguation.
// QT_TRANSLATE_NOOP returns the English text as it is and only marks it, under that module, for
// Qt's translation tools.
#define QUORLEX_TEXT(module, constant, english)                                                    \
    QString constant(const QString &language)                                                       \
    {                                                                                               \
        return Texts::lookup(#module, #constant, QT_TRANSLATE_NOOP(#module, english),   \
                             language);                                                             \
    }

namespace Localized {
// Each line defines one function of the namespace. Changing an English text changes the key, so an
// existing translation stops matching and the English text shows until the table is updated.
QUORLEX_TEXT(Localized, kName, "Name")
QUORLEX_TEXT(Localized, kDateModified, "Date Modified")
QUORLEX_TEXT(Localized, kSize, "Size")
QUORLEX_TEXT(Localized, kKind, "Kind")
QUORLEX_TEXT(Localized, kNotFound, " is not found.")
QUORLEX_TEXT(Localized, kNothingInRange, "Nothing was printed: the listing ends on page %1.")
QUORLEX_TEXT(Localized, kChangeLog, "Change Log")
QUORLEX_TEXT(Localized, kBundledChangeLog, "This is the change log that came with Quorlex.")
QUORLEX_TEXT(Localized, kOpenInBrowser, "Open in Browser")
QUORLEX_TEXT(Localized, Labe_Display_stopped, "Folder expansion was stopped due to exceeding 500 rows.")
QUORLEX_TEXT(Localized, kFolderUnreadable, "This folder cannot be read.")
QUORLEX_TEXT(Localized, kPrint, "Print")
QUORLEX_TEXT(Localized, kShow_in_Finder, "Show in Finder")
QUORLEX_TEXT(Localized, kAdjust_Column, "Adjust Column")
QUORLEX_TEXT(Localized, kDetectVersion, "Detect Created Version")
QUORLEX_TEXT(Localized, kLimitMenuItems, "No Time Limit\nTime Limit 1 sec.\nTime Limit 2 sec.\nTime Limit 3 sec.")
QUORLEX_TEXT(Localized, kApplication, "Application")
QUORLEX_TEXT(Localized, kPackage, "Package")
} // namespace Localized

namespace LocalizedMenu {
// These texts use LocalizedMenu as their context, so a table keeps them apart from the Localized
// texts even where the English is the same.
QUORLEX_TEXT(LocalizedMenu, kFile, "File")
QUORLEX_TEXT(LocalizedMenu, kFileClose, "Close")
QUORLEX_TEXT(LocalizedMenu, kMenuPageSetup, "Page Setup...")
QUORLEX_TEXT(LocalizedMenu, kMenuPrint, "Print...")
QUORLEX_TEXT(LocalizedMenu, kMenuPrintPreview, "Print Preview...")
QUORLEX_TEXT(LocalizedMenu, kEdit, "Edit")
QUORLEX_TEXT(LocalizedMenu, kCut, "Cut")
QUORLEX_TEXT(LocalizedMenu, kCopy, "Copy")
QUORLEX_TEXT(LocalizedMenu, kPaste, "Paste")
QUORLEX_TEXT(LocalizedMenu, kDelete, "Delete")
QUORLEX_TEXT(LocalizedMenu, kSelectAll, "Select All")
QUORLEX_TEXT(LocalizedMenu, kView, "View\u200B")
QUORLEX_TEXT(LocalizedMenu, kExpandAll, "Expand All")
QUORLEX_TEXT(LocalizedMenu, kCollapseAll, "Collapse All")
QUORLEX_TEXT(LocalizedMenu, kWindow, "Window")
QUORLEX_TEXT(LocalizedMenu, kMinimize, "Minimize")
QUORLEX_TEXT(LocalizedMenu, kZoom, "Zoom")
QUORLEX_TEXT(LocalizedMenu, kBringAllToFront, "Bring All to Front")
QUORLEX_TEXT(LocalizedMenu, kAdjustPosition, "Adjust Position")
QUORLEX_TEXT(LocalizedMenu, kHelp, "Help")
QUORLEX_TEXT(LocalizedMenu, kQuit, "Quit")
QUORLEX_TEXT(LocalizedMenu, kLang, "en")
QUORLEX_TEXT(Localized, kApplication, "Application")
QUORLEX_TEXT(Localized, kPackage, "Package")
} // namespace LocalizedMenu
