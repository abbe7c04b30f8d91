#pragma once
// The canvas of the text image: output lines 0..X, each made of 2V + 2 pieces. Piece 2c is the
// content of grid column c, piece 2c + 1 the vertical border to its right. Rule lines (the line
// below each grid row) draw the horizontal grid lines; their border pieces become the junction
// that their four arms call for.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/tools/sheet2text/cell_table.h"
#include "addin/tools/sheet2text/grid_layout.h"

namespace kiravel::sheet2text {

// The junction drawn where arms meet: up = 1, right = 2, down = 4, left = 8. Sums that merged
// rectangles cannot produce have no junction and draw nothing, as sum 0 does.
std::string JunctionPiece(int32_t arms);

class TextCanvas {
 public:
  // Draws the grid, blanks what merged boxes swallow, sets the junctions and writes the boxes'
  // aligned texts (headers included).
  TextCanvas(const CellTable& grid, const GridLayout& layout);

  int32_t LastLine() const { return static_cast<int32_t>(lines_.size()) - 1; }
  // Canvas line i from piece `firstPiece` on, its pieces joined.
  std::string Line(int32_t i, int32_t firstPiece = 0) const;
  const std::string& Piece(int32_t line, int32_t piece) const;

 private:
  std::string& At(int32_t line, int32_t piece);
  bool Blank(int32_t line, int32_t piece) const;
  void DrawGrid(const CellTable& grid, const GridLayout& layout);
  void BlankMergedBoxes(const CellTable& grid, const GridLayout& layout);
  void SetJunctions(const GridLayout& layout, int32_t visibleRows);
  void WriteTexts(const CellTable& grid, const GridLayout& layout);

  int32_t pieces_;
  std::vector<std::vector<std::string>> lines_;
};

}  // namespace kiravel::sheet2text
