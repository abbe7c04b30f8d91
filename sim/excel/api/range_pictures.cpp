// Range.CopyPicture.

#include "addin/core/xl_constants.h"
#include "sim/excel/api/picture_clipboard.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/model/workbook_model.h"
#include "sim/excel/picture/range_picture.h"

namespace sim::excel {

namespace xl = kiravel::xl;

// The picture of the cells as the screen shows them (the window's gridlines) or as they print
// (PageSetup.PrintGridlines, black gridlines), with the drawing objects over them while the
// workbook shows its objects and objects go with cells.
void RangeApi::CopyPicture(int32_t appearance, int32_t format) {
  auto sheet = Sheet();
  // A picture larger than any canvas fails as Excel's does, before a cell of it is looked at.
  if (areas_.size() != 1 || !RangePictureFits(*sheet, areas_.front())) {
    ThrowClassMethodFailed("CopyPicture", "Range");
  }
  RangePictureOptions options;
  options.appearance =
      appearance == xl::xlPrinter ? PictureAppearance::kPrinter : PictureAppearance::kScreen;
  options.gridlines = appearance == xl::xlPrinter ? sheet->printGridlines
                                                  : sheet->Workbook().window.displayGridlines;
  options.shapes = sheet->Workbook().displayDrawingObjects == xl::xlDisplayShapes &&
                   model_->settings.copyObjectsWithCells;
  CopyPictureToClipboard(*model_, RangeScene(*model_, *sheet, areas_.front(), options), appearance,
                         format, "Range", Address(true, true, xl::xlA1, true, nullptr), Width(),
                         Height());
}

}  // namespace sim::excel
