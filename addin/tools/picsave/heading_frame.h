#pragma once
// What decides and measures a picture of cells: the obstacles to a heading frame, the size of
// one screen pixel, Excel 2000's metafile size test, and the copy with a frame of row and column
// headings drawn as text boxes ("行列番号（擬似画像）").

#include <cstdint>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/core/host/range.h"
#include "addin/tools/picsave/picture_target.h"

namespace kiravel::picsave {

// The reasons why the frame cannot be drawn, each line ended by CR LF; "" when it can.
std::string FindHeadingObstacles(AddinContext& context, const host::Range& range);

// One screen pixel in points, and the smallest step of ColumnWidth that changes a column's
// width, measured on a work copy of the range's sheet.
struct PixelSize {
  double width = 0.75;
  double height = 0.75;
  double columnWidthStep = 0.01;
};
PixelSize MeasurePixelSize(AddinContext& context, const host::Range& range);

// Under Excel 2000: whether a picture copy of the target comes out whole (EMF possible).
bool CheckMetafileSize(AddinContext& context, const PictureTarget& target, bool headingsBlocked);

// Puts a bitmap of the range framed by row and column headings on the clipboard; answers the
// colour of the frame's lines (R + 256·G + 65536·B).
int32_t CopyWithHeadings(AddinContext& context, const PictureTarget& target, int32_t copyMode,
                         bool gridlines, bool objects, const PixelSize& pixel);

// Inserts a row above row 1 (a column left of column A) of the sheet; when that fails, the
// sheet's last row (column) is cut onto the scratch sheet first. Errors are cleared.
void InsertTopRow(AddinContext& context, host::Worksheet& sheet, host::Worksheet& scratch);
void InsertLeftColumn(AddinContext& context, host::Worksheet& sheet, host::Worksheet& scratch);

// CopyWindowPlacement: a window in its normal state takes the other's place and size.
void CopyWindowPlacement(host::Window& from, host::Window& to);

}  // namespace kiravel::picsave
