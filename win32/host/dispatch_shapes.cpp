// Drawing objects over IDispatch: shapes and their formats, nodes, freeform builders, shape
// ranges, group items, the sheet's drawing-object collections and a drawing selection.

#include "addin/core/host_error.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

class ColorAdapter final : public host::ColorFormat, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Rgb() const override { return ToInt(Target().Get(L"RGB").get()); }
  void SetRgb(int32_t rgb) override { Target().Put(L"RGB", V::From(rgb)); }
  int32_t SchemeColor() const override { return ToInt(Target().Get(L"SchemeColor").get()); }
  void SetSchemeColor(int32_t color) override { Target().Put(L"SchemeColor", V::From(color)); }
};

std::shared_ptr<host::ColorFormat> MakeColor(const Dispatch& color) {
  return AdapterOrNull<ColorAdapter>(color);
}

class LineAdapter final : public host::LineFormat, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  bool Visible() const override { return ToBool(Target().Get(L"Visible").get()); }
  void SetVisible(bool visible) override { Target().Put(L"Visible", V::From(visible)); }
  int32_t Style() const override { return ToInt(Target().Get(L"Style").get()); }
  void SetStyle(int32_t style) override { Target().Put(L"Style", V::From(style)); }
  int32_t DashStyle() const override { return ToInt(Target().Get(L"DashStyle").get()); }
  void SetDashStyle(int32_t style) override { Target().Put(L"DashStyle", V::From(style)); }
  double Weight() const override { return ToDouble(Target().Get(L"Weight").get()); }
  void SetWeight(double weight) override { Target().Put(L"Weight", V::From(weight)); }
  std::shared_ptr<host::ColorFormat> ForeColor() const override {
    return MakeColor(Target().GetObject(L"ForeColor"));
  }
};

class FillAdapter final : public host::FillFormat, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  bool Visible() const override { return ToBool(Target().Get(L"Visible").get()); }
  void SetVisible(bool visible) override { Target().Put(L"Visible", V::From(visible)); }
  std::shared_ptr<host::ColorFormat> ForeColor() const override {
    return MakeColor(Target().GetObject(L"ForeColor"));
  }
};

class NodeAdapter final : public host::ShapeNode, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  // Points answers a 1 x 2 array of single-precision numbers.
  host::NodePoint Points() const override {
    const ComVariant points = Target().Get(L"Points");
    const VARIANT& value = points.get();
    if (!(value.vt & VT_ARRAY) || !value.parray) RaiseError(kErrTypeMismatch);
    LONG low1 = 0, low2 = 0;
    ::SafeArrayGetLBound(value.parray, 1, &low1);
    ::SafeArrayGetLBound(value.parray, 2, &low2);
    host::NodePoint point;
    for (LONG i = 0; i < 2; ++i) {
      LONG at[2] = {low1, low2 + i};
      ComVariant cell;
      if ((value.vt & VT_TYPEMASK) == VT_VARIANT) {
        ::SafeArrayGetElement(value.parray, at, &cell.get());
      } else {
        float number = 0;
        ::SafeArrayGetElement(value.parray, at, &number);
        cell = V::From(static_cast<double>(number));
      }
      (i == 0 ? point.x : point.y) = ToDouble(cell.get());
    }
    return point;
  }
  int32_t SegmentType() const override { return ToInt(Target().Get(L"SegmentType").get()); }
  int32_t EditingType() const override { return ToInt(Target().Get(L"EditingType").get()); }
};

class NodesAdapter final : public host::ShapeNodes, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::ShapeNode> Item(int32_t index) const override {
    return std::make_shared<NodeAdapter>(Target().GetObject(L"Item", {V::From(index)}));
  }
  void Delete(int32_t index) override { Target().Call(L"Delete", {V::From(index)}); }
};

class GroupItemsAdapter final : public host::GroupShapes, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    return MakeShape(Target().GetObject(L"Item", {V::From(index)}));
  }
};

std::shared_ptr<host::ShapeRange> MakeShapeRange(const Dispatch& range);

