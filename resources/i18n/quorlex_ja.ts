<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Localized</name>
    <message>
        <source>Name</source>
        <comment>kName</comment>
        <translation>名前</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <comment>kDateModified</comment>
        <translation>変更日</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>kSize</comment>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Kind</source>
        <comment>kKind</comment>
        <translation>種類</translation>
    </message>
    <message>
        <source> is not found.</source>
        <comment>kNotFound</comment>
        <translation>が見つかりません。</translation>
    </message>
    <message>
        <source>Nothing was printed: the listing ends on page %1.</source>
        <comment>kNothingInRange</comment>
        <translation>一覧は %1 ページで終わるため、何もプリントしませんでした。</translation>
    </message>
    <message>
        <source>Change Log</source>
        <comment>kChangeLog</comment>
        <translation>変更履歴</translation>
    </message>
    <message>
        <source>This is the change log that came with Quorlex.</source>
        <comment>kBundledChangeLog</comment>
        <translation>Quorlex に付属の変更履歴です。</translation>
    </message>
    <message>
        <source>Open in Browser</source>
        <comment>kOpenInBrowser</comment>
        <translation>ブラウザで開く</translation>
    </message>
    <message>
        <source>Folder expansion was stopped due to exceeding 500 rows.</source>
        <comment>Labe_Display_stopped</comment>
        <translation>500行を超えるため、フォルダの展開を中止しました。</translation>
    </message>
    <message>
        <source>This folder cannot be read.</source>
        <comment>kFolderUnreadable</comment>
        <translation>このフォルダは読み込めません。</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>kPrint</comment>
        <translation>プリント</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <comment>kShow_in_Finder</comment>
        <translation>Finderに表示</translation>
    </message>
    <message>
        <source>Adjust Column</source>
        <comment>kAdjust_Column</comment>
        <translation>列幅を調整</translation>
    </message>
    <message>
        <source>Detect Created Version</source>
        <comment>kDetectVersion</comment>
        <translation>作成バージョンを検出</translation>
    </message>
    <message>
        <source>No Time Limit
Time Limit 1 sec.
Time Limit 2 sec.
Time Limit 3 sec.</source>
        <comment>kLimitMenuItems</comment>
        <translation>時間制限なし
時間制限 1 秒
時間制限 2 秒
時間制限 3 秒</translation>
    </message>
    <message>
        <source>Application</source>
        <comment>kApplication</comment>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Package</source>
        <comment>kPackage</comment>
        <translation>パッケージ</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <comment>kCreatedWith</comment>
        <translation>%2 で作成された %1</translation>
    </message>
</context>
<context>
    <name>LocalizedMenu</name>
    <message>
        <source>File</source>
        <comment>kFile</comment>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>kFileClose</comment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <comment>kMenuPageSetup</comment>
        <translation>ページ設定...</translation>
    </message>
    <message>
        <source>Print...</source>
        <comment>kMenuPrint</comment>
        <translation>プリント...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <comment>kMenuPrintPreview</comment>
        <translation>プリントプレビュー...</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>kEdit</comment>
        <translation>編集</translation>
    </message>
    <message>
        <source>Cut</source>
        <comment>kCut</comment>
        <translation>カット</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>kCopy</comment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <comment>kPaste</comment>
        <translation>ペースト</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>kDelete</comment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Select All</source>
        <comment>kSelectAll</comment>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>View​</source>
        <comment>kView</comment>
        <translation>表示</translation>
    </message>
    <message>
        <source>Expand All</source>
        <comment>kExpandAll</comment>
        <translation>すべてを展開</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <comment>kCollapseAll</comment>
        <translation>すべてを折りたたむ</translation>
    </message>
    <message>
        <source>Reload</source>
        <comment>kReload</comment>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Show Creators of Other Documents</source>
        <comment>kShowCreators</comment>
        <translation>その他の書類の作成アプリケーションを表示</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>kWindow</comment>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <comment>kMinimize</comment>
        <translation>しまう</translation>
    </message>
    <message>
        <source>Zoom</source>
        <comment>kZoom</comment>
        <translation>拡大/縮小</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <comment>kBringAllToFront</comment>
        <translation>すべてを手前に移動</translation>
    </message>
    <message>
        <source>Adjust Position</source>
        <comment>kAdjustPosition</comment>
        <translation>位置を調整</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>kHelp</comment>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Quit</source>
        <comment>kQuit</comment>
        <translation>終了</translation>
    </message>
    <message>
        <source>en</source>
        <comment>kLang</comment>
        <translation>ja</translation>
    </message>
