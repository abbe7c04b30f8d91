#pragma once
// The cell formats of a block (interior, font, number format, borders), taken from one place of
// a sheet and put at another, as a paste of formats does.

#include <map>
#include <vector>

#include "sim/excel/grid/area.h"
#include "sim/excel/model/cell_formats.h"

namespace sim::excel {

class FormatBlock {
 public:
  // What the block's cells show: cell by cell for a block of up to 16384 cells; for larger ones
  // (whole rows or columns) the line formats, the cells with formats of their own and the
  // drawn edges.
  FormatBlock(const CellFormats& formats, const Area& block);
  // Replaces the formats of the block of the same size at `topLeft` with these.
  void PutAt(CellFormats& formats, CellPos topLeft) const;

 private:
  struct Side {
    CellPos offset;
    CellSide side;
    LineFormat line;
  };
  Area block_;
  std::vector<std::pair<CellPos, CellFormat>> cells_;  // by offset from the block's top-left
  std::vector<Side> sides_;
  std::map<int, CellFormat> lines_;  // row or column formats, by offset, for whole lines
};

}  // namespace sim::excel
