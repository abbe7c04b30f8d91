#pragma once
// Cell contents in the scenario's vocabulary, both ways: 12, true, "text", "=B3*2",
// {"error": "#DIV/0!"}, {"text": "=not a formula"}, {"value": "001", "prefix": "'"},
// {"formula": "=SUM(B3:B4)", "array": true, "value": 24}, {"date": 39448}.

#include <nlohmann/json.hpp>

#include "sim/excel/fixture_node.h"
#include "sim/excel/model/cell_store.h"

namespace sim::excel {

CellContent ReadCellContent(const FixtureNode& node);
nlohmann::json DescribeCellContent(const CellContent& content);
// A number as JSON: whole numbers without a fraction part.
nlohmann::json NumberJson(double number);

}  // namespace sim::excel
