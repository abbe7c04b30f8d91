#include "sim/excel/grid/row_sweep.h"

#include <algorithm>

namespace sim::excel {

RowSweep::RowSweep(const AreaList& first, const AreaList& second) {
  events_.reserve(2 * (first.size() + second.size()));
  AddEvents(first, 0);
  AddEvents(second, 1);
  SortEventsByRow();
}

// Many events over few rows (the usual case for large lists) are placed by counting; a few
// events spread far apart are sorted.
void RowSweep::SortEventsByRow() {
  if (events_.empty()) return;
  const auto [lowest, highest] = std::minmax_element(
      events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.row < b.row; });
  const int firstRow = lowest->row;
  const auto span = static_cast<std::size_t>(highest->row - firstRow + 1);
  if (span > 4 * events_.size()) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.row < b.row; });
    return;
  }
  std::vector<std::size_t> starts(span + 1, 0);
  for (const Event& event : events_) ++starts[event.row - firstRow + 1];
  for (std::size_t i = 1; i <= span; ++i) starts[i] += starts[i - 1];
  std::vector<Event> sorted(events_.size());
  for (const Event& event : events_) sorted[starts[event.row - firstRow]++] = event;
  events_.swap(sorted);
}

void RowSweep::AddEvents(const AreaList& areas, int16_t list) {
  for (const Area& area : areas) {
    const auto left = static_cast<int16_t>(area.left);
    const auto right = static_cast<int16_t>(area.right);
    events_.push_back({area.top, list, 1, left, right});
    events_.push_back({area.bottom + 1, list, -1, left, right});
  }
}

bool RowSweep::Next() {
  if (next_ >= events_.size()) return false;
  bandTop_ = events_[next_].row;
  while (next_ < events_.size() && events_[next_].row == bandTop_) Apply(events_[next_++]);
  return true;
}

void RowSweep::Apply(const Event& event) {
  Coverage& coverage = lists_[event.list];
  for (int column = event.left; column <= event.right; ++column) {
    int32_t& count = coverage.counts[column];
    count += event.delta;
    if (count == 0) {
      coverage.covered.Erase(column);
    } else if (count == 1 && event.delta > 0) {
      coverage.covered.Insert(column);
    }
  }
}

}  // namespace sim::excel