class ShapeAdapter final : public host::Shape, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  double Left() const override { return ToDouble(Target().Get(L"Left").get()); }
  double Top() const override { return ToDouble(Target().Get(L"Top").get()); }
  double Width() const override { return ToDouble(Target().Get(L"Width").get()); }
  double Height() const override { return ToDouble(Target().Get(L"Height").get()); }
  std::shared_ptr<host::Range> TopLeftCell() const override {
    return MakeRange(Target().GetObject(L"TopLeftCell"));
  }
  std::shared_ptr<host::Range> BottomRightCell() const override {
    return MakeRange(Target().GetObject(L"BottomRightCell"));
  }
  int32_t Type() const override { return ToInt(Target().Get(L"Type").get()); }
  void SetLeft(double left) override { Target().Put(L"Left", V::From(left)); }
  void SetTop(double top) override { Target().Put(L"Top", V::From(top)); }
  bool Visible() const override { return ToBool(Target().Get(L"Visible").get()); }
  void SetVisible(bool visible) override { Target().Put(L"Visible", V::From(visible)); }
  int32_t Placement() const override { return ToInt(Target().Get(L"Placement").get()); }
  void SetPlacement(int32_t placement) override { Target().Put(L"Placement", V::From(placement)); }
  int32_t ZOrderPosition() const override { return ToInt(Target().Get(L"ZOrderPosition").get()); }
  void ZOrder(int32_t command) override { Target().Call(L"ZOrder", {V::From(command)}); }
  std::shared_ptr<host::LineFormat> Line() const override {
    return std::make_shared<LineAdapter>(Target().GetObject(L"Line"));
  }
  std::shared_ptr<host::FillFormat> Fill() const override {
    return std::make_shared<FillAdapter>(Target().GetObject(L"Fill"));
  }
  std::shared_ptr<host::ShapeNodes> Nodes() const override {
    return std::make_shared<NodesAdapter>(Target().GetObject(L"Nodes"));
  }
  std::shared_ptr<host::GroupShapes> GroupItems() const override {
    return std::make_shared<GroupItemsAdapter>(Target().GetObject(L"GroupItems"));
  }
  void Select(bool replace) override { Target().Call(L"Select", {V::From(replace)}); }
  void Delete() override { Target().Call(L"Delete"); }
  std::shared_ptr<host::ShapeRange> Ungroup() override {
    return MakeShapeRange(Target().GetObject(L"Ungroup"));
  }
  void CopyPicture(int32_t appearance, int32_t format) override {
    Target().Call(L"CopyPicture", {V::From(appearance), V::From(format)});
  }
  void SetWidth(double width) override { Target().Put(L"Width", V::From(width)); }
  void SetHeight(double height) override { Target().Put(L"Height", V::From(height)); }
  // TextFrame.Characters: the text and its font; TextFrame's alignments.
  std::string Text() const override { return ToText(Characters().Get(L"Text").get()); }
  void SetText(const std::string& text) override { Characters().Put(L"Text", V::From(text)); }
  std::shared_ptr<host::Font> Font() const override {
    return MakeFont(Characters().GetObject(L"Font"));
  }
  void SetTextAlignment(int32_t horizontal, int32_t vertical) override {
    const Dispatch frame = Target().GetObject(L"TextFrame");
    frame.Put(L"HorizontalAlignment", V::From(horizontal));
    frame.Put(L"VerticalAlignment", V::From(vertical));
  }

 private:
  Dispatch Characters() const { return Target().GetObject(L"TextFrame").GetObject(L"Characters"); }
};

class ShapeRangeAdapter final : public host::ShapeRange, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    return MakeShape(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  int32_t Type() const override { return ToInt(Target().Get(L"Type").get()); }
  void Select(bool replace) override { Target().Call(L"Select", {V::From(replace)}); }
  void Delete() override { Target().Call(L"Delete"); }
  std::shared_ptr<host::Shape> Group() override { return MakeShape(Target().GetObject(L"Group")); }
  std::shared_ptr<host::ShapeRange> Ungroup() override {
    return MakeShapeRange(Target().GetObject(L"Ungroup"));
  }
  void CopyPicture(int32_t appearance, int32_t format) override {
    Target().Call(L"CopyPicture", {V::From(appearance), V::From(format)});
  }
  void Copy() override { Target().Call(L"Copy"); }
};

std::shared_ptr<host::ShapeRange> MakeShapeRange(const Dispatch& range) {
  return AdapterOrNull<ShapeRangeAdapter>(range);
}

class FreeformAdapter final : public host::FreeformBuilder, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  // AddNodes(SegmentType, EditingType, X1, Y1, X2, Y2, X3, Y3)
  void AddNodes(int32_t segmentType, int32_t editingType, double x1, double y1, double x2,
                double y2, double x3, double y3) override {
    Target().Call(L"AddNodes", {V::From(segmentType), V::From(editingType), V::From(x1),
                                V::From(y1), V::From(x2), V::From(y2), V::From(x3), V::From(y3)});
  }
  std::shared_ptr<host::Shape> ConvertToShape() override {
    return MakeShape(Target().GetObject(L"ConvertToShape"));
  }
};

