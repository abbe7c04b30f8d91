// One drawing object (Shape) and a group's members (GroupItems).

#include <algorithm>

#include "sim/excel/api/font_api.h"
#include "sim/excel/api/picture_clipboard.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/api/shapes_api.h"
#include "sim/excel/api/workbook_changes.h"
#include "sim/excel/model/shape_geometry.h"
#include "sim/excel/picture/object_pictures.h"

namespace sim::excel {

namespace {

// A shape takes a new size from its top-left corner; a freeform's nodes and a group's members
// scale with it.
void ScaleShapeTo(ShapeRecord& shape, double width, double height) {
  const double sx = shape.width > 0 ? width / shape.width : 1;
  const double sy = shape.height > 0 ? height / shape.height : 1;
  for (ShapeNode& node : shape.nodes) {
    node.x = shape.left + (node.x - shape.left) * sx;
    node.y = shape.top + (node.y - shape.top) * sy;
  }
  for (const auto& member : shape.members) {
    member->left = shape.left + (member->left - shape.left) * sx;
    member->top = shape.top + (member->top - shape.top) * sy;
    ScaleShapeTo(*member, member->width * sx, member->height * sy);
  }
  shape.width = width;
  shape.height = height;
}

}  // namespace

namespace host = kiravel::host;
using namespace kiravel::xl;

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

[[noreturn]] void ThrowNotAGroup() {
  ThrowShapeArgument("このメンバーはグループに対してのみ使用できます。");
}

class GroupShapesApi : public host::GroupShapes {
 public:
  GroupShapesApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet, ShapeRef group)
      : model_(&model), sheet_(std::move(sheet)), group_(std::move(group)) {}
  int32_t Count() const override { return static_cast<int32_t>(LockShape(group_)->members.size()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    const auto group = LockShape(group_);
    if (index < 1 || index > static_cast<int32_t>(group->members.size())) {
      ThrowShapeArgument("指定されたインデックスは範囲外です。");
    }
    return MakeShape(*model_, sheet_, group->members[static_cast<size_t>(index - 1)]);
  }

 private:
  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
  ShapeRef group_;
};

class ShapeApi : public host::Shape {
 public:
  ShapeApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet, ShapeRef shape)
      : model_(&model), sheet_(std::move(sheet)), shape_(std::move(shape)) {}

  std::string Name() const override { return Record()->name; }
  double Left() const override { return Record()->left; }
  double Top() const override { return Record()->top; }
  double Width() const override { return Record()->width; }
  double Height() const override { return Record()->height; }
  std::shared_ptr<host::Range> TopLeftCell() const override {
    const auto shape = Record();
    return CellAt(*shape, shape->left, shape->top, false);
  }
  std::shared_ptr<host::Range> BottomRightCell() const override {
    const auto shape = Record();
    return CellAt(*shape, shape->left + shape->width, shape->top + shape->height, true);
  }

  int32_t Type() const override { return ShapeTypeOf(Record()->kind); }
  void SetLeft(double left) override {
    const auto shape = Record();
    const double room = std::max(0.0, SheetExtentX(*Sheet()) - shape->width);
    MoveShape(*shape, std::clamp(left, 0.0, room) - shape->left, 0);
    MarkChanged(*Sheet());
  }
  void SetTop(double top) override {
    const auto shape = Record();
    const double room = std::max(0.0, SheetExtentY(*Sheet()) - shape->height);
    MoveShape(*shape, 0, std::clamp(top, 0.0, room) - shape->top);
    MarkChanged(*Sheet());
  }
  bool Visible() const override { return Record()->visible; }
  void SetVisible(bool visible) override {
    const auto shape = Record();
    shape->visible = visible;
    if (!visible) {
      auto sheet = Sheet();
      std::erase(sheet->selection.shapes, shape->name);
    }
  }
  int32_t Placement() const override { return Record()->placement; }
  void SetPlacement(int32_t placement) override {
    if (placement != xlMoveAndSize && placement != xlMove && placement != xlFreeFloating) {
      ThrowPropertySetFailed("Placement", "Shape");
    }
    Record()->placement = placement;
  }
  int32_t ZOrderPosition() const override {
    RequireFrontLevel("ZOrderPosition");
    return Sheet()->shapes.IndexOf(*Record());
  }
  void ZOrder(int32_t command) override {
    if (command < msoBringToFront || command > msoSendBackward)
      ThrowShapeArgument("指定された値は範囲外です。");
    RequireFrontLevel("ZOrder");
    Sheet()->shapes.Reorder(*Record(), command);
    MarkChanged(*Sheet());
  }
  std::shared_ptr<host::LineFormat> Line() const override {
    return MakeLineFormat(sheet_, Checked());
  }
  std::shared_ptr<host::FillFormat> Fill() const override {
    return MakeFillFormat(sheet_, Checked());
  }
  std::shared_ptr<host::ShapeNodes> Nodes() const override { return MakeShapeNodes(Checked()); }
  std::shared_ptr<host::GroupShapes> GroupItems() const override {
    if (Record()->kind != ShapeKind::Group) ThrowNotAGroup();
    return std::make_shared<GroupShapesApi>(*model_, sheet_, shape_);
  }
  void Select(bool replace) override {
    const auto shape = Record();
    RequireFrontLevel("Select");
    SelectShapes(*model_, *Sheet(), {shape.get()}, replace);
  }
  void Delete() override {
    const auto shape = Record();
    RequireFrontLevel("Delete");
    DeleteShapes(*Sheet(), {shape.get()});
  }
  std::shared_ptr<host::ShapeRange> Ungroup() override {
    const auto shape = Record();
    if (shape->kind != ShapeKind::Group) ThrowNotAGroup();
    RequireFrontLevel("Ungroup");
    auto sheet = Sheet();
    std::vector<ShapeRef> members;
    for (const auto& member : sheet->shapes.Ungroup(*shape)) members.push_back(member);
    PruneShapeSelection(*sheet);
    MarkChanged(*sheet);
    return MakeShapeRange(*model_, sheet_, std::move(members));
  }

