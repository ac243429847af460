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
        <source>New items were left out to keep the list within 500 rows.</source>
        <comment>kNewItemsLeftOut</comment>
        <translation>リストを500行以内に収めるため、新しい項目の一部を表示していません。</translation>
    </message>
    <message>
        <source>The list no longer follows changes to the folder; Reload brings it up to date.</source>
        <comment>kNotFollowingFolder</comment>
        <translation>リストはフォルダの変更に追従しなくなりました。再読み込みで最新の状態にできます。</translation>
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
        <source>Show in File Manager</source>
        <comment>kShow_in_File_Manager</comment>
        <translation>ファイルマネージャで表示</translation>
    </message>
    <message>
        <source>No file manager could show “%1”.</source>
        <comment>kCouldNotShowItem</comment>
        <translation>“%1”をファイルマネージャで表示できませんでした。</translation>
    </message>
    <message>
        <source>Drop a folder here, or choose %1 › %2</source>
        <comment>kEmptyWindowHint</comment>
        <translation>フォルダをここにドロップするか、%1 › %2 を選んでください</translation>
    </message>
    <message>
        <source>The folder “%1” is no longer there. It has been removed from the recent folders.</source>
        <comment>kRecentFolderGone</comment>
        <translation>フォルダ“%1”は見つかりません。最近使ったフォルダから削除しました。</translation>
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
        <source>Reading kinds…</source>
        <comment>kReadingKinds</comment>
        <translation>種類を読み込み中…</translation>
    </message>
    <message>
        <source>Reading the kinds of the documents before printing…</source>
        <comment>kWaitingForKinds</comment>
        <translation>プリントの前に書類の種類を読み込んでいます…</translation>
    </message>
    <message>
        <source>Symbolic link to %1</source>
        <comment>kSymbolicLinkTo</comment>
        <translation>%1 へのシンボリックリンク</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <comment>kCreatedWith</comment>
        <translation>%2 で作成された %1</translation>
    </message>
    <message>
        <source>Job Sheet</source>
        <comment>kJobSheet</comment>
        <translation>ジョブシート</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>kSheetFolder</comment>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Printed</source>
        <comment>kSheetPrinted</comment>
        <translation>プリント日時</translation>
    </message>
    <message>
        <source>Printed by</source>
        <comment>kSheetPrintedBy</comment>
        <translation>プリントしたユーザ</translation>
    </message>
    <message>
        <source>Files</source>
        <comment>kSheetFiles</comment>
        <translation>ファイル数</translation>
    </message>
    <message>
        <source>Folders</source>
        <comment>kSheetFolders</comment>
        <translation>フォルダ数</translation>
    </message>
    <message>
        <source>Total size</source>
        <comment>kSheetTotalSize</comment>
        <translation>合計サイズ</translation>
    </message>
    <message>
        <source>%1 bytes (%2)</source>
        <comment>kSheetBytes</comment>
        <translation>%1 バイト（%2）</translation>
    </message>
    <message>
        <source>Rows left out by the 500-row ceiling</source>
        <comment>kSheetRowsLeftOut</comment>
        <translation>500行の上限で省いた行</translation>
    </message>
    <message>
        <source>Documents by application version</source>
        <comment>kSheetVersions</comment>
        <translation>アプリケーションのバージョン別の書類</translation>
    </message>
    <message>
        <source>Application</source>
        <comment>kSheetApplication</comment>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>kSheetVersion</comment>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Count</source>
        <comment>kSheetCount</comment>
        <translation>書類数</translation>
    </message>
    <message>
        <source>No document's version or creator was read.</source>
        <comment>kSheetNoVersions</comment>
        <translation>バージョンや作成アプリケーションを読み取れた書類はありません。</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <comment>kPageOfPages</comment>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <source>Reading the folder and its documents for the job sheet…</source>
        <comment>kWaitingForJobSheet</comment>
        <translation>ジョブシートのためにフォルダと書類を読み込んでいます…</translation>
    </message>
