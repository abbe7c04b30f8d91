#pragma once
// The workbook part's <definedNames>: read into the workbook's defined names (a name local to a
// sheet by the sheet's name) and written back with each local name's tab index.

#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/model/workbook_model.h"

namespace sim::xlsx {

// The names the workbook part defines; localSheetId counts the sheets it lists (chart sheets
// too). Raises XlsxError when the part is not well-formed.
std::vector<excel::DefinedNameModel> ReadDefinedNames(const std::string& file,
                                                      const std::string& part,
                                                      std::string_view text);

// The <definedNames> element for the sheets written (in their order), or "" when no name is
// left: a name local to a sheet that is not written is left out.
std::string DefinedNamesXml(const std::vector<excel::DefinedNameModel>& names,
                            const std::vector<std::string>& sheetNames);

}  // namespace sim::xlsx
