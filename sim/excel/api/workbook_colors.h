#pragma once
// Workbook.Colors over a workbook's palette, and the sheet protection members of Worksheet.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/excel/model/sheet_model.h"
#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

std::vector<int32_t> PaletteColors(const WorkbookModel& workbook);
// Error 1004 for an index outside 1-56 or a colour outside 0-16777215.
int32_t PaletteColor(const WorkbookModel& workbook, int32_t index);
void SetPaletteColor(WorkbookModel& workbook, int32_t index, int32_t color);

void ProtectSheet(SheetModel& sheet, const std::string& password);
void UnprotectSheet(SheetModel& sheet, const std::string& password);
void SetSheetEnableSelection(SheetModel& sheet, int32_t enableSelection);

}  // namespace sim::excel