</context>
<context>
    <name>RegExTools</name>
    <message>
        <source>Metacharacters ^ $ \b cannot be used alone.</source>
        <comment>kAlert_Metacharacters</comment>
        <translation>メタ文字 ^ $ \b は単独では使用できません。</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Could not save settings.</source>
        <comment>Could_not_save_settings</comment>
        <translation>設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>Could not reset settings.</source>
        <comment>Could_not_reset_settings</comment>
        <translation>設定をリセットできませんでした。</translation>
    </message>
</context>
<context>
    <name>LocalizedCommandLine</name>
    <message>
        <source>Usage: quorlex [FOLDER | FILE]
       quorlex --list [--expand-all] [--all] [--format tsv|csv|json] [--summary]
                      [--no-versions] [--time-limit SECONDS] FOLDER
       quorlex --summary [--format tsv|csv|json] [--time-limit SECONDS] FOLDER
       quorlex --pdf OUT.pdf [--expand-all] [--paper A4|Letter|Legal|A3]
                     [--landscape] [--no-versions] [--time-limit SECONDS] FOLDER

Shows a folder as a list of its items with their dates, sizes and kinds.
</source>
        <comment>kHelpUsage</comment>
        <translation>使い方: quorlex [FOLDER | FILE]
        quorlex --list [--expand-all] [--all] [--format tsv|csv|json]
                       [--summary] [--no-versions] [--time-limit SECONDS] FOLDER
        quorlex --summary [--format tsv|csv|json] [--time-limit SECONDS] FOLDER
        quorlex --pdf OUT.pdf [--expand-all] [--landscape]
                      [--paper A4|Letter|Legal|A3] [--no-versions]
                      [--time-limit SECONDS] FOLDER

フォルダの中身を、日付・サイズ・種類とともに一覧で表示します。
</translation>
    </message>
    <message>
        <source>  FOLDER          open the window and list FOLDER, as if it had been dropped
  FILE            open the window on the folder that holds FILE, with FILE's
                  row selected
  --list          print the list to standard output without opening a window:
                  one line per row, fields separated by tabs (depth, name,
                  date, size, kind); tabs, line breaks and backslashes in a
                  field are written as \t, \n, \r and \\, every other
                  control character and every byte that is not UTF-8 as
                  \xHH, one per byte (a name's original bytes can be
                  recovered)
  --pdf OUT.pdf   write the pages that Print would print to OUT.pdf, without
                  opening a window; the file is written whole or not at all.
                  An OUT.pdf that is a FIFO, a device or a terminal is written
                  into, never replaced; - writes the PDF to standard output
  --paper NAME    with --pdf: A4, Letter, Legal or A3 (default: the paper of
                  the locale, Letter in the US and A4 elsewhere)
  --landscape     with --pdf: turn the paper sideways
  --expand-all    with --list or --pdf: open every folder row first, up to
                  500 rows; when that ceiling leaves rows out, a warning on
                  standard error says so and the exit status is 1
  --all           with --list: no limit of 500 items or rows, so a whole tree
                  of any size is listed (with --expand-all); the window keeps
                  its limit. Progress shows on standard error when it is a
                  terminal and the listing takes more than a second
  --format FORMAT tsv (the default, as above); csv: a header record, then one
                  record per row (depth, name, path, modified in ISO 8601
                  with offset, size in bytes, size text, kind, folder as
                  true or false, path_base64), quoted as RFC 4180, UTF-8,
                  CRLF; a text cell that begins with =, +, -, @, a tab, a
                  carriage return or ' gets a leading ' so that a
                  spreadsheet does not run it as a formula (drop one ' to
                  get the text back); json: one document, the folder
                  with its rows nested under "children" (only rows that
                  were opened have them); it indents at most 32 levels deep.
                  A path that is not valid UTF-8 is written with U+FFFD in
                  the text fields and its raw bytes in base64 in path_base64
                  (empty, or absent in JSON, for every other path)
  --summary       count the Illustrator and InDesign documents per creator
                  version, sorted by application and version; after the rows
                  with --list (a separate table after an empty line, or the
                  "summary" member in JSON), or alone for the whole tree
  --no-versions   with --list, --summary or --pdf: show the system's kind for
                  Illustrator and InDesign documents instead of the version
                  that created them
  --time-limit SECONDS
                  with --list, --summary or --pdf: stop looking for an
                  Illustrator document's version after SECONDS seconds (0 for
                  no limit; the default is 1)
  -h, --help      show this help
  -v, --version   show the version
