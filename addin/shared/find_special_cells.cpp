#include "addin/shared/find_special_cells.h"

#include "addin/core/host_error.h"
#include "addin/shared/cls00_target_cells.h"

namespace kiravel {

namespace {

using RangePtr = std::shared_ptr<host::Range>;

// One SpecialCells call, kept to the piece (Excel searches the whole sheet for a single cell).
RangePtr SearchPiece(host::Application& app, const RangePtr& piece, int32_t cellType, std::optional<int32_t> value) {
  RangePtr found = ValueOr([&] { return piece->SpecialCells(cellType, value); }, RangePtr());
  if (!found) return nullptr;
  return ValueOr([&] { return app.Intersect({found, piece}); }, RangePtr());
}

// Rows first..last of the area, as a range of the sheet.
RangePtr AreaRows(const host::Range& area, int32_t first, int32_t last) {
  const int32_t columns = area.Columns()->Count();
  const std::string address = area.Item(first, 1)->Address() + ":" + area.Item(last, columns)->Address();
  return area.Worksheet()->Range(address);
}

void SearchArea(host::Application& app, const RangePtr& area, int32_t cellType, std::optional<int32_t> value,
                cls00TargetCells& hits) {
  const int32_t rows = area->Rows()->Count();
  const int32_t columns = area->Columns()->Count();
  if (int64_t{rows} * columns <= kMaxSearchCells) {
    hits.AddRange(SearchPiece(app, area, cellType, value));
    return;
  }
  const int32_t blockRows = SearchBlockRows(columns);
  const int32_t blocks = (rows + blockRows - 1) / blockRows;
  for (int32_t i = 1; i <= blocks; ++i) {
    const int32_t first = blockRows * (i - 1) + 1;
    const int32_t last = i == blocks ? rows : blockRows * i;
    RangePtr block = ValueOr([&] { return AreaRows(*area, first, last); }, RangePtr());
    if (block) hits.AddRange(SearchPiece(app, block, cellType, value));
  }
}

}  // namespace

int32_t SearchBlockRows(int32_t columns) { return columns < 1 ? kMaxSearchCells : kMaxSearchCells / columns; }

RangePtr FindSpecialCells(AddinContext& context, const RangePtr& range, int32_t cellType, std::optional<int32_t> value,
                          int32_t& status) {
  status = kSpecialCellsFound;
  auto& app = context.App();
  RangePtr used = range ? ValueOr([&] { return range->Worksheet()->UsedRange(); }, RangePtr()) : nullptr;
  RangePtr scope = used ? ValueOr([&] { return app.Intersect({range, used}); }, RangePtr()) : nullptr;
  if (!scope) {
    status = kSpecialCellsNone;
    return nullptr;
  }

  const int64_t cells = ValueOr([&] { return int64_t{scope->Cells()->Count()}; }, int64_t{kMaxSearchCells} + 1);
  if (cells <= kMaxSearchCells) {
    RangePtr found = SearchPiece(app, scope, cellType, value);
    if (!found) status = kSpecialCellsNone;
    return found;
  }

  cls00TargetCells hits(context);
  IgnoreErrors([&] {
    auto areas = scope->Areas();
    const int32_t count = areas->Count();
    for (int32_t i = 1; i <= count; ++i) {
      IgnoreErrors([&] { SearchArea(app, areas->Item(i), cellType, value, hits); });
    }
  });
  if (hits.GroupCount() == 0) {
    status = kSpecialCellsNone;
    return nullptr;
  }
  RangePtr found = hits.BuildRange();
  if (!found) status = kSpecialCellsTooMany;
  return found;
}

}  // namespace kiravel
