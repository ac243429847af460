/*
 * Defines one function per user-facing text: window and job-sheet texts in Localized, status-bar
 * phrases in LocalizedStatus, menu titles in LocalizedMenu, and command-line help and messages in
 * LocalizedCommandLine. Each function takes a language and returns whatever Texts::lookup gives
 * for its namespace name, its own name, its English text and that language. Calls such as
 * kNotFound() pass no language, so the declarations must give that parameter a default. The only
 * hand-written function, notFound, builds its message from one of these texts. Texts with %1 or %2
 * are templates that the caller fills in with QString::arg.
 */
#include "text/localized.h"

#include "text/texts.h"

#include <QtGlobal>

// The stringizing operator turns the namespace token and the function's name into string literals,
// so the lookup key always matches the name the caller uses. For example, QUORLEX_TEXT(Localized,
// kSize, "Size") defines QString kSize(const QString &language), which returns
// Texts::lookup("Localized", "kSize", "Size", language). QT_TRANSLATE_NOOP leaves the English
// literal unchanged at run time and only marks it, under the context `module`, for Qt's extraction
// tools. Those tools read the source text, so `english` must be a string literal or adjacent
// literals joined by the compiler.
#define QUORLEX_TEXT(module, constant, english)                                                    \
    QString constant(const QString &language)                                                       \
    {                                                                                               \
        return Texts::lookup(#module, #constant, QT_TRANSLATE_NOOP(#module, english),   \
                             language);                                                             \
    }

namespace Localized {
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
QUORLEX_TEXT(Localized, kNewItemsLeftOut, "New items were left out to keep the list within 500 rows.")
QUORLEX_TEXT(Localized, kNotFollowingFolder,
             "The list no longer follows changes to the folder; Reload brings it up to date.")
QUORLEX_TEXT(Localized, kPrint, "Print")
QUORLEX_TEXT(Localized, kShow_in_Finder, "Show in Finder")
QUORLEX_TEXT(Localized, kShow_in_File_Manager, "Show in File Manager")
QUORLEX_TEXT(Localized, kCouldNotShowItem, "No file manager could show \u201C%1\u201D.")
QUORLEX_TEXT(Localized, kEmptyWindowHint, "Drop a folder here, or choose %1 \u203A %2")
QUORLEX_TEXT(Localized, kRecentFolderGone,
             "The folder \u201C%1\u201D is no longer there. It has been removed from the recent folders.")
QUORLEX_TEXT(Localized, kAdjust_Column, "Adjust Column")
QUORLEX_TEXT(Localized, kDetectVersion, "Detect Created Version")
QUORLEX_TEXT(Localized, kLimitMenuItems, "No Time Limit\nTime Limit 1 sec.\nTime Limit 2 sec.\nTime Limit 3 sec.")
QUORLEX_TEXT(Localized, kApplication, "Application")
QUORLEX_TEXT(Localized, kPackage, "Package")
QUORLEX_TEXT(Localized, kReadingKinds, "Reading kinds\u2026")
QUORLEX_TEXT(Localized, kWaitingForKinds, "Reading the kinds of the documents before printing\u2026")
QUORLEX_TEXT(Localized, kSymbolicLinkTo, "Symbolic link to %1")
QUORLEX_TEXT(Localized, kCreatedWith, "%1 from %2")
QUORLEX_TEXT(Localized, kJobSheet, "Job Sheet")
QUORLEX_TEXT(Localized, kSheetFolder, "Folder")
QUORLEX_TEXT(Localized, kSheetPrinted, "Printed")
QUORLEX_TEXT(Localized, kSheetPrintedBy, "Printed by")
QUORLEX_TEXT(Localized, kSheetFiles, "Files")
QUORLEX_TEXT(Localized, kSheetFolders, "Folders")
QUORLEX_TEXT(Localized, kSheetTotalSize, "Total size")
QUORLEX_TEXT(Localized, kSheetBytes, "%1 bytes (%2)")
QUORLEX_TEXT(Localized, kSheetRowsLeftOut, "Rows left out by the 500-row ceiling")
QUORLEX_TEXT(Localized, kSheetVersions, "Documents by application version")
QUORLEX_TEXT(Localized, kSheetApplication, "Application")
QUORLEX_TEXT(Localized, kSheetVersion, "Version")
QUORLEX_TEXT(Localized, kSheetCount, "Count")
QUORLEX_TEXT(Localized, kSheetNoVersions, "No document's version or creator was read.")
QUORLEX_TEXT(Localized, kPageOfPages, "page %1 of %2")
QUORLEX_TEXT(Localized, kWaitingForJobSheet, "Reading the folder and its documents for the job sheet\u2026")

QString notFound(const QString &name)
{
    // The curly quotes are added here rather than taken from a translated text, so every language
    // gets the same marks. kNotFound begins with a space, so the name "Docs" gives “Docs” is not
    // found. The call passes no language, so it relies on the parameter's default.
    return QStringLiteral("\u201C") + name + QStringLiteral("\u201D") + kNotFound();
}
} // namespace Localized

