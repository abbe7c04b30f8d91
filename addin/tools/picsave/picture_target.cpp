#include "addin/tools/picsave/picture_target.h"

#include "addin/core/host/application.h"
#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/win/shell.h"
#include "addin/tools/picsave/picsave_files.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel::picsave {

std::string PictureTarget::Label() const {
  switch (kind) {
    case TargetKind::ChartSheet:
      return picsave_text::kLabelChart;
    case TargetKind::Range:
      return picsave_text::kLabelRange;
    default:
      return picsave_text::kLabelObjects;
  }
}

namespace {

// IsInChartObject: the selected object, the chart it belongs to or the shapes drawn on a chart
// lead to the chart object holding them.
void FindChartObject(AddinContext& context, const std::shared_ptr<host::Object>& selection,
                     PictureTarget& target) {
  if (selection->TypeName() == "ChartObject") {
    const auto drawing = host::As<host::DrawingSelection>(selection);
    const auto worksheet = host::As<host::Worksheet>(context.App().ActiveSheet());
    if (drawing && worksheet) target.chartObject = worksheet->ChartObjects(drawing->Name());
  } else if (const auto element = host::As<host::ChartElement>(selection)) {
    target.chartObject = element->Parent()->ChartObjectParent();
  } else if (const auto drawing = host::As<host::DrawingSelection>(selection)) {
    if (const auto chart = host::As<host::Chart>(drawing->Parent()))
      target.chartObject = chart->ChartObjectParent();
  }
  if (target.chartObject) target.chart = target.chartObject->Chart();
}

std::string WithoutExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Cleaned(std::string text) {
  std::string kept;
  for (char c : text) {
    if (std::string("\\/:*?,;\"<>|").find(c) == std::string::npos) kept += c;
  }
  return kept;
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

}  // namespace

PictureTarget ClassifyTarget(AddinContext& context) {
  host::Application& app = context.App();
  PictureTarget target;
  target.sheet = app.ActiveSheet();
  if (target.sheet && target.sheet->TypeName() == "Chart") {
    target.kind = TargetKind::ChartSheet;
    target.chart = app.ActiveChart();
    return target;
  }
  const auto object = app.Selection();
  if (Require(object).TypeName() == "Range") {
    target.kind = TargetKind::Range;
    target.range = host::As<host::Range>(object);
    return target;
  }
  if (const auto drawing = host::As<host::DrawingSelection>(object))
    target.shapes = drawing->ShapeRange();
  target.kind = object->TypeName() == "DrawingObjects" ? TargetKind::Objects : TargetKind::Object;
  if (target.kind == TargetKind::Object) FindChartObject(context, object, target);
  return target;
}

TargetSize SizeOf(AddinContext&, const PictureTarget& target) {
  switch (target.kind) {
    case TargetKind::Range:
      return {RangeWidthToLastCell(*target.range), RangeHeightToLastCell(*target.range)};
    case TargetKind::ChartSheet: {
      const auto area = target.chart->ChartArea();
      return {area->Width(), area->Height()};
    }
    case TargetKind::Objects: {
      const auto group = target.shapes->Group();
      const TargetSize size{group->Width(), group->Height()};
      group->Ungroup();
      return size;
    }
    case TargetKind::Object:
      if (target.chartObject) return {target.chartObject->Width(), target.chartObject->Height()};
      return {target.shapes->Item(1)->Width(), target.shapes->Item(1)->Height()};
  }
  return {};
}

std::string DefaultBaseName(AddinContext& context, const PictureTarget& target) {
  host::Application& app = context.App();
  std::string base;
  switch (target.kind) {
    case TargetKind::ChartSheet:
      base = target.chart->Name();
      break;
    case TargetKind::Range: {
      base = app.ActiveSheet()->Name() + "_" +
             Replaced(FormatCellAddress(context, *target.range, false), ':', '-');
      break;
    }
    case TargetKind::Object:
      base = app.ActiveSheet()->Name() + "_" +
             (target.chartObject ? target.chartObject->Name() : target.shapes->Item(1)->Name());
      break;
    case TargetKind::Objects:
      base = app.ActiveSheet()->Name() + "_" + target.shapes->Item(1)->Name() + "_+" +
             std::to_string(target.shapes->Count() - 1);
      break;
  }
  base = Cleaned(base);
  const auto book = Require(app.ActiveWorkbook()).Name();
  const std::string path = Require(app.ActiveWorkbook()).Path();
  std::string folder = path.empty() ? app.DefaultFilePath() : path;
  const std::string name = path.empty() ? book : WithoutExtension(book);
  if (GetDriveKind(context, folder) == 0) folder = GetSpecialFolder(context, win::csidl::kPersonal);
  return folder + "\\" + name + "_" + base;
}

void CopyTargetPicture(AddinContext& context, const PictureTarget& target, int32_t copyMode,
                       int32_t copyFormat, bool gridlines) {
  host::Application& app = context.App();
  if (target.IsRange()) {
    if (copyMode == 1) {
      target.range->Worksheet()->Parent()->Windows()->Item(1)->SetDisplayGridlines(gridlines);
    } else {
      target.range->Worksheet()->PageSetup()->SetPrintGridlines(gridlines);
    }
  }
  const int32_t format = copyFormat == xl::xlPicture ? xl::xlPicture : xl::xlBitmap;
  const auto copy = [&] {
    switch (target.kind) {
      case TargetKind::Range:
        target.range->CopyPicture(copyMode, format);
        break;
      case TargetKind::ChartSheet:
        target.chart->CopyPicture(copyMode, format);
        break;
      case TargetKind::Objects:
        target.shapes->CopyPicture(copyMode, format);
        break;
      case TargetKind::Object:
        if (target.chartObject) {
          target.chartObject->CopyPicture(copyMode, format);
        } else {
          target.shapes->Item(1)->CopyPicture(copyMode, format);
        }
        break;
    }
  };
  if (format == xl::xlPicture) {
    copy();
    return;
  }
  app.SetScreenUpdating(true);
  copy();
  app.SetScreenUpdating(false);
}

}  // namespace kiravel::picsave
