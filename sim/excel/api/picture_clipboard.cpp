#include "sim/excel/api/picture_clipboard.h"

#include <algorithm>

#include "addin/core/xl_constants.h"
#include "sim/excel/api/excel_errors.h"
#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

namespace xl = kiravel::xl;

namespace {

int MajorVersion(const ExcelModel& model) {
  try {
    return std::stoi(model.settings.version);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void CopyPictureToClipboard(ExcelModel& model, render::Scene picture, int32_t appearance,
                            int32_t format, const std::string& className,
                            const std::string& description, double widthPoints,
                            double heightPoints) {
  const bool known = (appearance == xl::xlScreen || appearance == xl::xlPrinter) &&
                     (format == xl::xlPicture || format == xl::xlBitmap);
  if (!known || picture.width <= 0 || picture.height <= 0)
    ThrowClassMethodFailed("CopyPicture", className);
  ClipboardPicture copy;
  copy.widthPoints = widthPoints > 0 ? widthPoints : picture.width * kPointsPerPixel;
  copy.heightPoints = heightPoints > 0 ? heightPoints : picture.height * kPointsPerPixel;
  copy.description =
      description + (appearance == xl::xlScreen ? " as shown on the screen" : " as printed");
  if (format == xl::xlPicture && MajorVersion(model) == 9 &&
      (picture.width > kExcel9MetafileLimitPixels || picture.height > kExcel9MetafileLimitPixels)) {
    render::Scene cut;
    cut.width = std::min(picture.width, kExcel9MetafileLimitPixels);
    cut.height = std::min(picture.height, kExcel9MetafileLimitPixels);
    cut.Place(picture, 0, 0);
    copy.widthPoints = std::min(copy.widthPoints, cut.width * kPointsPerPixel);
    copy.heightPoints = std::min(copy.heightPoints, cut.height * kPointsPerPixel);
    picture = std::move(cut);
  }
  copy.format =
      format == xl::xlPicture ? ClipboardPictureFormat::Metafile : ClipboardPictureFormat::Bitmap;
  copy.scene = std::make_shared<const render::Scene>(std::move(picture));
  model.EndCopyMode();
  if (!model.pictures.toClipboard || !model.pictures.toClipboard(copy)) {
    ThrowClassMethodFailed("CopyPicture", className);
  }
  model.pictures.copiedShapes.clear();
}

std::string PictureSource(const SheetModel& sheet, const std::string& what) {
  const std::string place = "[" + sheet.Workbook().Name() + "]" + sheet.Name();
  return what.empty() ? place : place + "!" + what;
}

std::shared_ptr<const render::Scene> PictureOnClipboard(ExcelModel& model) {
  return model.pictures.fromClipboard ? model.pictures.fromClipboard() : nullptr;
}

bool PastePicture(ExcelModel& model, SheetModel& sheet, double left, double top) {
  const auto picture = PictureOnClipboard(model);
  if (!picture) return false;
  ShapeRecord record =
      NewShapeRecord(ShapeKind::Picture, sheet.shapes.NextName(ShapeKind::Picture));
  record.left = left;
  record.top = top;
  record.width = picture->width * kPointsPerPixel;
  record.height = picture->height * kPointsPerPixel;
  record.picture = picture;
  const auto shape = sheet.shapes.Add(std::move(record));
  sheet.selection.shapes = {shape->name};
  return true;
}

bool PasteCopiedShapes(ExcelModel& model, SheetModel& sheet) {
  if (model.pictures.copiedShapes.empty()) return false;
  std::vector<std::string> names;
  for (const auto& copied : model.pictures.copiedShapes) {
    ShapeRecord record = *copied;
    if (sheet.shapes.Find(record.name)) record.name = sheet.shapes.NextName(record.kind);
    sheet.shapes.NoteName(record.name);
    names.push_back(sheet.shapes.Add(std::move(record))->name);
  }
  sheet.selection.shapes = names;
  return true;
}

}  // namespace sim::excel
