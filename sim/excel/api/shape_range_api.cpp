// Shapes.Range(names): several shapes of one sheet, selected, deleted, grouped or ungrouped
// together.

#include "sim/excel/api/picture_clipboard.h"
#include "sim/excel/api/shapes_api.h"
#include "sim/excel/api/workbook_changes.h"
#include "sim/excel/picture/object_pictures.h"

namespace sim::excel {

namespace host = kiravel::host;

namespace {

class ShapeRangeApi : public host::ShapeRange {
 public:
  ShapeRangeApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet, std::vector<ShapeRef> shapes)
      : model_(&model), sheet_(std::move(sheet)), shapes_(std::move(shapes)) {}

  int32_t Count() const override { return static_cast<int32_t>(shapes_.size()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    if (index < 1 || index > Count()) ThrowShapeArgument("指定されたインデックスは範囲外です。");
    return MakeShape(*model_, sheet_, shapes_[static_cast<size_t>(index - 1)]);
  }
  std::string Name() const override { return Single()->name; }
  int32_t Type() const override { return ShapeTypeOf(Single()->kind); }
  void Select(bool replace) override {
    SelectShapes(*model_, *Sheet(), FrontLevel("Select"), replace);
  }
  void Delete() override { DeleteShapes(*Sheet(), FrontLevel("Delete")); }
  std::shared_ptr<host::Shape> Group() override {
    const auto records = FrontLevel("Group");
    if (records.size() < 2) ThrowClassMethodFailed("Group", "ShapeRange");
    auto sheet = Sheet();
    std::vector<ShapeCollection::Ptr> held;
    for (const ShapeRef& shape : shapes_) held.push_back(LockShape(shape));
    const auto group = sheet->shapes.Group(held, sheet->shapes.NextName(ShapeKind::Group));
    PruneShapeSelection(*sheet);
    MarkChanged(*sheet);
    return MakeShape(*model_, sheet_, group);
  }
  std::shared_ptr<host::ShapeRange> Ungroup() override {
    const auto records = FrontLevel("Ungroup");
    for (const ShapeRecord* record : records) {
      if (record->kind != ShapeKind::Group)
        ThrowShapeArgument("このメンバーはグループに対してのみ使用できます。");
    }
    auto sheet = Sheet();
    std::vector<ShapeRef> members;
    for (const ShapeRef& shape : shapes_) {
      for (const auto& member : sheet->shapes.Ungroup(*LockShape(shape))) members.push_back(member);
    }
    PruneShapeSelection(*sheet);
    MarkChanged(*sheet);
    return MakeShapeRange(*model_, sheet_, std::move(members));
  }

  void CopyPicture(int32_t appearance, int32_t format) override {
    auto sheet = Sheet();
    std::vector<const ShapeRecord*> records;
    std::string names;
    for (const ShapeRef& shape : shapes_) {
      records.push_back(LockShape(shape).get());
      names += (names.empty() ? "" : ",") + records.back()->name;
    }
    CopyPictureToClipboard(*model_, ShapesScene(*sheet, records), appearance, format, "ShapeRange",
                           PictureSource(*sheet, names));
  }
  void Copy() override {
    Sheet();
    std::vector<std::shared_ptr<ShapeRecord>> copies;
    for (const ShapeRef& shape : shapes_) copies.push_back(DeepCopy(*LockShape(shape)));
    model_->EndCopyMode();
    model_->pictures.copiedShapes = std::move(copies);
  }

 private:
  static std::shared_ptr<ShapeRecord> DeepCopy(const ShapeRecord& shape) {
    auto copy = std::make_shared<ShapeRecord>(shape);
    for (auto& member : copy->members) member = DeepCopy(*member);
    return copy;
  }
  std::shared_ptr<SheetModel> Sheet() const { return LockOrThrow(sheet_); }
  std::shared_ptr<ShapeRecord> Single() const {
    Sheet();
    if (shapes_.size() != 1)
      ThrowShapeArgument("このメンバーは単一の図形に対してのみ使用できます。");
    return LockShape(shapes_.front());
  }
  // The records, each a shape of the sheet's own level (the simulation does not act on the
  // members of a group one by one).
  std::vector<const ShapeRecord*> FrontLevel(const std::string& member) const {
    auto sheet = Sheet();
    std::vector<const ShapeRecord*> records;
    for (const ShapeRef& shape : shapes_) {
      const auto record = LockShape(shape);
      if (!sheet->shapes.Holds(*record)) ThrowUnimplemented(member + " of a shape inside a group");
      records.push_back(record.get());
    }
    return records;
  }

  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
  std::vector<ShapeRef> shapes_;
};

}  // namespace

std::shared_ptr<host::ShapeRange> MakeShapeRange(ExcelModel& model, std::weak_ptr<SheetModel> sheet,
                                                 std::vector<ShapeRef> shapes) {
  return std::make_shared<ShapeRangeApi>(model, std::move(sheet), std::move(shapes));
}

}  // namespace sim::excel