</source>
        <comment>kHelpOptions</comment>
        <translation>  FOLDER          ウィンドウを開き、FOLDER をドロップしたときと同じように
                  一覧にします
  FILE            FILE を含むフォルダでウィンドウを開き、FILE の行を選択し
                  ます
  --list          ウィンドウを開かずに、一覧を標準出力に書き出します。1行が
                  1項目で、フィールド（階層、名前、日付、サイズ、種類）をタ
                  ブで区切ります。フィールド中のタブ、改行、バックスラッシュ
                  は \t、\n、\r、\\ と書き、それ以外の制御文字と UTF-8 と
                  して正しくないバイトは1バイトずつ \xHH と書きます（名前の
                  元のバイト列を復元できます）
  --pdf OUT.pdf   ウィンドウを開かずに、「プリント」で出力されるページを
                  OUT.pdf に書き出します。ファイルは完全に書き出すか、まった
                  く書き出さないかのどちらかです。OUT.pdf が FIFO、デバイス、
                  端末のときは置き換えずにそこへ書き込みます。- を指定すると
                  PDF を標準出力に書き出します
  --paper NAME    --pdf と併用: A4、Letter、Legal、A3 のいずれか（省略時は
                  ロケールの用紙。米国では Letter、それ以外では A4）
  --landscape     --pdf と併用: 用紙を横向きにします
  --expand-all    --list または --pdf と併用: 先にすべてのフォルダ行を500行
                  まで開きます。この上限のために省いた行があるときは、標準エ
                  ラー出力に警告を書き、終了ステータスは1になります
  --all           --list と併用: 500個・500行の上限をなくし、どれほど大きな
                  ツリーでも全体を一覧にします（--expand-all と組み合わせま
                  す）。ウィンドウの上限は変わりません。標準エラー出力が端末
                  で、一覧に1秒以上かかるときは、そこに進み具合を表示します
  --format FORMAT tsv（既定。上記の形式）。csv: 見出しのレコードに続けて、1行
                  ごとに1レコード（depth、name、path、ISO 8601 形式で時差付
                  きの modified、バイト単位の size、サイズの文字列、kind、
                  true か false の folder、path_base64）。RFC 4180 のとおり
                  に引用符で囲み、UTF-8、改行は CRLF です。=、+、-、@、タブ、
                  復帰、' で始まるテキストのセルには、表計算ソフトが数式とし
                  て実行しないように先頭に ' を1つ付けます（1つ取り除けば元
                  のテキストに戻ります）。json: 1つのドキュメント
                  で、フォルダの行を "children" の下に入れ子にします（開いた
                  行だけが持ちます）。字下げは32段までです。
                  UTF-8 として正しくないパスは、テキストのフィールドには
                  U+FFFD を使って書き、元のバイト列を base64 で path_base64
                  に書きます（それ以外のパスでは空。JSON では省きます）
  --summary       Illustrator と InDesign の書類を作成バージョンごとに数え、
                  アプリケーションとバージョンの順に並べます。--list と併用
                  すると行の後に（空行に続く別の表、または JSON の
                  "summary" メンバーとして）、単独ではツリー全体について書
                  き出します
  --no-versions   --list、--summary、--pdf と併用: Illustrator と InDesign
                  の書類の種類に、作成バージョンではなくシステムの種類を表示
                  します
  --time-limit SECONDS
                  Illustrator 書類のバージョンを探すのを SECONDS 秒で打ち切
                  ります（0 で無制限。既定は1）。--list、--summary、--pdf
                  と併用します
  -h, --help      このヘルプを表示します
  -v, --version   バージョンを表示します
</translation>
    </message>
    <message>
        <source>--list, --summary and --pdf neither read nor write the window's settings:
they start from the version displays on and a 1-second limit.

Exit status: 0 when the folder was listed whole; 1 when it was listed, but not
all of it: a subfolder could not be read, or --expand-all stopped at the
ceiling of 500 rows (each said on standard error); 2 when it was not listed
(missing, unreadable, too large) or the output (or the PDF) could not be
written.
</source>
        <comment>kHelpNotes</comment>
        <translation>--list、--summary、--pdf は、ウィンドウの設定を読むことも書くこともありませ
ん。常にバージョン表示をオン、制限時間を1秒として始めます。

