// Worksheet.Shapes, its shapes and the cells under them, and Worksheet.DrawingObjects.

#include "addin/core/host/shapes.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/api/sheet_api.h"

namespace sim::excel {

namespace host = kiravel::host;

namespace {

// The line whose span holds the point: the last line starting at or before it, so that a
// point on a boundary belongs to the line after it, and hidden lines (which start where the
// next one does) are passed over. With `endEdge` a point on a boundary belongs to the line it
// closes, as the far corner of a shape does.
template <typename Start>
int LineAt(double point, int limit, bool endEdge, Start start) {
  int low = 1;
  int high = limit;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    const double at = start(middle);
    if (endEdge ? at < point : at <= point) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

class ShapeApi : public host::Shape {
 public:
  ShapeApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet, std::string name)
      : model_(&model), sheet_(std::move(sheet)), name_(std::move(name)) {}

  std::string Name() const override { return Record().name; }
  double Left() const override { return Record().left; }
  double Top() const override { return Record().top; }
  double Width() const override { return Record().width; }
  double Height() const override { return Record().height; }
  std::shared_ptr<host::Range> TopLeftCell() const override {
    const ShapeRecord& shape = Record();
    return CellAt(shape.left, shape.top, false);
  }
  std::shared_ptr<host::Range> BottomRightCell() const override {
    const ShapeRecord& shape = Record();
    return CellAt(shape.left + shape.width, shape.top + shape.height, true);
  }

 private:
  const ShapeRecord& Record() const {
    const ShapeRecord* shape = LockOrThrow(sheet_)->FindShape(name_);
    if (!shape) ThrowObjectGone();
    return *shape;
  }
  std::shared_ptr<host::Range> CellAt(double x, double y, bool endEdge) const {
    auto sheet = LockOrThrow(sheet_);
    const SheetLayout& layout = sheet->layout;
    const int column = LineAt(x, kMaxColumns, endEdge, [&](int c) { return layout.ColumnLeft(c); });
    const int row = LineAt(y, kMaxRows, endEdge, [&](int r) { return layout.RowTop(r); });
    return MakeRange(*model_, *sheet, {Area::Cell(row, column)});
  }

  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
  std::string name_;
};

class ShapesApi : public host::Shapes {
 public:
  ShapesApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet) : model_(&model), sheet_(std::move(sheet)) {}

  int32_t Count() const override { return static_cast<int32_t>(LockOrThrow(sheet_)->shapes.size()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    auto sheet = LockOrThrow(sheet_);
    if (index < 1 || index > static_cast<int32_t>(sheet->shapes.size())) ThrowNotFound();
    return std::make_shared<ShapeApi>(*model_, sheet_, sheet->shapes[index - 1].name);
  }
  std::shared_ptr<host::Shape> Item(const std::string& name) const override {
    for (const ShapeRecord& shape : LockOrThrow(sheet_)->shapes) {
      if (SameName(shape.name, name)) return std::make_shared<ShapeApi>(*model_, sheet_, shape.name);
    }
    ThrowNotFound();
  }

 private:
  [[noreturn]] static void ThrowNotFound() {
    throw kiravel::HostError(-2147024809, "指定した名前のアイテムが見つかりませんでした。");
  }
  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
};

// A drawing object as DrawingObjects answers it: named after its drawing-object class.
class DrawingObjectApi : public host::Object {
 public:
  explicit DrawingObjectApi(std::string typeName) : typeName_(std::move(typeName)) {}
  std::string TypeName() const override { return typeName_; }

 private:
  std::string typeName_;
};

}  // namespace

std::shared_ptr<host::Shapes> WorksheetApi::Shapes() const { return std::make_shared<ShapesApi>(ExcelOf(), Ref()); }

std::shared_ptr<host::Object> WorksheetApi::DrawingObjects(const std::string& name) const {
  for (const ShapeRecord& shape : Model()->shapes) {
    if (SameName(shape.name, name)) return std::make_shared<DrawingObjectApi>(ShapeSelectionTypeName(shape.kind));
  }
  ThrowMethodFailed("DrawingObjects", "_Worksheet");
}

}  // namespace sim::excel
