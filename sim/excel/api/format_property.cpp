#include "sim/excel/api/format_property.h"

#include "sim/excel/grid/address.h"
#include "sim/excel/grid/area_algebra.h"

namespace sim::excel {

std::optional<nlohmann::json> UniformFormatProperty(const SheetModel& sheet, const AreaList& cells,
                                                    const std::string& key,
                                                    const nlohmann::json& newSheetValue) {
  AreaList unset = Disjoint(cells);
  std::optional<nlohmann::json> found;
  // Latest entry first: what it covers of the cells not decided yet takes its value.
  for (auto entry = sheet.formats.rbegin(); entry != sheet.formats.rend() && !unset.empty();
       ++entry) {
    if (!entry->properties.contains(key)) continue;
    AreaList areas;
    try {
      areas = ParseReference(entry->range, RefStyle::A1).areas;
    } catch (const ReferenceSyntaxError&) {
      continue;  // the loader lets no such entry in; it formats nothing
    }
    if (!Intersects(unset, areas)) continue;
    const nlohmann::json& value = entry->properties.at(key);
    if (found && *found != value) return std::nullopt;
    found = value;
    AreaList rest;
    for (const Area& area : unset) {
      const AreaList left = Subtract(area, areas);
      rest.insert(rest.end(), left.begin(), left.end());
    }
    unset = std::move(rest);
  }
  if (!unset.empty()) {
    if (found && *found != newSheetValue) return std::nullopt;
    found = newSheetValue;
  }
  return found;
}

}  // namespace sim::excel
