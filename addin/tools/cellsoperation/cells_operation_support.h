#pragma once
// Small range questions the selection commands and the last-cell fix share.

#include <memory>

#include "addin/core/host/host.h"

namespace kiravel::cells_operation {

// Whether the range lies on the sheet (its Parent is that sheet): same sheet of the same
// workbook.
bool IsOnSheet(const host::Range& range, const host::Worksheet& sheet);
// Iterates the cells of every area, row by row within each area, for as long as `visit`
// answers true.
template <typename Visit>
void ForEachCellWhile(const host::Range& range, Visit&& visit) {
  auto areas = range.Areas();
  const int32_t count = areas->Count();
  for (int32_t a = 1; a <= count; ++a) {
    auto area = areas->Item(a);
    const int32_t rows = area->Rows()->Count();
    const int32_t columns = area->Columns()->Count();
    for (int32_t r = 1; r <= rows; ++r) {
      for (int32_t c = 1; c <= columns; ++c) {
        if (!visit(area->Item(r, c))) return;
      }
    }
  }
}

// Iterates the cells of every area, row by row within each area.
template <typename Visit>
void ForEachCell(const host::Range& range, Visit&& visit) {
  ForEachCellWhile(range, [&](const auto& cell) {
    visit(cell);
    return true;
  });
}

}  // namespace kiravel::cells_operation
