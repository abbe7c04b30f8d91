#include "addin/core/command_table.h"

namespace kiravel {

namespace {

// Columns: WorksheetOnly, RefuseProtected, NeedCells, HiddenCheck, RefuseMultiSheet,
// RefuseMultiArea, RefuseShared, RefuseWholeSheet, RefuseSingleCell, RefuseDesignMode,
// NeedAllObjectsShown.
constexpr bool x = true;
constexpr bool o = false;

const std::array<CommandInfo, kCommandCount> kCommands{{
    {"画像変換", {o, o, o, 1, x, x, o, o, o, o, x}, true, false},
    {"セル色変更", {x, x, x, 0, x, o, o, o, o, o, o}, false, false},
    {"罫線→シェイプ変換", {x, x, x, 2, x, x, x, o, o, o, x}, false, true},
    {"解析レポート", {x, x, o, 0, x, o, o, o, o, o, o}, false, true},
    {"選択解除－最後に追加選択したセル範囲", {x, o, x, 0, o, o, o, o, o, o, o}, false, false},
    {"選択解除－指定範囲と重複するセル範囲", {x, o, x, 1, o, o, o, o, o, o, o}, false, false},
    {"選択解除－指定範囲内のセル", {x, o, x, 1, o, o, o, o, x, o, o}, false, false},
    {"セル範囲逆転選択", {x, o, x, 1, o, o, o, o, o, o, o}, false, false},
    {"最後のセル位置修正", {x, x, o, 0, x, o, x, o, o, o, o}, false, true},
    {"雲形シェイプ作成(選択セル範囲から)", {x, x, x, 2, x, o, x, o, o, o, x}, false, false},
    {"雲形シェイプ作成(フリーフォームから)", {x, x, o, 0, x, o, x, o, o, o, x}, false, false},
    {"縁取り罫線", {x, x, x, 1, x, o, o, o, o, o, x}, false, false},
    {"セル交換", {x, x, x, 1, x, x, o, x, o, x, o}, false, false},
    {"検索ジャンプ", {x, x, x, 1, x, x, x, x, x, o, o}, false, false},
    {"塗りわけ", {x, x, x, 1, x, x, x, x, x, o, o}, false, false},
    {"テキスト変換", {x, o, x, 1, x, x, o, x, o, o, o}, false, false},
    {"オブジェクト順序一括変更", {o, x, o, 1, x, o, x, o, o, o, x}, false, false},
}};

}  // namespace

const CommandInfo& Command(int32_t id) { return kCommands.at(static_cast<size_t>(id)); }

}  // namespace kiravel
