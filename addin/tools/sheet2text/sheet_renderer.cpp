#include "addin/tools/sheet2text/sheet_renderer.h"

#include "addin/tools/sheet2text/cell_table.h"
#include "addin/tools/sheet2text/grid_layout.h"
#include "addin/tools/sheet2text/text_canvas.h"
#include "addin/tools/sheet2text/text_lines.h"

namespace kiravel::sheet2text {
namespace {

// Texts wider than their box are folded to its width; headers never are.
void FoldTexts(CellTable& grid, const GridLayout& layout, TextWidth& widths) {
  for (int32_t c = 1; c <= grid.Columns(); ++c) {
    for (int32_t r = 1; r <= grid.Rows(); ++r) {
      Box& box = grid.At(c, r);
      if (box.OwnsBox()) box.text = WrapCellText(box.text, layout.SpanWidth(c, r), widths);
    }
  }
}

// Every box's text padded to its lines and each line to its width, headers included.
void AlignTexts(CellTable& grid, const GridLayout& layout, TextWidth& widths) {
  for (int32_t c = 0; c <= grid.Columns(); ++c) {
    for (int32_t r = 0; r <= grid.Rows(); ++r) {
      Box& box = grid.At(c, r);
      if (!box.OwnsBox()) continue;
      const std::string lines = AlignLines(box.text, layout.SpanLines(c, r), box.vAlign);
      std::string aligned;
      bool first = true;
      for (std::string_view line : SplitLines(lines)) {
        if (!first) aligned += '\n';
        first = false;
        aligned += AlignLine(line, layout.SpanWidth(c, r), box.hAlign, widths);
      }
      box.text = std::move(aligned);
    }
  }
}

}  // namespace

std::string RenderSheetText(const SheetSnapshot& snapshot, OutputType type, TextWidth& widths) {
  CellTable grid = VisibleGrid(BuildCellTable(snapshot), snapshot.shape);
  GridLayout layout(grid, widths);
  FoldTexts(grid, layout, widths);
  layout.MeasureLines(grid);
  AlignTexts(grid, layout, widths);
  return ComposeOutput(TextCanvas(grid, layout), type);
}

}  // namespace kiravel::sheet2text
