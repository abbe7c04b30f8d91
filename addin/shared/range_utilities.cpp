// The range and shape utilities of mod00Main.

#include <charconv>
#include <cmath>

#include "addin/core/context_guard.h"
#include "addin/core/host_error.h"
#include "addin/shared/mod00_main.h"

namespace kiravel {

namespace {

using RangePtr = std::shared_ptr<host::Range>;

// A number of points as a 32-bit whole number, rounding halves to even as Excel's CLng does.
int32_t WholePoints(double points) { return static_cast<int32_t>(std::nearbyint(points)); }

// The box of a range or shape in whole points: left, top, right, bottom.
struct Box {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(const Box& other) const {
    return other.left >= left && other.top >= top && right >= other.right && bottom >= other.bottom;
  }
};

Box RangeBox(const host::Range& range) {
  Box box;
  box.left = ValueOr([&] { return WholePoints(range.Left()); }, 0);
  box.top = ValueOr([&] { return WholePoints(range.Top()); }, 0);
  box.right = ValueOr([&] { return WholePoints(range.Left() + range.Width()); }, 0);
  box.bottom = ValueOr([&] { return WholePoints(range.Top() + range.Height()); }, 0);
  return box;
}

Box ShapeBox(const host::Shape& shape) {
  Box box;
  box.left = WholePoints(shape.Left());
  box.top = WholePoints(shape.Top());
  box.right = box.left + WholePoints(shape.Width());
  box.bottom = box.top + WholePoints(shape.Height());
  return box;
}

// The cells under the shape: from its top-left cell to its bottom-right cell.
RangePtr CellsUnder(const host::Worksheet& sheet, const host::Shape& shape) {
  return sheet.Range(shape.TopLeftCell()->Address() + ":" + shape.BottomRightCell()->Address());
}

}  // namespace

RangePtr LastCellOf(const host::Range& range) {
  const RangePtr cells = range.Cells();
  return cells->Item(cells->Count());
}

int32_t ExcelMajorVersion(AddinContext& context) {
  const std::string version = ValueOr([&] { return context.App().Version(); }, std::string());
  const std::string major = version.substr(0, version.find('.'));
  int32_t number = 0;
  std::from_chars(major.data(), major.data() + major.size(), number);
  return number;
}

std::string FormatCellAddress(AddinContext& context, const host::Range& range, bool useFirstCellOfMerge) {
  RangePtr firstCell;
  if (useFirstCellOfMerge && IsMergedRange(range, true)) firstCell = range.Cells()->Item(1);
  const host::Range& described = firstCell ? *firstCell : range;
  if (context.App().ReferenceStyle() == xl::xlA1) return described.Address(false, false);
  return described.Address(true, true, xl::xlR1C1);
}

float RangeWidthToLastCell(const host::Range& range) {
  const RangePtr last = LastCellOf(range);
  return static_cast<float>(last->Left() + last->Width() - range.Left());
}

float RangeHeightToLastCell(const host::Range& range) {
  const RangePtr last = LastCellOf(range);
  return static_cast<float>(last->Top() + last->Height() - range.Top());
}

bool IsMergeAreaWithin(AddinContext& context, const host::Range& cell, const RangePtr& range) {
  return ValueOr(
      [&] {
        const RangePtr block = cell.MergeArea();
        if (block->Cells()->Count() == 1) return true;
        auto& app = context.App();
        return app.Intersect({block->Cells()->Item(1), range}) != nullptr &&
               app.Intersect({LastCellOf(*block), range}) != nullptr;
      },
      false);
}

// A single cell is judged by its row alone. When Excel finds no visible cells (it raises), the
// range counts as visible exactly when its first cell is.
RangePtr VisibleCellsOf(AddinContext& context, const RangePtr& range) {
  if (!range) return nullptr;
  return ValueOr(
      [&]() -> RangePtr {
        if (range->Cells()->Count() == 1) {
          const Variant hidden = range->EntireRow()->Hidden();
          return hidden.IsBool() && hidden.AsBool() ? nullptr : range;
        }
        try {
          return range->SpecialCells(xl::xlCellTypeVisible);
        } catch (const HostError&) {
          const RangePtr first = range->Cells()->Item(1);
          const bool shown = !first->EntireColumn()->Hidden().AsBool() && !first->EntireRow()->Hidden().AsBool();
          return shown ? context.App().Intersect({range, range}) : nullptr;
        }
      },
      RangePtr());
}

bool CollectShapesInRange(AddinContext& context, const host::Range& range,
                          std::vector<std::shared_ptr<host::Shape>>& collection, bool startsInsideOnly) {
  collection.clear();
  const Box box = RangeBox(range);
  auto& app = context.App();
  std::shared_ptr<host::Worksheet> sheet;
  std::shared_ptr<host::Shapes> shapes;
  int32_t count = 0;
  IgnoreErrors([&] {
    sheet = range.Worksheet();
    shapes = sheet->Shapes();
    count = shapes->Count();
  });
  const RangePtr target = ValueOr([&] { return range.Cells(); }, RangePtr());
  bool partial = false;
  for (int32_t i = 1; i <= count; ++i) {
    IgnoreErrors([&] {
      const std::shared_ptr<host::Shape> shape = shapes->Item(i);
      sheet->DrawingObjects(shape->Name());  // raises for a shape that is no drawing object
      const RangePtr under = CellsUnder(*sheet, *shape);
      if (!target || !app.Intersect({under, target})) return;
      const Box shapeBox = ShapeBox(*shape);
      if (box.Contains(shapeBox)) {
        collection.push_back(shape);
      } else if (!(startsInsideOnly && shapeBox.left >= box.left && shapeBox.top >= box.top)) {
        partial = true;
      }
    });
    IgnoreErrors([&] { context.windows.desktop.DoEvents(); });
  }
  return partial;
}

}  // namespace kiravel
