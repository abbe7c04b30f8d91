#include "sim/excel/grid/area_assembler.h"

#include <algorithm>

namespace sim::excel {

void AreaAssembler::SetBand(int top, const ColumnSet& columns) {
  if (columns == current_) return;
  current_ = columns;
  next_.clear();
  std::size_t i = 0;
  // Both run lists are sorted and non-overlapping: an open run goes on only where the new band
  // has the very same run; every other open run ends above this band.
  columns.ForEachRun([&](int left, int right) {
    while (i < open_.size() && open_[i].left <= left &&
           !(open_[i].left == left && open_[i].right == right)) {
      Close(open_[i++], top);
    }
    if (i < open_.size() && open_[i].left == left && open_[i].right == right) {
      next_.push_back(open_[i++]);
    } else {
      next_.push_back({left, right, top});
    }
  });
  for (; i < open_.size(); ++i) Close(open_[i], top);
  open_.swap(next_);
}

AreaList AreaAssembler::Finish(int end) {
  for (const Run& run : open_) Close(run, end);
  open_.clear();
  current_ = ColumnSet{};
  // Areas were closed bottom row first; often that is already the order of their top rows.
  const auto byTopThenLeft = [](const Area& a, const Area& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  };
  if (!std::is_sorted(done_.begin(), done_.end(), byTopThenLeft)) {
    std::sort(done_.begin(), done_.end(), byTopThenLeft);
  }
  return std::move(done_);
}

}  // namespace sim::excel