namespace LocalizedStatus {
// Singular and plural forms are separate constants (kOneItem and kItems, kOneFolderOpen and
// kFoldersOpen), so the caller must choose between them by the count. kJoin sets the order and the
// separator of two phrases as a text of its own, which lets a translation change them as well.
QUORLEX_TEXT(LocalizedStatus, kOneItem, "1 item")
QUORLEX_TEXT(LocalizedStatus, kItems, "%1 items")
QUORLEX_TEXT(LocalizedStatus, kOneFolderOpen, "1 folder open")
QUORLEX_TEXT(LocalizedStatus, kFoldersOpen, "%1 folders open")
QUORLEX_TEXT(LocalizedStatus, kJoin, "%1, %2")
QUORLEX_TEXT(LocalizedStatus, kSelectedOne, "\u201C%1\u201D selected, %2")
QUORLEX_TEXT(LocalizedStatus, kSelectedMany, "%1 items selected, %2")
QUORLEX_TEXT(LocalizedStatus, kNotListedTooMany,
             "\u201C%1\u201D was not listed: it holds more than 500 items. To list it anyway, run: %2")
} // namespace LocalizedStatus

namespace LocalizedMenu {
// kUndo alone carries an ampersand, which Qt menus read as the marker for the following letter's
// mnemonic and do not show. kView has a zero-width space after "View". That character is part of
// the text passed to the lookup, so the stored string is not just "View". kLang is a language code
// rather than a menu title, but it goes through the same lookup as the other texts.
QUORLEX_TEXT(LocalizedMenu, kFile, "File")
QUORLEX_TEXT(LocalizedMenu, kFileClose, "Close")
QUORLEX_TEXT(LocalizedMenu, kOpenFolder, "Open Folder...")
QUORLEX_TEXT(LocalizedMenu, kOpenRecent, "Open Recent")
QUORLEX_TEXT(LocalizedMenu, kClearMenu, "Clear Menu")
QUORLEX_TEXT(LocalizedMenu, kMenuPageSetup, "Page Setup...")
QUORLEX_TEXT(LocalizedMenu, kMenuPrint, "Print...")
QUORLEX_TEXT(LocalizedMenu, kMenuPrintPreview, "Print Preview...")
QUORLEX_TEXT(LocalizedMenu, kMenuPrintJobSheet, "Print Job Sheet...")
QUORLEX_TEXT(LocalizedMenu, kEdit, "Edit")
QUORLEX_TEXT(LocalizedMenu, kUndo, "&Undo")
QUORLEX_TEXT(LocalizedMenu, kRedo, "Redo")
QUORLEX_TEXT(LocalizedMenu, kCut, "Cut")
QUORLEX_TEXT(LocalizedMenu, kCopy, "Copy")
QUORLEX_TEXT(LocalizedMenu, kPaste, "Paste")
QUORLEX_TEXT(LocalizedMenu, kDelete, "Delete")
QUORLEX_TEXT(LocalizedMenu, kSelectAll, "Select All")
QUORLEX_TEXT(LocalizedMenu, kView, "View\u200B")
QUORLEX_TEXT(LocalizedMenu, kExpandAll, "Expand All")
QUORLEX_TEXT(LocalizedMenu, kCollapseAll, "Collapse All")
QUORLEX_TEXT(LocalizedMenu, kReload, "Reload")
QUORLEX_TEXT(LocalizedMenu, kShowHiddenFiles, "Show Hidden Files")
QUORLEX_TEXT(LocalizedMenu, kShowCreators, "Show Creators of Other Documents")
QUORLEX_TEXT(LocalizedMenu, kWindow, "Window")
QUORLEX_TEXT(LocalizedMenu, kMinimize, "Minimize")
QUORLEX_TEXT(LocalizedMenu, kZoom, "Zoom")
QUORLEX_TEXT(LocalizedMenu, kBringAllToFront, "Bring All to Front")
QUORLEX_TEXT(LocalizedMenu, kAdjustPosition, "Adjust Position")
QUORLEX_TEXT(LocalizedMenu, kHelp, "Help")
QUORLEX_TEXT(LocalizedMenu, kQuit, "Quit")
QUORLEX_TEXT(LocalizedMenu, kLang, "en")
} // namespace LocalizedMenu

