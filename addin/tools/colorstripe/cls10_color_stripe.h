#pragma once
// Command 14, colour stripes: the selected block painted in two colours as horizontal or
// vertical stripes, a lattice or a chequerboard, with a chosen number of rows and columns per
// colour, optionally counting only the visible rows and columns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/addin_context.h"

namespace kiravel {

class cls10ColorStripe {
 public:
  explicit cls10ColorStripe(AddinContext& context) : context_(context) {}

  // Checks the selection, asks for the pattern and colours, and paints. Answers 0 (also after
  // a refusal or a cancel), or the number of the error that ended the run.
  int32_t PaintStripes(std::string& title);

 private:
  int32_t Paint(const std::string& title);

  AddinContext& context_;
};

// The indexes (from 1, ascending) of the range's rows whose entire row is not hidden, and the
// same for its columns.
std::vector<int32_t> VisibleRowIndexes(const host::Range& range);
std::vector<int32_t> VisibleColumnIndexes(const host::Range& range);

// The flags of one period: True for the first `first` positions, False for the next `second`.
std::vector<bool> StripeFlags(int32_t first, int32_t second);
// The flag of the k-th counted line (from 1); False when the period is empty.
bool StripeFlagAt(const std::vector<bool>& flags, int32_t k);

namespace color_stripe_text {
inline constexpr const char* kSettingsSection = "ColorStripe";
inline constexpr const char* kVisibleOnlyKey = "VisibleOnly";
inline constexpr const char* kNoTargetCells = "対象セルがありません。";
inline constexpr const char* kSingleVisibleCell = "単一の可視セルに対しては実行できません。";
inline constexpr const char* kMergedCells =
    "対象範囲に結合セルが含まれています。\r\n結合セル部分では塗りわけが乱れる\r\n可能性があります。実行しますか？";
}  // namespace color_stripe_text

}  // namespace kiravel
