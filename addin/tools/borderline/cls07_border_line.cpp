#include "addin/tools/borderline/cls07_border_line.h"

#include "addin/core/host_error.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/borderline/frm07_border_line.h"

namespace kiravel {

int32_t cls07BorderLine::DrawEdgingBorders(std::string& title) {
  return ErrorNumberOf([&] { return Draw(title); });
}

int32_t cls07BorderLine::Draw(const std::string& title) {
  host::Application& app = context_.App();
  const auto selection = host::As<host::Range>(app.Selection());
  Require(selection);
  const auto sheetCells = app.Cells();
  const int32_t sheetRows = sheetCells->Rows()->Count();
  const int32_t sheetColumns = sheetCells->Columns()->Count();
  const auto areas = selection->Areas();
  for (int32_t i = 1; i <= areas->Count(); ++i) {
    const auto area = areas->Item(i);
    if (area->Rows()->Count() == sheetRows || area->Columns()->Count() == sheetColumns) {
      context_.windows.desktop.MsgBox(border_line_text::kWholeLines, win::vbExclamation, title);
      return 0;
    }
  }

  int32_t style = 0, weight = 0, colorIndex = 0;
  const ToolDialogResult dialog = RunToolDialog<frm07BorderLine>(
      context_, [&](frm07BorderLine& form) { return form.PrepareDialog(title); },
      [&](frm07BorderLine& form) {
        style = form.BorderStyle;
        weight = form.BorderWeight;
        colorIndex = form.BorderColorIndex;
      });
  if (!dialog.Accepted()) return dialog.errorNumber;

  app.SetScreenUpdating(false);
  CollectEdgeCells(selection);
  for (int32_t side = 0; side < 4; ++side) ApplyEdgeBorder(style, weight, colorIndex, side);
  app.SetScreenUpdating(true);
  return 0;
}

void cls07BorderLine::CollectEdgeCells(const std::shared_ptr<host::Range>& selection) {
  host::Application& app = context_.App();
  for (auto& cells : EdgeCells) cells = std::make_unique<cls00TargetCells>(context_);
  const auto sheetCells = app.Cells();
  const int32_t sheetRows = sheetCells->Rows()->Count();
  const int32_t sheetColumns = sheetCells->Columns()->Count();
  // Whether the cell (row, column) lies outside the selection.
  auto outside = [&](int32_t row, int32_t column) { return !app.Intersect({sheetCells->Item(row, column), selection}); };
  const auto areas = selection->Areas();
  for (int32_t a = 1; a <= areas->Count(); ++a) {
    const auto area = areas->Item(a);
    const int32_t top = area->Row(), left = area->Column();
    const int32_t rows = area->Rows()->Count(), columns = area->Columns()->Count();
    // A cell of this area is selected: only a neighbour beyond it is looked up.
    auto beyond = [&](int32_t row, int32_t column) {
      const bool inArea = row >= top && row < top + rows && column >= left && column < left + columns;
      return !inArea && outside(row, column);
    };
    for (int32_t r = top; r < top + rows; ++r) {
      // A cell inside its area has all four neighbours selected and adds nothing: the area's
      // first and last rows are visited whole, the rows between only at their two ends, in the
      // same order as before.
      const bool wholeRow = r == top || r == top + rows - 1 || columns < 2;
      const int32_t step = wholeRow ? 1 : columns - 1;
      for (int32_t k = left; k < left + columns; k += step) {
        const auto cell = area->Item(r - top + 1, k - left + 1);
        if (k == 1 || beyond(r, k - 1)) EdgeCells[0]->AddRange(cell);
        if (r == 1 || beyond(r - 1, k)) EdgeCells[1]->AddRange(cell);
        if (r == sheetRows || beyond(r + 1, k)) EdgeCells[3]->AddRange(cell);
        if (k == sheetColumns || beyond(r, k + 1)) EdgeCells[2]->AddRange(cell);
      }
    }
  }
}

void cls07BorderLine::ApplyEdgeBorder(int32_t style, int32_t weight, int32_t colorIndex, int32_t side) {
  cls00TargetCells& cells = *EdgeCells[static_cast<size_t>(side)];
  const int32_t groups = cells.GroupCount();
  for (int32_t g = 1; g <= groups; ++g) {
    const auto group = cells.GetGroupRange(g);
    if (!group) continue;
    const auto border = group->Borders(kEdgeBorderIndex[static_cast<size_t>(side)]);
    border->SetLineStyle(style);
    const int32_t drawn = static_cast<int32_t>(border->LineStyle().AsNumber());
    switch (drawn) {
      case xl::xlContinuous:
      case xl::xlDash:
      case xl::xlDashDot:
      case xl::xlDashDotDot:
        border->SetWeight(weight);
        border->SetColorIndex(colorIndex);
        break;
      case xl::xlDot:
      case xl::xlSlantDashDot:
      case xl::xlDouble: border->SetColorIndex(colorIndex); break;
      default: break;  // xlNone: the line is gone
    }
    context_.windows.desktop.DoEvents();
  }
}

}  // namespace kiravel
