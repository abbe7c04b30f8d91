// Worksheet.Copy without a destination: the sheet copied into a new workbook.

#include "sim/excel/api/cell_transfer.h"
#include "sim/excel/api/sheet_api.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

// The new workbook is named "Book<n>" with the application's next number and opened in front;
// the copy keeps the sheet's name, layout, formats, merged areas, contents and drawing objects
// (names and the naming counter too), its selection and scroll position. The palette comes
// along, so that colours stay as they were.
void WorksheetApi::Copy() {
  const auto from = Model();
  ExcelModel& model = ExcelOf();
  std::string name;
  do {
    name = "Book" + std::to_string(++model.newWorkbookCount);
  } while (model.FindWorkbook(name));
  WorkbookModel& book = model.OpenWorkbook(name, "");
  book.colors = from->Workbook().colors;
  book.saved = false;
  SheetModel& to = book.AddSheet(from->Name(), from->Kind());
  to.layout = from->layout;
  to.cellFormats.CopyFrom(from->cellFormats);
  to.conditionalFormats = from->conditionalFormats;
  to.validation = from->validation;
  for (const Area& merged : from->MergedAreas()) to.Merge(merged);
  if (const auto used = UsedArea(*from))
    CopyCells(*from, *used, to, {used->TopLeft()}, PastePart::Formulas);
  to.shapes = from->shapes.Clone();
  to.selection = from->selection;
  to.scroll = from->scroll;
  to.rememberedLastCell = from->rememberedLastCell;
  to.enableSelection = from->enableSelection;
  to.protectContents = from->protectContents;
  to.protectionPassword = from->protectionPassword;
  to.printGridlines = from->printGridlines;
}

}  // namespace sim::excel
