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
</TS>
