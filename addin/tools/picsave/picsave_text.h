#pragma once
// The texts picture export shows, word for word.

namespace kiravel::picsave_text {

// Target labels in messages, and the dialog's caption words.
inline constexpr const char* kLabelChart = "選択されたグラフ";
inline constexpr const char* kLabelRange = "選択されたセル範囲";
inline constexpr const char* kLabelObjects = "選択されたオブジェクト";
inline constexpr const char* kCaptionRange = "選択したセル範囲";
inline constexpr const char* kCaptionObjects = "選択したオブジェクト";
inline constexpr const char* kCaptionChartSheet = "選択したグラフシート";
inline constexpr const char* kCaptionTail = "を画像変換して保存します。";

// Stop messages and warnings of the engine.
inline constexpr const char* kNothingSelected =
    "変換対象のセル／オブジェクトが選択されていません。";
inline constexpr const char* kTooLarge = "が大きすぎます。";
inline constexpr const char* kNoWorkSpace =
    "作業用ドライブの空き容量が足りません。\r\n処理を中止します。";
inline constexpr const char* kNoHeadings = "行列番号は出力できません。";
inline constexpr const char* kEmfSizePrefix = "の大きさでは";
inline constexpr const char* kEmfImpossible = "EMF形式では出力できません。";
inline constexpr const char* kContinue = "続行しますか？";
inline constexpr const char* kDestinationFull = "ドライブの空き容量が足りないため";
inline constexpr const char* kTooManyFiles = "保存先のファイル数が多すぎるため";
inline constexpr const char* kNotSaved = "\r\nファイルを保存できませんでした。";

// Heading obstacles.
inline constexpr const char* kObstacleSize = "選択されたセル範囲が100行／50列を超えています。\r\n";
inline constexpr const char* kObstacleLastLine =
    "選択されたセル範囲がシートの最終行／最終列を含んでいます。\r\n";
inline constexpr const char* kObstacleMerged =
    "シートの最終行／最終列を含む結合セルが存在します。\r\n";
inline constexpr const char* kObstacleObject =
    "シートの最終行／最終列と重複するオブジェクトが存在します。\r\n";

// Drives.
inline constexpr const char* kDriveKind =
    "保存先にはリムーバブルディスクまたは\r\nローカルハードディスクを選択してください。";
inline constexpr const char* kNoDisk = "ドライブにディスクが装着されていません。";
inline constexpr const char* kNotFormatted = "ドライブのディスクはフォーマットされていません。";
inline constexpr const char* kDiskError = "ドライブのディスクアクセスエラーです。";

// ShellExecuteA's failures.
inline constexpr const char* kShellOutOfMemory = "メモリ不足です。";
inline constexpr const char* kShellFileNotFound = "ファイルが見つかりません。";
inline constexpr const char* kShellPathNotFound = "パスが見つかりません。";
inline constexpr const char* kShellBadFormat = "ファイルが無効です。";
inline constexpr const char* kShellOther = "エラーが発生しました。";

// The export dialog.
inline constexpr const char* kPathTooLong =
    "ファイル名はパスも含めて255文字(全角は2文字換算)\r\nまでで設定して下さい。";
inline constexpr const char* kHeadingsNeedBitmap =
    "コピー形式がピクチャの場合、行列番号は出力できません。";
inline constexpr const char* kCrossingShapes =
    "選択範囲の左端／上端またはその延長線と一部交差する図形があります。\r\n行列番号を出力する場合、"
    "これらの図形は出力対象となりません。\r\n処理を実行しますか？";
inline constexpr const char* kBackgroundChecking =
    "バックグラウンドでエラーチェックを行う設定になっています。\r\n行列番号を出力する場合、"
    "エラーインジケータは出力対象となりません。\r\n処理を実行しますか？";
inline constexpr const char* kOverwrite = "同じ名前のファイルが存在します。\r\n上書きしますか？";
inline constexpr const char* kBackToDefault = "既定のファイル名に戻しますか？";

// The save-file dialog.
inline constexpr const char* kFileDialogTitleTail = " - 保存するファイル名を指定";

}  // namespace kiravel::picsave_text