class ShapesAdapter final : public host::Shapes, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    return MakeShape(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::Shape> Item(const std::string& name) const override {
    return MakeShape(Target().GetObject(L"Item", {V::From(name)}));
  }
  std::shared_ptr<host::Shape> AddLine(double beginX, double beginY, double endX,
                                       double endY) override {
    return MakeShape(Target().GetObject(
        L"AddLine", {V::From(beginX), V::From(beginY), V::From(endX), V::From(endY)}));
  }
  std::shared_ptr<host::Shape> AddShape(int32_t type, double left, double top, double width,
                                        double height) override {
    return MakeShape(Target().GetObject(L"AddShape", {V::From(type), V::From(left), V::From(top),
                                                      V::From(width), V::From(height)}));
  }
  std::shared_ptr<host::Shape> AddTextbox(int32_t orientation, double left, double top,
                                          double width, double height) override {
    return MakeShape(Target().GetObject(L"AddTextbox",
                                        {V::From(orientation), V::From(left), V::From(top),
                                         V::From(width), V::From(height)}));
  }
  std::shared_ptr<host::FreeformBuilder> BuildFreeform(int32_t editingType, double x1,
                                                       double y1) override {
    return std::make_shared<FreeformAdapter>(
        Target().GetObject(L"BuildFreeform", {V::From(editingType), V::From(x1), V::From(y1)}));
  }
  // Range(Array("name", ...))
  std::shared_ptr<host::ShapeRange> Range(const std::vector<std::string>& names) const override {
    SAFEARRAYBOUND bound{static_cast<ULONG>(names.size()), 0};
    ComVariant list;
    list.get().vt = VT_ARRAY | VT_VARIANT;
    list.get().parray = ::SafeArrayCreate(VT_VARIANT, 1, &bound);
    for (LONG i = 0; i < static_cast<LONG>(names.size()); ++i) {
      ComVariant name = V::From(names[static_cast<size_t>(i)]);
      ::SafeArrayPutElement(list.get().parray, &i, &name.get());
    }
    return MakeShapeRange(Target().GetObject(L"Range", {list}));
  }
};

class CountAdapter final : public host::DrawingObjects, public host::Comments,
                           public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  void Delete() override { Target().Call(L"Delete"); }
  void SetPlacement(int32_t placement) override { Target().Put(L"Placement", V::From(placement)); }
};

class GroupObjectsAdapter final : public host::GroupObjects, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  // A group object's ShapeRange(1) is the group as a shape.
  std::shared_ptr<host::Shape> Item(int32_t index) const override {
    return MakeShape(Target()
                         .GetObject(L"Item", {V::From(index)})
                         .GetObject(L"ShapeRange")
                         .GetObject(L"Item", {V::From(1)}));
  }
};

class SelectionAdapter final : public host::DrawingSelection, public DispatchBacked {
 public:
  SelectionAdapter(Dispatch object, std::string name)
      : DispatchBacked(std::move(object)), name_(std::move(name)) {}
  std::string TypeName() const override { return name_; }
  std::shared_ptr<host::ShapeRange> ShapeRange() const override {
    return MakeShapeRange(Target().GetObject(L"ShapeRange"));
  }
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  std::shared_ptr<host::Object> Parent() const override {
    return WrapObject(Target().GetObject(L"Parent"));
  }

 private:
  std::string name_;
};

}  // namespace

std::shared_ptr<host::Shape> MakeShape(const Dispatch& shape) {
  return AdapterOrNull<ShapeAdapter>(shape);
}
std::shared_ptr<host::Shapes> MakeShapes(const Dispatch& shapes) {
  return AdapterOrNull<ShapesAdapter>(shapes);
}
std::shared_ptr<host::DrawingObjects> MakeDrawingObjects(const Dispatch& objects) {
  return AdapterOrNull<CountAdapter>(objects);
}
std::shared_ptr<host::Comments> MakeComments(const Dispatch& comments) {
  return AdapterOrNull<CountAdapter>(comments);
}
std::shared_ptr<host::GroupObjects> MakeGroupObjects(const Dispatch& groups) {
  return AdapterOrNull<GroupObjectsAdapter>(groups);
}
std::shared_ptr<host::Object> MakeDrawingSelection(const Dispatch& selection,
                                                   const std::string& typeName) {
  if (!selection) return nullptr;
  if (typeName == "ShapeRange") return MakeShapeRange(selection);
  return std::make_shared<SelectionAdapter>(selection, typeName);
}

}  // namespace kiravel::win32
