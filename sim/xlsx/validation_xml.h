#pragma once
// Data validation as SpreadsheetML writes it (<dataValidation> of a sheet part) beside the
// model's ValidationRule: its words for the kinds, alerts, operators and IME modes, and its
// formulas, which name cells without "=" and quote a list's items ("a,b").

#include <optional>
#include <string>
#include <string_view>

#include "sim/excel/model/validation_rule.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

// The rule a <dataValidation> element's attributes give (its formulas come separately).
excel::ValidationRule ValidationFromAttributes(const XmlElement& element);
// A <formula1>/<formula2> text as Validation.Formula1 reads.
std::string ValidationFormulaFromXml(std::string_view text, int32_t type);

// The <dataValidation> element for a rule over sqref (the areas as SpreadsheetML lists them).
std::string ValidationXml(const excel::ValidationRule& rule, const std::string& sqref);

}  // namespace sim::xlsx
