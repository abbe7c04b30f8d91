// Range.Copy to a destination, Range.Cut, Range.PasteSpecial, and the paste of the clipboard's
// cells that Worksheet.Paste shares.

#include "sim/excel/api/cell_transfer.h"
#include "sim/excel/api/range_api.h"

namespace sim::excel {

namespace xl = kiravel::xl;

namespace {

[[noreturn]] void ThrowSeveralAreas() {
  throw kiravel::HostError(kiravel::kErrApplicationDefined, "この操作は複数の選択範囲に対して実行できません。");
}

// The open sheet the clipboard's cells are on, or nullptr (its workbook closed since).
SheetModel* CopiedSheet(const ExcelModel& model) {
  if (!model.copiedCells) return nullptr;
  for (const auto& workbook : model.Workbooks()) {
    for (const auto& sheet : workbook->Sheets()) {
      if (sheet.get() == model.copiedCells->sheet) return sheet.get();
    }
  }
  return nullptr;
}

PastePart PartOf(int32_t paste) {
  switch (paste) {
    case xl::xlPasteAll: return PastePart::All;
    case xl::xlPasteFormulas: return PastePart::Formulas;
    case xl::xlPasteValues: return PastePart::Values;
    case xl::xlPasteFormats: return PastePart::Formats;
    default: ThrowUnimplemented("PasteSpecial of type " + std::to_string(paste));
  }
}

void ThrowPasteSpecialFailed() { ThrowClassMethodFailed("PasteSpecial", "Range"); }

}  // namespace

void PasteClipboard(ExcelModel& model, SheetModel& to, const Area& destination, PastePart part, bool cutAllowed,
                    void (*failure)()) {
  SheetModel* from = CopiedSheet(model);
  if (!from || model.settings.cutCopyMode == 0) failure();
  const bool cut = model.settings.cutCopyMode == xl::xlCut;
  if (cut && !cutAllowed) failure();
  const AreaList& copied = model.copiedCells->areas;
  if (copied.size() != 1) ThrowUnimplemented("pasting cells copied from several areas");
  const Area source = copied.front();
  const std::vector<CellPos> positions =
      cut ? std::vector<CellPos>{destination.TopLeft()} : PastePositions(source, destination);
  if (cut) {
    MoveCells(*from, source, to, positions.front());
    model.EndCopyMode();
  } else {
    CopyCells(*from, source, to, positions, part);
  }
  // What was pasted is selected.
  const CellPos last = positions.back();
  to.selection.cells = {{positions.front().row, positions.front().column, last.row + source.RowCount() - 1,
                         last.column + source.ColumnCount() - 1}};
  to.selection.activeCell = positions.front();
  to.selection.shapes.clear();
}

// Copying straight to a destination leaves the clipboard alone but ends the moving border.
void RangeApi::Copy(const kiravel::host::Range& destination) {
  auto sheet = Sheet();
  if (areas_.size() != 1) ThrowSeveralAreas();
  const RangeApi& target = OwnRange(destination);
  auto targetSheet = target.Sheet();
  const Area source = areas_.front();
  CopyCells(*sheet, source, *targetSheet, PastePositions(source, target.AreaListOf().front()), PastePart::All);
  model_->EndCopyMode();
}

void RangeApi::Cut() {
  auto sheet = Sheet();
  if (areas_.size() != 1) ThrowSeveralAreas();
  RefuseMergePart(*sheet, areas_.front());
  model_->PutCellsOnClipboard(*sheet, areas_, xl::xlCut);
}

// The destination is one cell, or an area of the block's size.
void RangeApi::Cut(const kiravel::host::Range& destination) {
  auto sheet = Sheet();
  if (areas_.size() != 1) ThrowSeveralAreas();
  const RangeApi& target = OwnRange(destination);
  auto targetSheet = target.Sheet();
  const Area source = areas_.front();
  const Area to = target.AreaListOf().front();
  if (to.CellCount() != 1 && (to.RowCount() != source.RowCount() || to.ColumnCount() != source.ColumnCount())) {
    throw kiravel::HostError(kiravel::kErrApplicationDefined,
                             "切り取り領域と貼り付け領域の形が違うため、情報を貼り付けできません。");
  }
  MoveCells(*sheet, source, *targetSheet, to.TopLeft());
  model_->EndCopyMode();
}

void RangeApi::PasteSpecial(int32_t paste) {
  auto sheet = Sheet();
  const PastePart part = PartOf(paste);
  if (areas_.size() != 1) ThrowSeveralAreas();
  PasteClipboard(*model_, *sheet, areas_.front(), part, false, ThrowPasteSpecialFailed);
}

}  // namespace sim::excel
