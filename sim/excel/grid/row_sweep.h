#pragma once
// A sweep down the rows of the sheet over two lists of areas: at each row where an area of
// either list starts or ends, the columns covered by each list (overlaps counted once) are known
// for the band of rows down to the next such row. Cost: sorting 2n events, then per event one
// pass over the area's columns (at most 256), so O(n log n) for any shapes (rows are placed by
// counting when the events are dense enough).

#include <array>
#include <cstdint>
#include <vector>

#include "sim/excel/grid/area.h"
#include "sim/excel/grid/column_set.h"

namespace sim::excel {

class RowSweep {
 public:
  RowSweep(const AreaList& first, const AreaList& second);

  // Moves to the next row where the coverage may change; false when past the last one. After
  // the last band every list covers nothing.
  bool Next();
  int BandTop() const { return bandTop_; }
  const ColumnSet& Covered(int list) const { return lists_[list].covered; }

 private:
  struct Event {
    int row;
    int16_t list;
    int16_t delta;
    int16_t left;
    int16_t right;
  };
  struct Coverage {
    std::array<int32_t, kMaxColumns + 1> counts{};  // areas over each column (index 1..256)
    ColumnSet covered;
  };

  void AddEvents(const AreaList& areas, int16_t list);
  void SortEventsByRow();
  void Apply(const Event& event);

  std::vector<Event> events_;
  std::size_t next_ = 0;
  int bandTop_ = 0;
  std::array<Coverage, 2> lists_;
};

}  // namespace sim::excel
