#pragma once
// The merged areas of a sheet: in the order they were merged, never overlapping, with an index
// by top row so that looking up the block under a cell stays cheap on sheets with many blocks.

#include <map>
#include <optional>

#include "sim/excel/grid/area.h"

namespace sim::excel {

class MergedAreas {
 public:
  const AreaList& List() const { return areas_; }
  bool Empty() const { return areas_.empty(); }
  // Adds a block; false (nothing changed) when it overlaps one already merged.
  bool Add(const Area& area);
  // Removes every block that overlaps the area.
  void RemoveOverlapping(const Area& area);
  // The block holding the cell, or nullopt.
  std::optional<Area> At(CellPos cell) const;

 private:
  // The first block overlapping the area, or nullptr.
  const Area* FirstOverlapping(const Area& area) const;
  void Reindex();

  AreaList areas_;
  std::multimap<int, size_t> byTop_;  // top row -> index into areas_
  int tallest_ = 0;                   // the most rows of any block
};

}  // namespace sim::excel