</context>
<context>
    <name>LocalizedStatus</name>
    <message>
        <source>1 item</source>
        <comment>kOneItem</comment>
        <translation>1 項目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <comment>kItems</comment>
        <translation>%1 項目</translation>
    </message>
    <message>
        <source>1 folder open</source>
        <comment>kOneFolderOpen</comment>
        <translation>1 フォルダを展開中</translation>
    </message>
    <message>
        <source>%1 folders open</source>
        <comment>kFoldersOpen</comment>
        <translation>%1 フォルダを展開中</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>kJoin</comment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>“%1” selected, %2</source>
        <comment>kSelectedOne</comment>
        <translation>「%1」を選択中、%2</translation>
    </message>
    <message>
        <source>%1 items selected, %2</source>
        <comment>kSelectedMany</comment>
        <translation>%1 項目を選択中、%2</translation>
    </message>
    <message>
        <source>“%1” was not listed: it holds more than 500 items. To list it anyway, run: %2</source>
        <comment>kNotListedTooMany</comment>
        <translation>「%1」は 500 個を超えるアイテムを含むため、一覧にしていません。それでも一覧にするには、次を実行してください：%2</translation>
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
        <source>Open Folder...</source>
        <comment>kOpenFolder</comment>
        <translation>フォルダを開く...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <comment>kOpenRecent</comment>
        <translation>最近使ったフォルダ</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <comment>kClearMenu</comment>
        <translation>メニューを消去</translation>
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
        <source>Print Job Sheet...</source>
        <comment>kMenuPrintJobSheet</comment>
        <translation>ジョブシートをプリント...</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>kEdit</comment>
        <translation>編集</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <comment>kUndo</comment>
        <translation>取り消す(&amp;U)</translation>
    </message>
    <message>
        <source>Redo</source>
        <comment>kRedo</comment>
        <translation>やり直す</translation>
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
        <source>Show Hidden Files</source>
        <comment>kShowHiddenFiles</comment>
        <translation>隠しファイルを表示</translation>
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
       quorlex --list [--expand-all] [--depth N] [--all] [--hidden]
                      [--format tsv|csv|json] [--summary] [--no-versions]
                      [--time-limit SECONDS] FOLDER...
       quorlex --summary [--depth N] [--hidden] [--format tsv|csv|json]
                         [--time-limit SECONDS] FOLDER...
       quorlex --pdf OUT.pdf [--expand-all] [--depth N] [--all] [--hidden]
                     [--paper A4|Letter|Legal|A3] [--landscape]
                     [--no-versions] [--time-limit SECONDS] FOLDER
       quorlex --sheet OUT.pdf [--depth N] [--all] [--hidden]
                       [--paper A4|Letter|Legal|A3] [--landscape]
                       [--no-versions] [--time-limit SECONDS] FOLDER
       quorlex --print [--sheet] [--printer NAME] [--copies N] [--expand-all]
                       [--depth N] [--all] [--hidden]
                       [--paper A4|Letter|Legal|A3] [--landscape]
                       [--no-versions] [--time-limit SECONDS] FOLDER

