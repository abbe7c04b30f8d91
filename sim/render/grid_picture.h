#pragma once
// What Excel shows of a block of cells, as plain data: the pixel sizes of its rows and columns,
// each cell's displayed text and format, merged blocks, and whether gridlines are drawn.
// DrawGrid turns it into a display list the way Excel's screen draws cells: gridlines, fills
// and patterns, borders, then texts (overflowing into empty neighbours, clipped at filled or
// non-empty ones).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/render/border_lines.h"
#include "sim/render/scene.h"

namespace sim::render {

enum class CellValueKind { kEmpty, kText, kNumber, kLogical, kError };

struct CellLook {
  std::string text;  // what the cell shows (Range.Text), "###" included
  CellValueKind kind = CellValueKind::kEmpty;
  Font font;
  std::optional<Pattern> fill;    // nullopt: no fill
  std::int32_t horizontal = 1;    // XlHAlign (xlGeneral 1)
  std::int32_t vertical = -4107;  // XlVAlign (xlBottom)
  bool wrap = false;
  bool shrink = false;
  int indent = 0;
  BorderLook left, top, right, bottom, diagonalDown, diagonalUp;
};

struct MergeLook {
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;  // indexes into the grid
};

struct GridLook {
  std::vector<int> columnPixels;  // 0 for a hidden column
  std::vector<int> rowPixels;     // 0 for a hidden row
  std::vector<CellLook> cells;    // row by row: rowPixels.size() x columnPixels.size()
  std::vector<MergeLook> merges;
  bool gridlines = true;
  Rgb gridColor{192, 192, 192};
  // The columns of the grid the picture shows; those outside only give text overflowing into
  // it. By default all.
  int firstShownColumn = 0;
  int lastShownColumn = -1;

  const CellLook& Cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * columnPixels.size() + column];
  }
  CellLook& Cell(int row, int column) {
    return cells[static_cast<std::size_t>(row) * columnPixels.size() + column];
  }
  void Resize(int rows, int columns);
};

// The scene: as wide as the shown columns plus one pixel for the closing gridline or border,
// as high as the rows plus one.
Scene DrawGrid(const GridLook& grid);

// Excel's horizontal alignment for a cell as drawn: General puts numbers right, logical and
// error values in the centre and texts left.
HAlign DrawnAlignment(const CellLook& cell);

}  // namespace sim::render
