#pragma once
// FindSpecialCells: Excel's SpecialCells search restricted to the sheet's used range, in
// pieces of at most 16384 cells so that large ranges neither take long nor fail, the hits
// collected in a cls00TargetCells.

#include <cstdint>
#include <memory>
#include <optional>

#include "addin/core/addin_context.h"

namespace kiravel {

enum SpecialCellsStatus : int32_t {
  kSpecialCellsFound = 0,
  kSpecialCellsNone = 1,      // nothing found, or the range lies outside the used range
  kSpecialCellsTooMany = 2,   // found, but too many areas to combine into one range
};

inline constexpr int32_t kMaxSearchCells = 16384;

// The rows of one search block of an area that is `columns` wide.
int32_t SearchBlockRows(int32_t columns);

// The cells of the type (and value filter) within the range; nullptr unless status is
// kSpecialCellsFound. Every Excel call runs with errors ignored.
std::shared_ptr<host::Range> FindSpecialCells(AddinContext& context, const std::shared_ptr<host::Range>& range,
                                              int32_t cellType, std::optional<int32_t> value, int32_t& status);

}  // namespace kiravel
