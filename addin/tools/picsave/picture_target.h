#pragma once
// What picture export saves, decided once at the start: a chart sheet, a cell range, several
// drawing objects or one (replaced by its chart object when it is or lies in an embedded chart).

#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/core/host/charts.h"
#include "addin/core/host/range.h"
#include "addin/core/host/shapes.h"
#include "addin/core/host/sheet.h"

namespace kiravel::picsave {

enum class TargetKind { ChartSheet, Range, Objects, Object };

struct PictureTarget {
  TargetKind kind = TargetKind::Range;
  std::shared_ptr<host::Range> range;              // Range
  std::shared_ptr<host::ShapeRange> shapes;        // Objects, Object (the selected shapes)
  std::shared_ptr<host::Chart> chart;              // ChartSheet, and an Object in a chart object
  std::shared_ptr<host::ChartObject> chartObject;  // an Object that is or lies in a chart object
  std::shared_ptr<host::Sheet> sheet;              // the sheet the target is on

  bool IsRange() const { return kind == TargetKind::Range; }
  bool IsChart() const { return kind == TargetKind::ChartSheet || chartObject != nullptr; }
  // "選択されたグラフ", "選択されたセル範囲" or "選択されたオブジェクト".
  std::string Label() const;
};

// The target of the active sheet and selection.
PictureTarget ClassifyTarget(AddinContext& context);

// The target's width and height in points (several objects: of their group).
struct TargetSize {
  double width = 0;
  double height = 0;
};
TargetSize SizeOf(AddinContext& context, const PictureTarget& target);

// The default destination without extension: the workbook's folder and base name, "_", and the
// target's name (cleaned of \ / : * ? , ; " < > |).
std::string DefaultBaseName(AddinContext& context, const PictureTarget& target);

// Puts the target's picture on the clipboard with Excel's CopyPicture: a range after setting the
// gridline option its appearance renders; a copy format other than xlPicture copies a bitmap with
// screen updating on for the copy.
void CopyTargetPicture(AddinContext& context, const PictureTarget& target, int32_t copyMode,
                       int32_t copyFormat, bool gridlines);

}  // namespace kiravel::picsave
