#pragma once
// The cells' rules as SpreadsheetML writes them, beside the model's: data validation
// (<dataValidation> of a sheet part, with its words for the kinds, alerts, operators and IME
// modes, and formulas that name cells without "=" and quote a list's items: "a,b"), and
// conditional formats (<cfRule> of the kinds Excel 2003 has, cell-value and formula conditions,
// with the differential formats of the styles part, <dxf>, that they show).

#include <optional>
#include <string>
#include <string_view>

#include "sim/excel/model/conditional_format.h"
#include "sim/excel/model/palette.h"
#include "sim/excel/model/validation_rule.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

// The rule a <dataValidation> element's attributes give (its formulas come separately).
excel::ValidationRule ValidationFromAttributes(const XmlElement& element);
// A <formula1>/<formula2> text as Validation.Formula1 reads.
std::string ValidationFormulaFromXml(std::string_view text, int32_t type);

// The <dataValidation> element for a rule over sqref (the areas as SpreadsheetML lists them).
std::string ValidationXml(const excel::ValidationRule& rule, const std::string& sqref);

// The font, interior and borders a condition shows.
struct ConditionLook {
  excel::ConditionFont font;
  excel::ConditionInterior interior;
  excel::ConditionBorders borders;
  bool operator==(const ConditionLook&) const = default;
};

// The styles part's <dxf> entries, in order.
std::vector<ConditionLook> ReadConditionLooks(const std::string& file, const std::string& part,
                                              std::string_view text, const excel::Palette& palette);
// A <dxf> element for a look.
std::string ConditionLookXml(const ConditionLook& look, const excel::Palette& palette);

// The condition a <cfRule> element's attributes give (its formulas and look come separately);
// nullopt for a kind Excel 2003 does not have.
std::optional<excel::FormatConditionModel> ConditionFromAttributes(const XmlElement& element);
// A <cfRule> element for a condition, with the index of its <dxf>.
std::string ConditionXml(const excel::FormatConditionModel& condition, size_t dxf, int priority);

}  // namespace sim::xlsx
