// Application.InputBox with Type 8: a reference typed (or dragged) by the person.

#include "sim/excel/api/application_api.h"
#include "sim/excel/grid/address.h"

namespace sim::excel {

namespace host = kiravel::host;

namespace {

// Excel's alert for a text that is no reference; the box stays open after it.
constexpr const char* kInvalidReference = "参照が正しくありません。";

// The edit field takes at most 255 characters; the rest of a longer text is never typed.
std::string AsTyped(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && ++characters > kMaxAddressLength) return text.substr(0, i);
  }
  return text;
}

// The range a typed reference names, in the reference style in use: on the active sheet
// unless it names another sheet (and workbook); nullptr when it names nothing that exists.
std::shared_ptr<host::Range> ResolveReference(ExcelModel& model, std::string text) {
  if (text.starts_with("=")) text.erase(0, 1);
  SheetModel* active = model.ActiveSheet();
  const RefStyle style = model.settings.referenceStyle == kiravel::xl::xlR1C1 ? RefStyle::R1C1 : RefStyle::A1;
  ParsedReference parsed;
  try {
    parsed = ParseReference(text, style, active ? active->selection.activeCell : CellPos{1, 1});
  } catch (const ReferenceSyntaxError&) {
    return nullptr;
  }
  WorkbookModel* workbook = parsed.workbook.empty() ? model.ActiveWorkbook() : model.FindWorkbook(parsed.workbook);
  if (!workbook) return nullptr;
  SheetModel* sheet = parsed.sheet.empty() ? workbook->window.activeSheet : workbook->FindSheet(parsed.sheet);
  if (!sheet || !HasCells(sheet->Kind())) return nullptr;
  return MakeRange(model, *sheet, std::move(parsed.areas));
}

}  // namespace

std::shared_ptr<host::Range> ApplicationApi::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText, int32_t type) {
  if (type != kiravel::xl::kInputTypeReference) ThrowUnimplemented("InputBox of Type " + std::to_string(type));
  if (!model_->onInputBox || !model_->onAlert) ThrowUnimplemented("InputBox without a person to answer it");
  const std::string shownTitle = title.empty() ? "入力" : title;
  for (;;) {
    const std::optional<std::string> typed = model_->onInputBox(shownTitle, prompt, defaultText);
    if (!typed) return nullptr;
    if (auto range = ResolveReference(*model_, AsTyped(*typed))) return range;
    model_->onAlert(kInvalidReference);
  }
}

}  // namespace sim::excel
