// Range.HorizontalAlignment, VerticalAlignment and ColumnWidth: uniform over the range's cells
// (or columns), or mixed.

#include "addin/core/xl_constants.h"
#include "sim/excel/api/format_property.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/grid/area_algebra.h"

namespace sim::excel {
namespace {

kiravel::Variant NumberOrMixed(const std::optional<nlohmann::json>& value) {
  if (!value) return kiravel::Variant::MakeMixed();
  return kiravel::Variant(value->get<double>());
}

}  // namespace

kiravel::Variant RangeApi::HorizontalAlignment() const {
  return NumberOrMixed(
      UniformFormatProperty(*Sheet(), areas_, "horizontalAlignment", kiravel::xl::xlHAlignGeneral));
}

kiravel::Variant RangeApi::VerticalAlignment() const {
  return NumberOrMixed(
      UniformFormatProperty(*Sheet(), areas_, "verticalAlignment", kiravel::xl::xlVAlignBottom));
}

kiravel::Variant RangeApi::ColumnWidth() const {
  auto sheet = Sheet();
  std::optional<double> width;
  for (const Area& area : areas_) {
    for (int column = area.left; column <= area.right; ++column) {
      const double columnWidth =
          sheet->layout.IsColumnHidden(column) ? 0.0 : sheet->layout.ColumnWidth(column);
      if (width && *width != columnWidth) return kiravel::Variant::MakeMixed();
      width = columnWidth;
    }
  }
  return kiravel::Variant(width.value_or(0.0));
}

}  // namespace sim::excel
