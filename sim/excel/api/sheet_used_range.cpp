// Worksheet.UsedRange.

#include "sim/excel/api/range_api.h"
#include "sim/excel/api/sheet_api.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

std::shared_ptr<kiravel::host::Range> WorksheetApi::UsedRange() const {
  auto sheet = Model();
  return std::make_shared<RangeApi>(ExcelOf(), Ref(), AreaList{RecomputeUsedRange(*sheet)}, RangeUnit::Cells);
}

}  // namespace sim::excel
