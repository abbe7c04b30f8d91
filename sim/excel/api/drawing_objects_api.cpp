// A sheet's drawing objects as collections: Shapes of a worksheet or chart sheet, and the
// legacy DrawingObjects (every shape but comments), GroupObjects and Comments.

#include "sim/excel/api/shapes_api.h"
#include "sim/excel/api/sheet_api.h"

namespace sim::excel {

namespace host = kiravel::host;

namespace {

// A drawing object as DrawingObjects(name) answers it: named after its drawing-object class.
class DrawingObjectApi : public host::Object {
 public:
  explicit DrawingObjectApi(std::string typeName) : typeName_(std::move(typeName)) {}
  std::string TypeName() const override { return typeName_; }

 private:
  std::string typeName_;
};

// The sheet's own shapes of some kinds, counted (and listed) on each call.
template <typename Keep>
std::vector<ShapeCollection::Ptr> ShapesWhere(const SheetModel& sheet, Keep keep) {
  std::vector<ShapeCollection::Ptr> found;
  for (const auto& shape : sheet.shapes.Items()) {
    if (keep(*shape)) found.push_back(shape);
  }
  return found;
}

bool IsDrawingObject(const ShapeRecord& shape) { return shape.kind != ShapeKind::Comment; }

class DrawingObjectsApi : public host::DrawingObjects {
 public:
  explicit DrawingObjectsApi(std::weak_ptr<SheetModel> sheet) : sheet_(std::move(sheet)) {}
  int32_t Count() const override {
    return static_cast<int32_t>(ShapesWhere(*LockOrThrow(sheet_), IsDrawingObject).size());
  }
  void Delete() override {
    auto sheet = LockOrThrow(sheet_);
    std::vector<const ShapeRecord*> gone;
    for (const auto& shape : ShapesWhere(*sheet, IsDrawingObject)) gone.push_back(shape.get());
    DeleteShapes(*sheet, gone);
  }
  void SetPlacement(int32_t placement) override {
    using namespace kiravel::xl;
    if (placement != xlMoveAndSize && placement != xlMove && placement != xlFreeFloating) {
      ThrowPropertySetFailed("Placement", "DrawingObjects");
    }
    for (const auto& shape : ShapesWhere(*LockOrThrow(sheet_), IsDrawingObject))
      shape->placement = placement;
  }

 private:
  std::weak_ptr<SheetModel> sheet_;
};

class GroupObjectsApi : public host::GroupObjects {
 public:
  GroupObjectsApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet)
      : model_(&model), sheet_(std::move(sheet)) {}
  int32_t Count() const override { return static_cast<int32_t>(Groups().size()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    const auto groups = Groups();
    if (index < 1 || index > static_cast<int32_t>(groups.size()))
      ThrowMethodFailed("GroupObjects", "_Worksheet");
    return MakeShape(*model_, sheet_, groups[static_cast<size_t>(index - 1)]);
  }

 private:
  std::vector<ShapeCollection::Ptr> Groups() const {
    return ShapesWhere(*LockOrThrow(sheet_),
                       [](const ShapeRecord& shape) { return shape.kind == ShapeKind::Group; });
  }
  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
};

class CommentsApi : public host::Comments {
 public:
  explicit CommentsApi(std::weak_ptr<SheetModel> sheet) : sheet_(std::move(sheet)) {}
  int32_t Count() const override {
    return static_cast<int32_t>(ShapesWhere(*LockOrThrow(sheet_), [](const ShapeRecord& shape) {
                                  return shape.kind == ShapeKind::Comment;
                                }).size());
  }

 private:
  std::weak_ptr<SheetModel> sheet_;
};

}  // namespace

std::shared_ptr<host::Shapes> WorksheetApi::Shapes() const { return MakeShapes(ExcelOf(), Ref()); }

std::shared_ptr<host::Object> WorksheetApi::DrawingObjects(const std::string& name) const {
  const auto shape = Model()->shapes.Find(name);
  if (!shape || !IsDrawingObject(*shape)) ThrowMethodFailed("DrawingObjects", "_Worksheet");
  return std::make_shared<DrawingObjectApi>(ShapeSelectionTypeName(*shape));
}

std::shared_ptr<host::DrawingObjects> WorksheetApi::DrawingObjects() const {
  Model();
  return std::make_shared<DrawingObjectsApi>(Ref());
}

std::shared_ptr<host::GroupObjects> WorksheetApi::GroupObjects() const {
  Model();
  return std::make_shared<GroupObjectsApi>(ExcelOf(), Ref());
}

std::shared_ptr<host::Comments> WorksheetApi::Comments() const {
  Model();
  return std::make_shared<CommentsApi>(Ref());
}

std::shared_ptr<host::Shapes> ChartSheetApi::Shapes() const { return MakeShapes(ExcelOf(), Ref()); }

std::shared_ptr<host::DrawingObjects> ChartSheetApi::DrawingObjects() const {
  Model();
  return std::make_shared<DrawingObjectsApi>(Ref());
}

}  // namespace sim::excel