終了ステータス: 0 はフォルダ全体を一覧にしたとき。1 は一覧にしたものの、全体
ではないとき（読み込めないサブフォルダがあったか、--expand-all が500行の上限
で止まったとき。いずれも標準エラー出力に書きます）。2 は一覧にできなかったと
き（存在しない、読み込めない、大きすぎる）、または出力（や PDF）を書き出せな
かったときです。
</translation>
    </message>
    <message>
        <source>Try 'quorlex --help'.</source>
        <comment>kTryHelp</comment>
        <translation>'quorlex --help' で使い方を表示できます。</translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <comment>kUnknownOption</comment>
        <translation>不明なオプションです: %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <comment>kNeedsValue</comment>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>--paper takes one of %1</source>
        <comment>kPaperNames</comment>
        <translation>--paper には %1 のいずれかを指定してください</translation>
    </message>
    <message>
        <source>--time-limit needs a number of seconds</source>
        <comment>kTimeLimitNeedsSeconds</comment>
        <translation>--time-limit には秒数が必要です</translation>
    </message>
    <message>
        <source>--time-limit takes whole seconds from 0 to %1, not '%2'</source>
        <comment>kTimeLimitRange</comment>
        <translation>--time-limit には0から%1までの整数の秒数を指定してください（'%2' は指定できません）</translation>
    </message>
    <message>
        <source>--format needs tsv, csv or json</source>
        <comment>kFormatNeedsName</comment>
        <translation>--format には tsv、csv、json のいずれかが必要です</translation>
    </message>
    <message>
        <source>unknown format: %1 (tsv, csv or json)</source>
        <comment>kUnknownFormat</comment>
        <translation>不明な形式です: %1（tsv、csv、json のいずれかを指定してください）</translation>
    </message>
    <message>
        <source>only one folder can be given</source>
        <comment>kOneFolderOnly</comment>
        <translation>指定できるフォルダは1つだけです</translation>
    </message>
    <message>
        <source>--pdf cannot be combined with --list, --summary, --all or --format</source>
        <comment>kPdfAlone</comment>
        <translation>--pdf は --list、--summary、--all、--format と併用できません</translation>
    </message>
    <message>
        <source>--paper and --landscape need --pdf</source>
        <comment>kPaperNeedsPdf</comment>
        <translation>--paper と --landscape には --pdf が必要です</translation>
    </message>
    <message>
        <source>%1 needs a folder</source>
        <comment>kNeedsFolder</comment>
        <translation>%1 にはフォルダの指定が必要です</translation>
    </message>
    <message>
        <source>--expand-all needs --list or --pdf</source>
        <comment>kExpandAllNeeds</comment>
        <translation>--expand-all には --list または --pdf が必要です</translation>
    </message>
    <message>
        <source>%1 needs --list or --summary</source>
        <comment>kNeedsListOrSummary</comment>
        <translation>%1 には --list または --summary が必要です</translation>
    </message>
    <message>
        <source>%1 needs --list, --summary or --pdf</source>
        <comment>kNeedsListSummaryOrPdf</comment>
        <translation>%1 には --list、--summary、--pdf のいずれかが必要です</translation>
    </message>
    <message>
        <source>%1: no such file or folder</source>
        <comment>kNoSuchItem</comment>
        <translation>%1: そのようなファイルやフォルダはありません</translation>
    </message>
    <message>
        <source>%1: not a folder that can be listed</source>
        <comment>kNotAFolder</comment>
        <translation>%1: 一覧にできるフォルダではありません</translation>
    </message>
    <message>
        <source>%1: the folder directly holds more than 500 items; --all lists it all the same</source>
        <comment>kTooManyItems</comment>
        <translation>%1: フォルダ直下のアイテム数が500個を超えています。--all を付けると一覧にできます</translation>
    </message>
    <message>
        <source>%1: cannot read the folder</source>
        <comment>kCannotReadFolder</comment>
        <translation>%1: フォルダを読み込めません</translation>
    </message>
    <message>
        <source>%1: cannot read the folder (%2), listed without its items</source>
        <comment>kSubfolderUnreadable</comment>
        <translation>%1: フォルダを読み込めないため（%2）、中のアイテムを含めずに一覧にしました</translation>
    </message>
    <message>
        <source>%1: the folder could not be listed</source>
        <comment>kCouldNotList</comment>
        <translation>%1: フォルダを一覧にできませんでした</translation>
    </message>
    <message>
        <source>%1 rows read</source>
        <comment>kRowsRead</comment>
        <translation>%1行を読み込みました</translation>
    </message>
    <message>
        <source>%1: not every row is listed: --expand-all stops at the ceiling of 500 rows (--all lists the whole tree)</source>
        <comment>kListLeftRowsOut</comment>
        <translation>%1: 一部の行を一覧にしていません。--expand-all は上限の500行で止まります（--all を付けるとツリー全体を一覧にします）</translation>
    </message>
    <message>
        <source>%1: not every row is printed: --expand-all stops at the ceiling of 500 rows, as Print does</source>
        <comment>kPdfLeftRowsOut</comment>
        <translation>%1: 一部の行をページに含めていません。--expand-all は「プリント」と同じく上限の500行で止まります</translation>
    </message>
    <message>
        <source>write error</source>
        <comment>kWriteError</comment>
        <translation>書き込みエラー</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <comment>kCannotWrite</comment>
        <translation>%1: 書き出せません: %2</translation>
    </message>
</context>
</TS>
