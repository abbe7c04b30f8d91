#pragma once
// The add-in's menu trees on Excel's two menu bars, as data.

#include <vector>

namespace kiravel {

inline constexpr const char* kWorksheetMenuBar = "Worksheet Menu Bar";
inline constexpr const char* kChartMenuBar = "Chart Menu Bar";
inline constexpr const char* kAddinPopupCaption = "Kiravel(&S)";

struct MenuItem {
  const char* caption;
  bool beginGroup = false;
  std::vector<MenuItem> children = {};  // a popup when it has children
};

const std::vector<MenuItem>& WorksheetMenuItems();
const std::vector<MenuItem>& ChartMenuItems();

// Captions the buttons are bound by.
namespace caption {
inline constexpr const char* kRemoveSelection = "セル選択一部解除(&R)";
inline constexpr const char* kRemoveLast = "最後に追加選択したセル範囲(&L)";
inline constexpr const char* kRemoveArea = "指定範囲と重複するセル範囲(&A)";
inline constexpr const char* kRemoveCell = "指定範囲内のセル(&C)";
inline constexpr const char* kReverseSelect = "セル範囲逆転選択(&V)";
inline constexpr const char* kResetLastCell = "最後のセル位置修正(&L)";
inline constexpr const char* kSwapArea = "セル交換(&E)";
inline constexpr const char* kColorStripe = "塗りわけ(&S)";
inline constexpr const char* kChangeColor = "セル色変更(&C)";
inline constexpr const char* kFindJump = "検索ジャンプ(&J)";
inline constexpr const char* kAnalyzeCells = "解析レポート(&A)";
inline constexpr const char* kSheet2Text = "テキスト変換(&T)";
inline constexpr const char* kPictureSave = "画像変換(&P)";
inline constexpr const char* kDrawBorder = "縁取り罫線(&D)";
inline constexpr const char* kBorder2Shape = "罫線→シェイプ変換(&B)";
inline constexpr const char* kCloudyShape = "雲形シェイプ作成(&O)";
inline constexpr const char* kCell2Cloud = "選択セル範囲から(&C)";
inline constexpr const char* kForm2Cloud = "フリーフォームから(&F)";
inline constexpr const char* kChangeZOrder = "オブジェクト順序一括変更(&Z)";
inline constexpr const char* kShowHelp = "Kiravelのヘルプ(&H)";
}  // namespace caption

}  // namespace kiravel