  // --- Pictures and text (picture export) ---
  void CopyPicture(int32_t appearance, int32_t format) override {
    auto sheet = Sheet();
    const auto shape = Record();
    CopyPictureToClipboard(*model_, ShapesScene(*sheet, {shape.get()}), appearance, format, "Shape",
                           PictureSource(*sheet, shape->name));
  }
  void SetWidth(double width) override {
    if (width < 0) ThrowShapeArgument("指定された値は範囲外です。");
    const auto shape = Record();
    ScaleShapeTo(*shape, width, shape->height);
  }
  void SetHeight(double height) override {
    if (height < 0) ThrowShapeArgument("指定された値は範囲外です。");
    const auto shape = Record();
    ScaleShapeTo(*shape, shape->width, height);
  }
  std::string Text() const override { return TextHolder()->text.text; }
  void SetText(const std::string& text) override { TextHolder()->text.text = text; }
  std::shared_ptr<host::Font> Font() const override { return MakeShapeFont(sheet_, TextHolder()); }
  void SetTextAlignment(int32_t horizontal, int32_t vertical) override {
    const auto shape = TextHolder();
    shape->text.horizontal = horizontal;
    shape->text.vertical = vertical;
  }

 private:
  std::shared_ptr<ShapeRecord> TextHolder() const {
    const auto shape = Record();
    if (shape->kind != ShapeKind::TextBox && shape->kind != ShapeKind::Comment &&
        shape->kind != ShapeKind::Rectangle && shape->kind != ShapeKind::Oval) {
      ThrowShapeArgument("この図形には文字列を設定できません。");
    }
    return shape;
  }
  std::shared_ptr<SheetModel> Sheet() const { return LockOrThrow(sheet_); }
  std::shared_ptr<ShapeRecord> Record() const {
    Sheet();
    return LockShape(shape_);
  }
  const ShapeRef& Checked() const {
    Record();
    return shape_;
  }
  // A member of a group has no place among the sheet's shapes in the simulation, which orders,
  // selects and deletes whole groups only.
  void RequireFrontLevel(const std::string& member) const {
    if (!Sheet()->shapes.Holds(*Record()))
      ThrowUnimplemented(member + " of a shape inside a group");
  }
  std::shared_ptr<host::Range> CellAt(const ShapeRecord& shape, double x, double y,
                                      bool endEdge) const {
    auto sheet = Sheet();
    // A hidden comment has no place on the sheet, so no cells under it; a shown one is a box
    // over the cells like any other shape.
    const bool placed = shape.kind != ShapeKind::Comment || shape.visible;
    if (!HasCells(sheet->Kind()) || !placed) ThrowApplicationDefined();
    const SheetLayout& layout = sheet->layout;
    const int column = LineAt(x, kMaxColumns, endEdge, [&](int c) { return layout.ColumnLeft(c); });
    const int row = LineAt(y, kMaxRows, endEdge, [&](int r) { return layout.RowTop(r); });
    return MakeRange(*model_, *sheet, {Area::Cell(row, column)});
  }

  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
  ShapeRef shape_;
};

}  // namespace

std::shared_ptr<host::Shape> MakeShape(ExcelModel& model, std::weak_ptr<SheetModel> sheet,
                                       ShapeRef shape) {
  return std::make_shared<ShapeApi>(model, std::move(sheet), std::move(shape));
}

}  // namespace sim::excel
