#include "sim/excel/api/workbook_colors.h"

#include "addin/core/xl_constants.h"
#include "sim/excel/api/excel_errors.h"

namespace sim::excel {

namespace {

std::size_t PaletteSlot(int32_t index, bool setting) {
  if (index < 1 || index > 56) {
    if (setting) ThrowPropertySetFailed("Colors", "Workbook");
    ThrowPropertyGetFailed("Colors", "Workbook");
  }
  return static_cast<std::size_t>(index - 1);
}

}  // namespace

std::vector<int32_t> PaletteColors(const WorkbookModel& workbook) {
  return {workbook.colors.begin(), workbook.colors.end()};
}

int32_t PaletteColor(const WorkbookModel& workbook, int32_t index) {
  return workbook.colors[PaletteSlot(index, false)];
}

void SetPaletteColor(WorkbookModel& workbook, int32_t index, int32_t color) {
  const std::size_t slot = PaletteSlot(index, true);
  if (color < 0 || color > 0xFFFFFF) ThrowPropertySetFailed("Colors", "Workbook");
  workbook.colors[slot] = color;
}

// The password the sheet was protected with lives beside the protection flag.
void ProtectSheet(SheetModel& sheet, const std::string& password) {
  if (!sheet.protectContents) sheet.protectionPassword = password;
  sheet.protectContents = true;
}

void UnprotectSheet(SheetModel& sheet, const std::string& password) {
  if (!sheet.protectContents) return;
  if (password != sheet.protectionPassword) {
    throw kiravel::HostError(kiravel::kErrApplicationDefined, "パスワードが正しくありません。");
  }
  sheet.protectContents = false;
  sheet.protectionPassword.clear();
}

void SetSheetEnableSelection(SheetModel& sheet, int32_t enableSelection) {
  switch (enableSelection) {
    case kiravel::xl::xlNoRestrictions: sheet.enableSelection = EnableSelection::Normal; break;
    case kiravel::xl::xlUnlockedCells: sheet.enableSelection = EnableSelection::UnlockedCells; break;
    case kiravel::xl::xlNoSelection: sheet.enableSelection = EnableSelection::None; break;
    default: ThrowPropertySetFailed("EnableSelection", "Worksheet");
  }
}

}  // namespace sim::excel
