// The texts of the window, the list, the printed pages and the command line.
// Each takes a language code; an empty one means the interface's language.
#pragma once

#include <QString>

namespace Localized {
QString kName(const QString &language = {});
QString kDateModified(const QString &language = {});
QString kSize(const QString &language = {});
QString kKind(const QString &language = {});
QString kNotFound(const QString &language = {});
// The message for an item that is not there: its name in quotes, then kNotFound.
QString notFound(const QString &name);
QString kNothingInRange(const QString &language = {});
QString kChangeLog(const QString &language = {});
// The change-log window, when it shows the change log that comes with the program.
QString kBundledChangeLog(const QString &language = {});
QString kOpenInBrowser(const QString &language = {});
QString Labe_Display_stopped(const QString &language = {});
QString kFolderUnreadable(const QString &language = {});
// New items in a listed folder that did not fit under the row ceiling.
QString kNewItemsLeftOut(const QString &language = {});
// The folder watch could not follow every listed folder.
QString kNotFollowingFolder(const QString &language = {});
QString kPrint(const QString &language = {});
QString kShow_in_Finder(const QString &language = {});
// The same command where the file manager is not the Finder.
QString kShow_in_File_Manager(const QString &language = {});
// Neither the file manager nor any folder handler showed the item; "%1" is
// its name.
QString kCouldNotShowItem(const QString &language = {});
// The empty window's hint; "%1" and "%2" are the names of the File menu and
// its Open Folder item, as the menu shows them.
QString kEmptyWindowHint(const QString &language = {});
// A folder of Open Recent that has gone; "%1" is its path.
QString kRecentFolderGone(const QString &language = {});
QString kAdjust_Column(const QString &language = {});
QString kDetectVersion(const QString &language = {});
QString kLimitMenuItems(const QString &language = {});
QString kApplication(const QString &language = {});
QString kPackage(const QString &language = {});
// The quiet sign that some Kind cells still show the system's guess.
QString kReadingKinds(const QString &language = {});
QString kWaitingForKinds(const QString &language = {});
// The kind of a symbolic link; %1 is the last part of the path it holds.
QString kSymbolicLinkTo(const QString &language = {});
// The Kind column for a document whose creator is read: %1 is its type
// ("PDF"), %2 the application ("InDesign 2024 (19.0)").
QString kCreatedWith(const QString &language = {});
// The job sheet: its first sheet, and the footer of its listing's pages
// ("%1" the page, "%2" their number).
QString kJobSheet(const QString &language = {});
QString kSheetFolder(const QString &language = {});
QString kSheetPrinted(const QString &language = {});
QString kSheetPrintedBy(const QString &language = {});
QString kSheetFiles(const QString &language = {});
QString kSheetFolders(const QString &language = {});
QString kSheetTotalSize(const QString &language = {});
// "%1" the bytes, "%2" the size as the Size column writes it.
QString kSheetBytes(const QString &language = {});
QString kSheetRowsLeftOut(const QString &language = {});
QString kSheetVersions(const QString &language = {});
QString kSheetApplication(const QString &language = {});
QString kSheetVersion(const QString &language = {});
QString kSheetCount(const QString &language = {});
QString kSheetNoVersions(const QString &language = {});
QString kPageOfPages(const QString &language = {});
QString kWaitingForJobSheet(const QString &language = {});
} // namespace Localized

// The strip below the list.
namespace LocalizedStatus {
// The rows listed: "1 item", or "%1 items" for any other count.
QString kOneItem(const QString &language = {});
QString kItems(const QString &language = {});
// The folder rows shown open, likewise.
QString kOneFolderOpen(const QString &language = {});
QString kFoldersOpen(const QString &language = {});
// Two parts of the strip's text, one after the other.
QString kJoin(const QString &language = {});
// The selection: %1 the row's name, or the count of rows; %2 their size.
QString kSelectedOne(const QString &language = {});
QString kSelectedMany(const QString &language = {});
// Why a dropped folder was not listed and how to list it: %1 its name, %2
// the command that lists it.
QString kNotListedTooMany(const QString &language = {});
} // namespace LocalizedStatus

