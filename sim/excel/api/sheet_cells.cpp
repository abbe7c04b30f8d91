// Worksheet.Paste, CircularReference and Evaluate.

#include "sim/excel/api/cell_transfer.h"
#include "sim/excel/api/picture_clipboard.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/api/sheet_api.h"

namespace sim::excel {

namespace {

void ThrowPasteFailed() { ThrowClassMethodFailed("Paste", "Worksheet"); }

}  // namespace

// Without a destination the cells go to the selection, which needs the sheet to be active.
void WorksheetApi::Paste(const std::shared_ptr<kiravel::host::Range>& destination) {
  auto sheet = Model();
  // Without copied cells the clipboard's drawing objects or picture go down as objects, at the
  // active cell's corner (or the destination's), and become the selection.
  if (!ExcelOf().copiedCells && PasteCopiedShapes(ExcelOf(), *sheet)) return;
  if (!ExcelOf().copiedCells) {
    CellPos corner = sheet->selection.activeCell;
    if (destination) corner = OwnRange(*destination).AreaListOf().front().TopLeft();
    if (PastePicture(ExcelOf(), *sheet, sheet->layout.ColumnLeft(corner.column),
                     sheet->layout.RowTop(corner.row)))
      return;
  }
  Area target = Area::Cell(sheet->selection.activeCell.row, sheet->selection.activeCell.column);
  if (destination) {
    const RangeApi& range = OwnRange(*destination);
    if (range.Sheet() != sheet) ThrowPasteFailed();
    target = range.AreaListOf().front();
  } else {
    if (ExcelOf().ActiveSheet() != sheet.get()) ThrowPasteFailed();
    if (sheet->selection.cells.size() == 1) target = sheet->selection.cells.front();
  }
  PasteClipboard(ExcelOf(), *sheet, target, PastePart::All, true, ThrowPasteFailed);
}

std::shared_ptr<kiravel::host::Range> WorksheetApi::CircularReference() const {
  auto sheet = Model();
  const auto cell = sheet->cells.Engine().CircularReference(sheet->cells.Id());
  if (!cell) return nullptr;
  return MakeRange(ExcelOf(), *sheet, {Area::Cell(cell->row, cell->column)});
}

kiravel::Variant WorksheetApi::Evaluate(const std::string& expression) const {
  auto sheet = Model();
  const Notation notation = ExcelOf().settings.referenceStyle == kiravel::xl::xlR1C1 ? Notation::R1C1 : Notation::A1;
  return sheet->cells.Engine().Evaluate(sheet->cells.Id(), expression, notation);
}

}  // namespace sim::excel
