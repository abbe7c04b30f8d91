#pragma once
// Pictures to and from the clipboard for the object model's CopyPicture and Paste, and the
// graphic filters of Chart.Export.

#include <memory>
#include <string>

#include "sim/excel/model/excel_model.h"
#include "sim/render/scene.h"

namespace sim::excel {

// Checks the arguments (xlScreen or xlPrinter; xlPicture or xlBitmap), puts the picture on the
// clipboard and ends copy mode. Error 1004 "<className> クラスの CopyPicture メソッドが失敗しま
// した。" for other arguments or a clipboard that cannot be had. Under Excel 9 a metafile is cut
// at 2048 pixels each way, as Excel 2000's picture copies are (the metafile size test of picture
// export relies on it). The size in points is the picture's own unless given (a range's Width
// and Height); the description says what it shows.
void CopyPictureToClipboard(ExcelModel& model, render::Scene picture, int32_t appearance,
                            int32_t format, const std::string& className,
                            const std::string& description, double widthPoints = 0,
                            double heightPoints = 0);

// What a picture of the sheet shows, for the clipboard's metafile: "[Book1.xls]Sheet1!<what>",
// or "[Book1.xls]Sheet1" without what.
std::string PictureSource(const SheetModel& sheet, const std::string& what);

// The picture the clipboard holds, or null.
std::shared_ptr<const render::Scene> PictureOnClipboard(ExcelModel& model);

// Pastes the clipboard's picture onto a worksheet (or chart) sheet at the point given in points,
// as a new "Picture <n>" drawing object, selected. False when the clipboard holds no picture.
bool PastePicture(ExcelModel& model, SheetModel& sheet, double left, double top);

// Puts the shapes copied by ShapeRange.Copy on the sheet, selected; false when none were.
bool PasteCopiedShapes(ExcelModel& model, SheetModel& sheet);

// The largest metafile side Excel 2000 copies, in pixels.
inline constexpr int kExcel9MetafileLimitPixels = 2048;

}  // namespace sim::excel