namespace LocalizedCommandLine {
QUORLEX_TEXT(LocalizedCommandLine, kHelpUsage,
             "Usage: quorlex [FOLDER | FILE]\n"
             "       quorlex --list [--expand-all] [--depth N] [--all] [--hidden]\n"
             "                      [--format tsv|csv|json] [--summary] [--no-versions]\n"
             "                      [--time-limit SECONDS] FOLDER...\n"
             "       quorlex --summary [--depth N] [--hidden] [--format tsv|csv|json]\n"
             "                         [--time-limit SECONDS] FOLDER...\n"
             "       quorlex --pdf OUT.pdf [--expand-all] [--depth N] [--all] [--hidden]\n"
             "                     [--paper A4|Letter|Legal|A3] [--landscape]\n"
             "                     [--no-versions] [--time-limit SECONDS] FOLDER\n"
             "       quorlex --sheet OUT.pdf [--depth N] [--all] [--hidden]\n"
             "                       [--paper A4|Letter|Legal|A3] [--landscape]\n"
             "                       [--no-versions] [--time-limit SECONDS] FOLDER\n"
             "       quorlex --print [--sheet] [--printer NAME] [--copies N] [--expand-all]\n"
             "                       [--depth N] [--all] [--hidden]\n"
             "                       [--paper A4|Letter|Legal|A3] [--landscape]\n"
             "                       [--no-versions] [--time-limit SECONDS] FOLDER\n"
             "\n"
             "Shows a folder as a list of its items with their dates, sizes and kinds.\n")
QUORLEX_TEXT(LocalizedCommandLine, kHelpOptions,
             "  FOLDER          open the window and list FOLDER, as if it had been dropped\n"
             "  FILE            open the window on the folder that holds FILE, with FILE's\n"
             "                  row selected\n"
             "  --list          print the list to standard output without opening a window:\n"
             "                  one line per row, fields separated by tabs (depth, name,\n"
             "                  date, size, kind); tabs, line breaks and backslashes in a\n"
             "                  field are written as \\t, \\n, \\r and \\\\, every other\n"
             "                  control character and every byte that is not UTF-8 as\n"
             "                  \\xHH, one per byte (a name's original bytes can be\n"
             "                  recovered)\n"
             "  --pdf OUT.pdf   write the listing's pages to OUT.pdf without opening a\n"
             "                  window: laid out as Print lays them out, but on the whole\n"
             "                  sheet, where Print keeps to the printer's printable area, so\n"
             "                  a page can hold more rows (54 on A4, where Print on a\n"
             "                  printer with the usual margins fits 53) and break elsewhere.\n"
             "                  The file is written whole or not at all. An OUT.pdf that is\n"
             "                  a FIFO, a device or a terminal is written into, never\n"
             "                  replaced; - writes the PDF to standard output\n"
             "  --print         send the pages that Print prints to a printer, through the\n"
             "                  system's print service, without opening a window: laid out\n"
             "                  on that printer's printable area\n"
             "  --printer NAME  with --print: the printer (default: the system's default)\n"
             "  --copies N      with --print: the number of copies, 1 to 999 (default: 1)\n"
             "  --paper NAME    with --pdf or --print: A4, Letter, Legal or A3 (default: the\n"
             "                  paper of the locale with --pdf, Letter in the US and A4\n"
             "                  elsewhere; the printer's own with --print)\n"
             "  --landscape     with --pdf or --print: turn the paper sideways\n"
             "  --expand-all    with --list, --pdf or --print: open every folder row first,\n"
             "                  up to 500 rows; when that ceiling leaves rows out, a warning\n"
             "                  on standard error says so and the exit status is 1\n"
             "  --all           with --list, --pdf or --print: no limit of 500 items or\n"
             "                  rows, so a whole tree of any size is listed or printed\n"
             "                  (with --expand-all); the window keeps its limit. Progress\n"
             "                  of --list shows on standard error when it is a terminal\n"
             "                  and the listing takes more than a second\n"
             "  --hidden        with --list, --summary, --pdf or --print: list dot-files\n"
             "                  and the names in a folder's .hidden file too, as Show\n"
             "                  Hidden Files in the View menu does\n"
             "  --depth N       with --list, --summary, --pdf or --print: open folder rows\n"
             "                  only down to depth N, as tree -L does; 1 lists the folder's\n"
             "                  own items, 2 the items of its folders too. Implies\n"
             "                  --expand-all\n"
             "  --format FORMAT tsv (the default, as above); csv: a header record of the\n"
             "                  columns %1, then one record per row (modified in ISO 8601\n"
             "                  with offset, size in bytes, folder as true or false, and\n"
             "                  the creator and producer of a document whose creator is\n"
             "                  read), quoted as RFC 4180, UTF-8, CRLF, names and paths\n"
             "                  as they are; a text cell that begins with =, +, -, @, a tab, a\n"
             "                  carriage return or ' gets a leading ' so that a\n"
             "                  spreadsheet does not run it as a formula (drop one ' to\n"
             "                  get the text back); json: one document, the folder\n"
             "                  with its rows nested under \"children\" (only rows that\n"
             "                  were opened have them), a row's members named as the csv\n"
             "                  columns (those without a value left out), and \"unreadable\"\n"
             "                  for a folder that could not be read; it indents at most\n"
             "                  32 levels deep.\n"
             "                  A path that is not valid UTF-8 is written with U+FFFD in\n"
             "                  the text fields and its raw bytes in base64 in path_base64\n"
             "                  (empty, or absent in JSON, for every other path)\n"
             "  --summary       count the documents per creator and version (Illustrator,\n"
             "                  InDesign, and PDF, EPS, Photoshop, TIFF, JPEG, PNG and IDML\n"
             "                  by the application that made them), sorted by application\n"
             "                  and version; after the rows with --list (a separate table\n"
             "                  after an empty line, or the \"summary\" member in JSON), or\n"
             "                  alone for the whole tree\n"
             "  --no-versions   with --list, --summary, --pdf or --print: show the system's\n"
             "                  kind for every document instead of the version or the\n"
             "                  application that created it\n"
             "  --time-limit SECONDS\n"
             "                  with --list, --summary, --pdf or --print: stop looking for an\n"
             "                  Illustrator document's version after SECONDS seconds (0 for\n"
             "                  no limit; the default is 1)\n"
             "  -h, --help      show this help\n"
             "  -v, --version   show the version\n")
QUORLEX_TEXT(LocalizedCommandLine, kHelpNotes,
             "--list, --summary, --pdf and --print neither read nor write the window's\n"
             "settings: they start from the version displays on and a 1-second limit.\n"
             "\n"
             "Exit status: 0 when the folder was listed whole (a --summary that finds no\n"
             "document with a known creator says so on standard error, and exits with 0);\n"
             "1 when it was listed, but not all of it: a subfolder could not be read, or\n"
             "--expand-all stopped at the ceiling of 500 rows (each said on standard error);\n"
             "2 when it was not listed (missing, unreadable, too large), the output (or the\n"
             "PDF) could not be written, or the print service is not running, the printer\n"
             "is missing or it refused the job.\n"
             "\n"
             "An option's value follows it or is joined to it with =: --paper=a4 (a paper's\n"
             "name in any letter case). --list and --summary take several folders and list\n"
             "each in turn after a line that names it (FOLDER:), an empty line between;\n"
             "--format csv or json, --pdf and --print take one folder.\n"
             "With several folders, the exit status is the worst of theirs.\n")
QUORLEX_TEXT(LocalizedCommandLine, kTryHelp, "Try 'quorlex --help'.")

QUORLEX_TEXT(LocalizedCommandLine, kUnknownOption, "unknown option: %1")
QUORLEX_TEXT(LocalizedCommandLine, kNeedsValue, "%1 needs a value")
QUORLEX_TEXT(LocalizedCommandLine, kPaperNames, "--paper takes one of %1")
QUORLEX_TEXT(LocalizedCommandLine, kTimeLimitNeedsSeconds, "--time-limit needs a number of seconds")
QUORLEX_TEXT(LocalizedCommandLine, kTimeLimitRange, "--time-limit takes whole seconds from 0 to %1, not '%2'")
QUORLEX_TEXT(LocalizedCommandLine, kFormatNeedsName, "--format needs tsv, csv or json")
QUORLEX_TEXT(LocalizedCommandLine, kUnknownFormat, "unknown format: %1 (tsv, csv or json)")
QUORLEX_TEXT(LocalizedCommandLine, kOneFolderOnly, "only one folder can be given")
QUORLEX_TEXT(LocalizedCommandLine, kOneFolderFor, "%1 takes one folder only")
QUORLEX_TEXT(LocalizedCommandLine, kTakesNoValue, "%1 takes no value")
QUORLEX_TEXT(LocalizedCommandLine, kDepthNeedsLevels, "--depth needs a number of levels")
QUORLEX_TEXT(LocalizedCommandLine, kDepthRange, "--depth takes a whole number from 1 up, not '%1'")
QUORLEX_TEXT(LocalizedCommandLine, kPdfAlone, "--pdf cannot be combined with --list, --summary or --format")
QUORLEX_TEXT(LocalizedCommandLine, kPaperNeedsPdf, "--paper and --landscape need --pdf or --print")
QUORLEX_TEXT(LocalizedCommandLine, kNeedsFolder, "%1 needs a folder")
QUORLEX_TEXT(LocalizedCommandLine, kPdfNeedsOutput,
             "%2: the output file is missing (%1 is a folder): quorlex %2 OUT.pdf FOLDER")
QUORLEX_TEXT(LocalizedCommandLine, kExpandAllNeeds, "--expand-all needs --list, --pdf or --print")
QUORLEX_TEXT(LocalizedCommandLine, kNeedsListOrSummary, "%1 needs --list or --summary")
QUORLEX_TEXT(LocalizedCommandLine, kNeedsListSummaryOrPdf, "%1 needs --list, --summary, --pdf or --print")

QUORLEX_TEXT(LocalizedCommandLine, kNoSuchItem, "%1: no such file or folder")
QUORLEX_TEXT(LocalizedCommandLine, kNotAFolder, "%1: not a folder that can be listed")
QUORLEX_TEXT(LocalizedCommandLine, kTooManyItems,
             "%1: the folder directly holds more than 500 items; --all lists it all the same")
QUORLEX_TEXT(LocalizedCommandLine, kCannotReadFolder, "%1: cannot read the folder")
QUORLEX_TEXT(LocalizedCommandLine, kSubfolderUnreadable, "%1: cannot read the folder (%2), listed without its items")
QUORLEX_TEXT(LocalizedCommandLine, kCouldNotList, "%1: the folder could not be listed")
QUORLEX_TEXT(LocalizedCommandLine, kNoKnownCreators, "%1: no document with a known creator was found")
QUORLEX_TEXT(LocalizedCommandLine, kRowsRead, "%1 rows read")
QUORLEX_TEXT(LocalizedCommandLine, kListLeftRowsOut,
             "%1: not every row is listed: --expand-all stops at the ceiling of 500 rows "
             "(--all lists the whole tree)")
QUORLEX_TEXT(LocalizedCommandLine, kPdfLeftRowsOut,
             "%1: not every row is printed: --expand-all stops at the ceiling of 500 rows, as Print does "
             "(--all prints the whole tree)")
QUORLEX_TEXT(LocalizedCommandLine, kWriteError, "write error")
QUORLEX_TEXT(LocalizedCommandLine, kCannotWrite, "%1: cannot write: %2")
QUORLEX_TEXT(LocalizedCommandLine, kPrintAlone,
             "--print cannot be combined with --pdf, --list, --summary or --format")
QUORLEX_TEXT(LocalizedCommandLine, kNeedsPrint, "%1 needs --print")
QUORLEX_TEXT(LocalizedCommandLine, kCopiesRange, "--copies takes a whole number from 1 to %1, not '%2'")
QUORLEX_TEXT(LocalizedCommandLine, kNoPrinter,
             "no printer to print to: the print service has no default printer (name one with --printer)")
QUORLEX_TEXT(LocalizedCommandLine, kPrintServiceDown,
             "the print service is not running (CUPS at %1): start it, or name another one with CUPS_SERVER")
QUORLEX_TEXT(LocalizedCommandLine, kUnknownPrinter, "%1: no such printer")
QUORLEX_TEXT(LocalizedCommandLine, kPrinterNotAccepting, "%1: the printer does not accept jobs")
QUORLEX_TEXT(LocalizedCommandLine, kPrinterStopped, "%1: the printer is stopped")
QUORLEX_TEXT(LocalizedCommandLine, kJobRefused, "%1: the print job was refused: %2")
QUORLEX_TEXT(LocalizedCommandLine, kHelpSheet,
             "  --sheet OUT.pdf\n"
             "                  write a job sheet to OUT.pdf as --pdf writes its file: a\n"
             "                  first sheet with the folder's path, the date and time, the\n"
             "                  user's name, the numbers of files and folders, the total\n"
             "                  size and the documents per application version, counted\n"
             "                  as with --summary; then the pages of the folder with every\n"
             "                  folder row opened up to 500 rows (with --all, every row),\n"
             "                  each under the folder's\n"
             "                  path and numbered \"page n of N\". With --print, there is no\n"
             "                  OUT.pdf: the job sheet goes to the printer\n")
QUORLEX_TEXT(LocalizedCommandLine, kSheetWithPdf, "--sheet writes its own PDF: leave out --pdf")
QUORLEX_TEXT(LocalizedCommandLine, kSheetLeftRowsOut,
             "%1: not every row is printed: the job sheet's pages stop at the ceiling of 500 rows, "
             "and its first sheet counts the rows left out")
} // namespace LocalizedCommandLine
