#pragma once
// Command 1, cell colour change: every selected cell of one fill colour recoloured to another,
// in a dialog that stays open for further changes and can undo the last one.

#include <cstdint>
#include <string>

#include "addin/core/addin_context.h"

namespace kiravel {

class cls02ChangeColor {
 public:
  explicit cls02ChangeColor(AddinContext& context) : context_(context) {}

  // Holds the selection to 65536 cells (offering its used part), then runs the dialog. Answers
  // the dialog's error number, 0 when none (also after a refusal).
  int32_t ChangeColors(std::string& title);

 private:
  int32_t Change(const std::string& title);

  AddinContext& context_;
};

namespace change_color_text {
inline constexpr int32_t kMaxCells = 65536;
inline constexpr const char* kTooManyCells =
    "選択範囲内のセル総数が65536個を超えています。\r\n65536個以下になるように選択し直してください。";
inline constexpr const char* kTooManyUsedCells =
    "選択範囲内の使用済セル総数が65536個を超えています。\r\n65536個以下になるように選択し直してください。";
inline constexpr const char* kShrinkToUsed =
    "選択範囲が大きすぎます。選択範囲内の使用済セル範囲\r\nのみを対象範囲として選択し直します。";
}  // namespace change_color_text

}  // namespace kiravel
