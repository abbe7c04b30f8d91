#pragma once
// A cell format property over a range, read from the sheet's format entries: cell by cell the
// last entry that sets the property wins, cells that none sets have the new sheet's value.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "sim/excel/grid/area.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

// The value every cell of the areas has, or nullopt (mixed) when they differ.
std::optional<nlohmann::json> UniformFormatProperty(const SheetModel& sheet, const AreaList& cells,
                                                    const std::string& key,
                                                    const nlohmann::json& newSheetValue);

}  // namespace sim::excel
