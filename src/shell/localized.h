// The texts of the window, the list and the printed pages. Each takes a
// language code; an empty one means the interface's language.
#pragma once

#include <QString>

namespace Localized {
QString kName(const QString &language = {});
QString kDateModified(const QString &language = {});
QString kSize(const QString &language = {});
QString kKind(const QString &language = {});
QString kNotFound(const QString &language = {});
QString kNothingInRange(const QString &language = {});
QString kChangeLog(const QString &language = {});
// The change-log window, when it shows the change log that comes with the program.
QString kBundledChangeLog(const QString &language = {});
QString kOpenInBrowser(const QString &language = {});
QString Labe_Display_stopped(const QString &language = {});
QString kFolderUnreadable(const QString &language = {});
QString kPrint(const QString &language = {});
QString kShow_in_Finder(const QString &language = {});
QString kAdjust_Column(const QString &language = {});
QString kDetectVersion(const QString &language = {});
QString kLimitMenuItems(const QString &language = {});
QString kApplication(const QString &language = {});
QString kPackage(const QString &language = {});
} // namespace Localized

namespace LocalizedMenu {
QString kFile(const QString &language = {});
QString kFileClose(const QString &language = {});
QString kMenuPageSetup(const QString &language = {});
QString kMenuPrint(const QString &language = {});
QString kMenuPrintPreview(const QString &language = {});
QString kEdit(const QString &language = {});
QString kCut(const QString &language = {});
QString kCopy(const QString &language = {});
QString kPaste(const QString &language = {});
QString kDelete(const QString &language = {});
QString kSelectAll(const QString &language = {});
QString kView(const QString &language = {});
QString kExpandAll(const QString &language = {});
QString kCollapseAll(const QString &language = {});
QString kWindow(const QString &language = {});
QString kMinimize(const QString &language = {});
QString kZoom(const QString &language = {});
QString kBringAllToFront(const QString &language = {});
QString kAdjustPosition(const QString &language = {});
QString kHelp(const QString &language = {});
// The Quit item on Linux; macOS puts its own item in the application menu.
QString kQuit(const QString &language = {});
QString kLang(const QString &language = {});
} // namespace LocalizedMenu