namespace LocalizedMenu {
QString kFile(const QString &language = {});
QString kFileClose(const QString &language = {});
QString kOpenFolder(const QString &language = {});
QString kOpenRecent(const QString &language = {});
QString kClearMenu(const QString &language = {});
QString kMenuPageSetup(const QString &language = {});
QString kMenuPrint(const QString &language = {});
QString kMenuPrintPreview(const QString &language = {});
QString kMenuPrintJobSheet(const QString &language = {});
QString kEdit(const QString &language = {});
// "&" marks the letter that chooses the item from the keyboard.
QString kUndo(const QString &language = {});
QString kRedo(const QString &language = {});
QString kCut(const QString &language = {});
QString kCopy(const QString &language = {});
QString kPaste(const QString &language = {});
QString kDelete(const QString &language = {});
QString kSelectAll(const QString &language = {});
QString kView(const QString &language = {});
QString kExpandAll(const QString &language = {});
QString kCollapseAll(const QString &language = {});
QString kReload(const QString &language = {});
QString kShowHiddenFiles(const QString &language = {});
QString kShowCreators(const QString &language = {});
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

// What the command line writes. A "%1" is a path, an option or a number;
// the program's name and the option names stay as they are in every
// language.
namespace LocalizedCommandLine {
// --help, in three parts: the usage lines, the options, the notes at the end.
QString kHelpUsage(const QString &language = {});
QString kHelpOptions(const QString &language = {});
QString kHelpNotes(const QString &language = {});
QString kTryHelp(const QString &language = {});

QString kUnknownOption(const QString &language = {});
QString kNeedsValue(const QString &language = {});
QString kPaperNames(const QString &language = {});
QString kTimeLimitNeedsSeconds(const QString &language = {});
QString kTimeLimitRange(const QString &language = {});
QString kFormatNeedsName(const QString &language = {});
QString kUnknownFormat(const QString &language = {});
QString kOneFolderOnly(const QString &language = {});
QString kOneFolderFor(const QString &language = {});
QString kTakesNoValue(const QString &language = {});
QString kDepthNeedsLevels(const QString &language = {});
QString kDepthRange(const QString &language = {});
QString kPdfAlone(const QString &language = {});
QString kPaperNeedsPdf(const QString &language = {});
QString kNeedsFolder(const QString &language = {});
// `--pdf FOLDER`, with the folder taken for the output file.
QString kPdfNeedsOutput(const QString &language = {});
QString kExpandAllNeeds(const QString &language = {});
QString kNeedsListOrSummary(const QString &language = {});
QString kNeedsListSummaryOrPdf(const QString &language = {});

QString kNoSuchItem(const QString &language = {});
QString kNotAFolder(const QString &language = {});
QString kTooManyItems(const QString &language = {});
QString kCannotReadFolder(const QString &language = {});
QString kSubfolderUnreadable(const QString &language = {});
QString kCouldNotList(const QString &language = {});
// A summary that found nothing to count.
QString kNoKnownCreators(const QString &language = {});
QString kRowsRead(const QString &language = {});
QString kListLeftRowsOut(const QString &language = {});
QString kPdfLeftRowsOut(const QString &language = {});
QString kWriteError(const QString &language = {});
QString kCannotWrite(const QString &language = {});
QString kPrintAlone(const QString &language = {});
QString kNeedsPrint(const QString &language = {});
QString kCopiesRange(const QString &language = {});
QString kNoPrinter(const QString &language = {});
// No answer from the print service; %1 is where it was looked for.
QString kPrintServiceDown(const QString &language = {});
QString kUnknownPrinter(const QString &language = {});
QString kPrinterNotAccepting(const QString &language = {});
QString kPrinterStopped(const QString &language = {});
QString kJobRefused(const QString &language = {});
// --sheet: its lines of --help, and its messages.
QString kHelpSheet(const QString &language = {});
QString kSheetWithPdf(const QString &language = {});
QString kSheetLeftRowsOut(const QString &language = {});
} // namespace LocalizedCommandLine
