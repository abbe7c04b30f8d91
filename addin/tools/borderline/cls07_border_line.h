#pragma once
// Command 11, edging borders: a line of one style and colour on the outline of the selected
// cells, the cell edges that face a cell outside the selection or the edge of the sheet. Edges
// between two selected areas are inner edges and stay as they are.

#include <array>
#include <cstdint>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/shared/cls00_target_cells.h"

namespace kiravel {

class cls07BorderLine {
 public:
  explicit cls07BorderLine(AddinContext& context) : context_(context) {}

  // Answers 0 (also after a refusal or a cancel), or the number of the error that ended it.
  int32_t DrawEdgingBorders(std::string& title);

 private:
  int32_t Draw(const std::string& title);
  void CollectEdgeCells(const std::shared_ptr<host::Range>& selection);
  // The style on the side's collected cells, group by group.
  void ApplyEdgeBorder(int32_t style, int32_t weight, int32_t colorIndex, int32_t side);

  AddinContext& context_;
  // Side 0 left, 1 top, 2 right, 3 bottom: the cells whose edge on that side is an outline edge.
  std::array<std::unique_ptr<cls00TargetCells>, 4> EdgeCells;
};

// The Borders index of each side.
inline constexpr std::array<int32_t, 4> kEdgeBorderIndex = {xl::xlEdgeLeft, xl::xlEdgeTop, xl::xlEdgeRight,
                                                            xl::xlEdgeBottom};

namespace border_line_text {
inline constexpr const char* kWholeLines = "行／列全体を選択した状態ではこの処理はできません。";
}  // namespace border_line_text

}  // namespace kiravel
