// What Selection answers: the selected cells as a Range, or an object standing for the selected
// drawing objects or chart area, named as Excel 2003 names their classes.

#include "addin/core/host/object.h"
#include "sim/excel/api/api_objects.h"

namespace sim::excel {

namespace {

class SelectedObject : public kiravel::host::Object {
 public:
  explicit SelectedObject(std::string typeName) : typeName_(std::move(typeName)) {}
  std::string TypeName() const override { return typeName_; }

 private:
  std::string typeName_;
};

std::string DrawingSelectionTypeName(const SheetModel& sheet) {
  const auto& names = sheet.selection.shapes;
  if (names.size() > 1) return "DrawingObjects";
  const ShapeRecord* shape = sheet.FindShape(names.front());
  return shape ? ShapeSelectionTypeName(shape->kind) : "DrawingObjects";
}

}  // namespace

std::shared_ptr<kiravel::host::Object> MakeSelection(ExcelModel& model, const SheetModel& sheet) {
  switch (sheet.Kind()) {
    case SheetKind::Chart: return std::make_shared<SelectedObject>("ChartArea");
    case SheetKind::Dialog: return std::make_shared<SelectedObject>("DialogFrame");
    case SheetKind::Worksheet:
    case SheetKind::Macro: break;
  }
  if (sheet.selection.ShapesSelected()) return std::make_shared<SelectedObject>(DrawingSelectionTypeName(sheet));
  return MakeRange(model, sheet, sheet.selection.cells);
}

}  // namespace sim::excel
