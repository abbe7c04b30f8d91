#pragma once
// What Excel's CopyPicture shows of a block of cells: the cells as the screen draws them (or
// the printer, whose gridlines are black), and the drawing objects lying over the block when
// the workbook shows its objects. The block's top-left corner is the picture's origin.

#include "sim/excel/grid/area.h"
#include "sim/excel/model/excel_model.h"
#include "sim/render/grid_picture.h"
#include "sim/render/scene.h"
#include "sim/render/shape_picture.h"

namespace sim::excel {

enum class PictureAppearance { kScreen, kPrinter };

struct RangePictureOptions {
  PictureAppearance appearance = PictureAppearance::kScreen;
  bool gridlines = true;  // the window's DisplayGridlines, or PageSetup.PrintGridlines
  bool shapes = true;     // drawing objects over the block are drawn
};

// The cells of the area and a few columns either side (whose text can overflow into it).
render::GridLook RangeLook(ExcelModel& model, const SheetModel& sheet, const Area& area,
                           bool gridlines);

// The shape as drawn, in pixels from the sheet's top-left corner moved by (dx, dy).
render::ShapeLook ShapeLookOf(const SheetModel& sheet, const ShapeRecord& shape, double dx,
                              double dy);

// Whether the area's picture stays within the largest canvas a picture may have
// (render::kMaxCanvasPixels a side); a larger one cannot be drawn or put on the clipboard.
bool RangePictureFits(const SheetModel& sheet, const Area& area);

render::Scene RangeScene(ExcelModel& model, const SheetModel& sheet, const Area& area,
                         const RangePictureOptions& options);

// A colour index of the workbook's palette (1-56) as a colour; xlAutomatic and xlNone give the
// fallback.
render::Rgb PaletteColor(const WorkbookModel& workbook, int32_t colorIndex, render::Rgb fallback);

}  // namespace sim::excel
