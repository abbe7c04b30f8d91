#pragma once
// Builds non-overlapping areas from the columns covered in successive bands of rows. Each area
// is a maximal run of columns in a row, carried down while the rows below have exactly that run;
// so the result depends only on the cells, not on how the bands were cut. Finish() answers the
// areas ordered by top row, then left column.

#include <vector>

#include "sim/excel/grid/area.h"
#include "sim/excel/grid/column_set.h"

namespace sim::excel {

class AreaAssembler {
 public:
  // From row `top` down to the next band's top, exactly `columns` are in the result.
  void SetBand(int top, const ColumnSet& columns);
  // Closes what is still open at row `end` (one past the last row of the last band).
  AreaList Finish(int end);

 private:
  struct Run {
    int left;
    int right;
    int top;
  };
  void Close(const Run& run, int end) { done_.push_back({run.top, run.left, end - 1, run.right}); }

  ColumnSet current_;
  std::vector<Run> open_;  // runs of current_, left to right
  std::vector<Run> next_;
  AreaList done_;
};

}  // namespace sim::excel