Shows a folder as a list of its items with their dates, sizes and kinds.
</source>
        <comment>kHelpUsage</comment>
        <translation>使い方: quorlex [FOLDER | FILE]
        quorlex --list [--expand-all] [--depth N] [--all] [--hidden]
                       [--format tsv|csv|json] [--summary] [--no-versions]
                       [--time-limit SECONDS] FOLDER...
        quorlex --summary [--depth N] [--hidden] [--format tsv|csv|json]
                          [--time-limit SECONDS] FOLDER...
        quorlex --pdf OUT.pdf [--expand-all] [--depth N] [--all] [--hidden]
                      [--paper A4|Letter|Legal|A3] [--landscape]
                      [--no-versions] [--time-limit SECONDS] FOLDER
        quorlex --sheet OUT.pdf [--depth N] [--all] [--hidden]
                        [--paper A4|Letter|Legal|A3] [--landscape]
                        [--no-versions] [--time-limit SECONDS] FOLDER
        quorlex --print [--sheet] [--printer NAME] [--copies N] [--expand-all]
                        [--depth N] [--all] [--hidden]
                        [--paper A4|Letter|Legal|A3] [--landscape]
                        [--no-versions] [--time-limit SECONDS] FOLDER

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
  --pdf OUT.pdf   write the listing's pages to OUT.pdf without opening a
                  window: laid out as Print lays them out, but on the whole
                  sheet, where Print keeps to the printer's printable area, so
                  a page can hold more rows (54 on A4, where Print on a
                  printer with the usual margins fits 53) and break elsewhere.
                  The file is written whole or not at all. An OUT.pdf that is
                  a FIFO, a device or a terminal is written into, never
                  replaced; - writes the PDF to standard output
  --print         send the pages that Print prints to a printer, through the
                  system's print service, without opening a window: laid out
                  on that printer's printable area
  --printer NAME  with --print: the printer (default: the system's default)
  --copies N      with --print: the number of copies, 1 to 999 (default: 1)
  --paper NAME    with --pdf or --print: A4, Letter, Legal or A3 (default: the
                  paper of the locale with --pdf, Letter in the US and A4
                  elsewhere; the printer's own with --print)
  --landscape     with --pdf or --print: turn the paper sideways
  --expand-all    with --list, --pdf or --print: open every folder row first,
                  up to 500 rows; when that ceiling leaves rows out, a warning
                  on standard error says so and the exit status is 1
  --all           with --list, --pdf or --print: no limit of 500 items or
                  rows, so a whole tree of any size is listed or printed
                  (with --expand-all); the window keeps its limit. Progress
                  of --list shows on standard error when it is a terminal
                  and the listing takes more than a second
  --hidden        with --list, --summary, --pdf or --print: list dot-files
                  and the names in a folder's .hidden file too, as Show
                  Hidden Files in the View menu does
  --depth N       with --list, --summary, --pdf or --print: open folder rows
                  only down to depth N, as tree -L does; 1 lists the folder's
                  own items, 2 the items of its folders too. Implies
                  --expand-all
  --format FORMAT tsv (the default, as above); csv: a header record of the
                  columns %1, then one record per row (modified in ISO 8601
                  with offset, size in bytes, folder as true or false, and
                  the creator and producer of a document whose creator is
                  read), quoted as RFC 4180, UTF-8, CRLF, names and paths
                  as they are; a text cell that begins with =, +, -, @, a tab, a
                  carriage return or ' gets a leading ' so that a
                  spreadsheet does not run it as a formula (drop one ' to
                  get the text back); json: one document, the folder
                  with its rows nested under "children" (only rows that
                  were opened have them), a row's members named as the csv
                  columns (those without a value left out), and "unreadable"
                  for a folder that could not be read; it indents at most
                  32 levels deep.
                  A path that is not valid UTF-8 is written with U+FFFD in
                  the text fields and its raw bytes in base64 in path_base64
                  (empty, or absent in JSON, for every other path)
  --summary       count the documents per creator and version (Illustrator,
                  InDesign, and PDF, EPS, Photoshop, TIFF, JPEG, PNG and IDML
                  by the application that made them), sorted by application
                  and version; after the rows with --list (a separate table
                  after an empty line, or the "summary" member in JSON), or
                  alone for the whole tree
  --no-versions   with --list, --summary, --pdf or --print: show the system's
                  kind for every document instead of the version or the
                  application that created it
  --time-limit SECONDS
                  with --list, --summary, --pdf or --print: stop looking for an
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
  --pdf OUT.pdf   ウィンドウを開かずに、一覧のページを OUT.pdf に書き出しま
                  す。レイアウトは「プリント」と同じですが、「プリント」がプ
                  リンタの印刷可能領域に収めるのに対し、用紙全体を使います。
                  そのため1ページに入る行が多くなり（A4 で54行。一般的な余白
                  のプリンタでは「プリント」は53行）、改ページの位置も変わる
                  ことがあります。ファイルは完全に書き出すか、まった
                  く書き出さないかのどちらかです。OUT.pdf が FIFO、デバイス、
                  端末のときは置き換えずにそこへ書き込みます。- を指定すると
                  PDF を標準出力に書き出します
  --print         ウィンドウを開かずに、「プリント」で出力されるページをシス
                  テムの印刷サービスを通してプリンタに送ります。レイアウトは
                  そのプリンタの印刷可能領域に合わせます
  --printer NAME  --print と併用: プリンタ（省略時はシステムの既定のプリンタ）
  --copies N      --print と併用: 部数。1〜999（省略時は1）
  --paper NAME    --pdf または --print と併用: A4、Letter、Legal、A3 のいずれ
                  か（省略時は、--pdf ではロケールの用紙。米国では Letter、そ
                  れ以外では A4。--print ではプリンタの用紙）
  --landscape     --pdf または --print と併用: 用紙を横向きにします
  --expand-all    --list、--pdf、--print と併用: 先にすべてのフォルダ行を500行
                  まで開きます。この上限のために省いた行があるときは、標準エ
                  ラー出力に警告を書き、終了ステータスは1になります
  --all           --list、--pdf、--print と併用: 500個・500行の上限をなくし、
                  どれほど大きなツリーでも全体を一覧にし、またはページにしま
                  す（--expand-all と組み合わせます）。ウィンドウの上限は変わ
                  りません。--list では、標準エラー出力が端末で、一覧に1秒以
                  上かかるときは、そこに進み具合を表示します
  --hidden        --list、--summary、--pdf、--print と併用: ドットファイル
                  と、フォルダの .hidden ファイルにある名前も一覧にします
                  （「表示」メニューの「隠しファイルを表示」と同じです）
  --depth N       --list、--summary、--pdf、--print と併用: 深さ N までの
                  フォルダ行だけを開きます（tree -L と同じ）。1 はフォルダ
                  直下の項目だけ、2 はそのフォルダの中の項目まで。
                  --expand-all を含みます
  --format FORMAT tsv（既定。上記の形式）。csv: 列 %1 の見出しのレコー
                  ドに続けて、1行ごとに1レコード（modified は ISO 8601 形式
                  で時差付き、size はバイト単位、folder は true か false、
                  creator と producer は作成元を読めた書類の作成元と作成ツー
                  ル）。RFC 4180 のとおりに引用符で囲み、UTF-8、改行は CRLF
                  で、名前とパスはそのまま書きます。=、+、-、@、タブ、
                  復帰、' で始まるテキストのセルには、表計算ソフトが数式とし
                  て実行しないように先頭に ' を1つ付けます（1つ取り除けば元
                  のテキストに戻ります）。json: 1つのドキュメント
                  で、フォルダの行を "children" の下に入れ子にします（開いた
                  行だけが持ちます）。各行のメンバーの名前は csv の列と同じで
                  （値のないものは省きます）、読み込めなかったフォルダには
                  "unreadable" が付きます。字下げは32段までです。
                  UTF-8 として正しくないパスは、テキストのフィールドには
                  U+FFFD を使って書き、元のバイト列を base64 で path_base64
                  に書きます（それ以外のパスでは空。JSON では省きます）
  --summary       書類を作成アプリケーションとバージョンごとに数え
                  （Illustrator、InDesign のほか、PDF、EPS、Photoshop、
                  TIFF、JPEG、PNG、IDML は作成したアプリケーションご
                  と）、アプリケーションとバージョンの順に並べます。単独
                  ではツリー全体について、--list と併用すると行の後に（空
                  行に続く別の表、または JSON の "summary" メンバーとし
                  て）書き出します
  --no-versions   --list、--summary、--pdf、--print と併用: どの書類の種類に
                  も、作成したバージョンやアプリケーションではなくシステムの
                  種類を表示します
  --time-limit SECONDS
                  Illustrator 書類のバージョンを探すのを SECONDS 秒で打ち切
                  ります（0 で無制限。既定は1）。--list、--summary、--pdf
                  または --print と併用します
  -h, --help      このヘルプを表示します
  -v, --version   バージョンを表示します
</translation>
    </message>
    <message>
        <source>--list, --summary, --pdf and --print neither read nor write the window's
settings: they start from the version displays on and a 1-second limit.

Exit status: 0 when the folder was listed whole (a --summary that finds no
document with a known creator says so on standard error, and exits with 0);
1 when it was listed, but not all of it: a subfolder could not be read, or
--expand-all stopped at the ceiling of 500 rows (each said on standard error);
2 when it was not listed (missing, unreadable, too large), the output (or the
PDF) could not be written, or the print service is not running, the printer
is missing or it refused the job.

An option's value follows it or is joined to it with =: --paper=a4 (a paper's
name in any letter case). --list and --summary take several folders and list
each in turn after a line that names it (FOLDER:), an empty line between;
--format csv or json, --pdf and --print take one folder.
With several folders, the exit status is the worst of theirs.
</source>
        <comment>kHelpNotes</comment>
        <translation>--list、--summary、--pdf、--print は、ウィンドウの設定を読むことも書くことも
ありません。常にバージョン表示をオン、制限時間を1秒として始めます。

終了ステータス: 0 はフォルダ全体を一覧にしたとき（--summary で作成元のわかる
書類が見つからなかったときは、標準エラー出力にそう書き、0 で終了します）。1 は
一覧にしたものの、全体ではないとき（読み込めないサブフォルダがあったか、
--expand-all が500行の上限で止まったとき。いずれも標準エラー出力に書きます）。
2 は一覧にできなかったとき（存在しない、読み込めない、大きすぎる）、出力（や
PDF）を書き出せなかったとき、または印刷サービスが動いていない、プリンタがない、
プリンタがジョブを拒否したときです。

値をとるオプションは、値を次に置くか、= でつないで書きます: --paper=a4（用紙
名の大文字と小文字は区別しません）。--list と --summary には複数のフォルダを
指定でき、それぞれを名前の行（FOLDER:）に続けて、空行をはさんで順に書き出しま
す。--format csv と json、--pdf、--print に指定できるフォルダは1つです。
複数のフォルダでは、終了ステータスはそのうち最も悪いものになります。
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
        <source>%1 takes one folder only</source>
        <comment>kOneFolderFor</comment>
        <translation>%1 に指定できるフォルダは1つだけです</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <comment>kTakesNoValue</comment>
        <translation>%1 は値をとりません</translation>
    </message>
    <message>
        <source>--depth needs a number of levels</source>
        <comment>kDepthNeedsLevels</comment>
        <translation>--depth には階層の数が必要です</translation>
    </message>
    <message>
        <source>--depth takes a whole number from 1 up, not '%1'</source>
        <comment>kDepthRange</comment>
        <translation>--depth には1以上の整数を指定してください（'%1' ではなく）</translation>
    </message>
    <message>
        <source>--pdf cannot be combined with --list, --summary or --format</source>
        <comment>kPdfAlone</comment>
        <translation>--pdf は --list、--summary、--format と併用できません</translation>
    </message>
    <message>
        <source>--paper and --landscape need --pdf or --print</source>
        <comment>kPaperNeedsPdf</comment>
        <translation>--paper と --landscape には --pdf または --print が必要です</translation>
    </message>
    <message>
        <source>%1 needs a folder</source>
        <comment>kNeedsFolder</comment>
        <translation>%1 にはフォルダの指定が必要です</translation>
    </message>
    <message>
        <source>%2: the output file is missing (%1 is a folder): quorlex %2 OUT.pdf FOLDER</source>
        <comment>kPdfNeedsOutput</comment>
        <translation>%2: 出力ファイルの指定がありません（%1 はフォルダです）: quorlex %2 OUT.pdf FOLDER</translation>
    </message>
    <message>
        <source>--expand-all needs --list, --pdf or --print</source>
        <comment>kExpandAllNeeds</comment>
        <translation>--expand-all には --list、--pdf、--print のいずれかが必要です</translation>
    </message>
    <message>
        <source>%1 needs --list or --summary</source>
        <comment>kNeedsListOrSummary</comment>
        <translation>%1 には --list または --summary が必要です</translation>
    </message>
    <message>
        <source>%1 needs --list, --summary, --pdf or --print</source>
        <comment>kNeedsListSummaryOrPdf</comment>
        <translation>%1 には --list、--summary、--pdf、--print のいずれかが必要です</translation>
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
        <source>%1: no document with a known creator was found</source>
        <comment>kNoKnownCreators</comment>
        <translation>%1: 作成元のわかる書類は見つかりませんでした</translation>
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
        <source>%1: not every row is printed: --expand-all stops at the ceiling of 500 rows, as Print does (--all prints the whole tree)</source>
        <comment>kPdfLeftRowsOut</comment>
        <translation>%1: 一部の行をページに含めていません。--expand-all は「プリント」と同じく上限の500行で止まります（--all を付けるとツリー全体をページにします）</translation>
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
    <message>
        <source>--print cannot be combined with --pdf, --list, --summary or --format</source>
        <comment>kPrintAlone</comment>
        <translation>--print は --pdf、--list、--summary、--format と組み合わせられません</translation>
    </message>
    <message>
        <source>%1 needs --print</source>
        <comment>kNeedsPrint</comment>
        <translation>%1 には --print が必要です</translation>
    </message>
    <message>
        <source>--copies takes a whole number from 1 to %1, not '%2'</source>
        <comment>kCopiesRange</comment>
        <translation>--copies には1から%1までの整数を指定してください（'%2' は指定できません）</translation>
    </message>
    <message>
        <source>no printer to print to: the print service has no default printer (name one with --printer)</source>
        <comment>kNoPrinter</comment>
        <translation>印刷先のプリンタがありません。印刷サービスに既定のプリンタがありません（--printer で指定してください）</translation>
    </message>
    <message>
        <source>the print service is not running (CUPS at %1): start it, or name another one with CUPS_SERVER</source>
        <comment>kPrintServiceDown</comment>
        <translation>印刷サービスが動いていません（CUPS: %1）。起動するか、CUPS_SERVER でほかのサービスを指定してください</translation>
    </message>
    <message>
        <source>%1: no such printer</source>
        <comment>kUnknownPrinter</comment>
        <translation>%1: そのようなプリンタはありません</translation>
    </message>
    <message>
        <source>%1: the printer does not accept jobs</source>
        <comment>kPrinterNotAccepting</comment>
        <translation>%1: プリンタがジョブを受け付けていません</translation>
    </message>
    <message>
        <source>%1: the printer is stopped</source>
        <comment>kPrinterStopped</comment>
        <translation>%1: プリンタが停止しています</translation>
    </message>
    <message>
        <source>%1: the print job was refused: %2</source>
        <comment>kJobRefused</comment>
        <translation>%1: 印刷ジョブが拒否されました: %2</translation>
    </message>
    <message>
        <source>  --sheet OUT.pdf
                  write a job sheet to OUT.pdf as --pdf writes its file: a
                  first sheet with the folder's path, the date and time, the
                  user's name, the numbers of files and folders, the total
                  size and the documents per application version, counted
                  as with --summary; then the pages of the folder with every
                  folder row opened up to 500 rows (with --all, every row),
                  each under the folder's
                  path and numbered &quot;page n of N&quot;. With --print, there is no
                  OUT.pdf: the job sheet goes to the printer
</source>
        <comment>kHelpSheet</comment>
        <translation>  --sheet OUT.pdf
                  OUT.pdf にジョブシートを --pdf と同じように書き出します。
                  1枚目にフォルダのパス、日時、ユーザ名、ファイル数とフォル
                  ダ数、合計サイズ、アプリケーションのバージョン別の書類の数
                  （--summary と同じ数え方）を載せ、続いてすべてのフォルダ
                  行を500行まで（--all ならすべて）開いた一覧のページを、各ページにフォルダのパ
                  スと「n / N ページ」を付けて載せます。--print と併用する
                  と OUT.pdf は取らず、ジョブシートをプリンタに送ります
</translation>
    </message>
    <message>
        <source>--sheet writes its own PDF: leave out --pdf</source>
        <comment>kSheetWithPdf</comment>
        <translation>--sheet は自分で PDF を書き出します: --pdf は付けないでください</translation>
    </message>
    <message>
        <source>%1: not every row is printed: the job sheet's pages stop at the ceiling of 500 rows, and its first sheet counts the rows left out</source>
        <comment>kSheetLeftRowsOut</comment>
        <translation>%1: すべての行は印刷されません: ジョブシートのページは500行の上限で止まり、省いた行の数は1枚目に載ります</translation>
    </message>
</context>
</TS>
