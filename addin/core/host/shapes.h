#pragma once
// Drawing objects on a sheet: the Shapes collection and its shapes, ranges of shapes, their line
// and fill, freeform builders and nodes, and what Selection answers while drawing objects are
// selected. Numbers are Office's constants (xl_constants.h: MsoShapeType, MsoLineStyle, ...).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/host/object.h"

namespace kiravel::host {

class Font;
class Range;
class ShapeRange;
class GroupShapes;
class ShapeNodes;
class LineFormat;
class FillFormat;

// Line.ForeColor and Fill.ForeColor. Rgb (Office's RGB, which windows.h takes for a macro) is
// R + 256·G + 65536·B; SchemeColor is the workbook palette's index + 7 (8 black, 9 white,
// 10 red, ...), 64 the automatic line colour and 65 the automatic fill colour.
class ColorFormat {
 public:
  virtual ~ColorFormat() = default;
  virtual int32_t Rgb() const = 0;
  virtual void SetRgb(int32_t rgb) = 0;
  virtual int32_t SchemeColor() const = 0;
  virtual void SetSchemeColor(int32_t schemeColor) = 0;
};

// Shape.Line: whether the outline is drawn, its MsoLineStyle, MsoLineDashStyle, weight in
// points and colour.
class LineFormat {
 public:
  virtual ~LineFormat() = default;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual int32_t Style() const = 0;
  virtual void SetStyle(int32_t style) = 0;
  virtual int32_t DashStyle() const = 0;
  virtual void SetDashStyle(int32_t dashStyle) = 0;
  virtual double Weight() const = 0;
  virtual void SetWeight(double weight) = 0;
  virtual std::shared_ptr<ColorFormat> ForeColor() const = 0;
};

// Shape.Fill: whether the inside is filled, and with which colour.
class FillFormat {
 public:
  virtual ~FillFormat() = default;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual std::shared_ptr<ColorFormat> ForeColor() const = 0;
};

class Shape : public Object {
 public:
  std::string TypeName() const override { return "Shape"; }
  virtual std::string Name() const = 0;
  // Geometry in points from the sheet's top-left corner.
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // The cells under the shape's top-left and bottom-right corners. A comment, and a shape on a
  // chart sheet, has none: reading raises an error.
  virtual std::shared_ptr<Range> TopLeftCell() const = 0;
  virtual std::shared_ptr<Range> BottomRightCell() const = 0;

  // The MsoShapeType: msoAutoShape, msoLine, msoFreeform, msoGroup, msoTextBox, msoComment, ...
  virtual int32_t Type() const = 0;
  // Moving a shape moves what it is made of (a freeform's nodes, a group's members); a shape
  // cannot leave the sheet, so a position beyond an edge is taken as that edge.
  virtual void SetLeft(double left) = 0;
  virtual void SetTop(double top) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // How the shape follows its cells: xlMoveAndSize, xlMove or xlFreeFloating.
  virtual int32_t Placement() const = 0;
  virtual void SetPlacement(int32_t placement) = 0;
  // The 1-based position among the sheet's shapes, back to front; ZOrder moves it by an
  // MsoZOrderCmd (msoBringToFront, msoSendToBack, msoBringForward, msoSendBackward).
  virtual int32_t ZOrderPosition() const = 0;
  virtual void ZOrder(int32_t command) = 0;
  virtual std::shared_ptr<LineFormat> Line() const = 0;
  virtual std::shared_ptr<FillFormat> Fill() const = 0;
  // A freeform's nodes (an empty collection for other shapes).
  virtual std::shared_ptr<ShapeNodes> Nodes() const = 0;
  // A group's members; an error for a shape that is no group.
  virtual std::shared_ptr<GroupShapes> GroupItems() const = 0;
  // Selects the shape (the selection becomes drawing objects); without replace it is added to
  // the shapes selected. A hidden shape cannot be selected.
  virtual void Select(bool replace = true) = 0;
  virtual void Delete() = 0;
  // Dissolves a group: its members take its place in the stacking order. An error for a shape
  // that is no group.
  virtual std::shared_ptr<ShapeRange> Ungroup() = 0;

  // --- Pictures and text (picture export) -----------------------------------------------------
  // The shape as a picture on the clipboard (appearance xlScreen or xlPrinter, format xlPicture
  // or xlBitmap).
  virtual void CopyPicture(int32_t appearance, int32_t format) = 0;
  virtual void SetWidth(double width) = 0;
  virtual void SetHeight(double height) = 0;
  // A text box's text (TextFrame.Characters.Text), its font and its alignment (XlHAlign,
  // XlVAlign); shapes that hold no text raise an error.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::shared_ptr<host::Font> Font() const = 0;
  virtual void SetTextAlignment(int32_t horizontal, int32_t vertical) = 0;
};

// A freeform's points. A straight segment ends in one node; a curved one (a cubic Bézier) in
// three: two control points and its end point.
struct NodePoint {
  double x = 0;
  double y = 0;
};

class ShapeNode {
 public:
  virtual ~ShapeNode() = default;
  // The node's coordinates in points from the sheet's top-left corner (Points(1, 1), (1, 2)).
  virtual NodePoint Points() const = 0;
  virtual int32_t SegmentType() const = 0;  // msoSegmentLine or msoSegmentCurve
  virtual int32_t EditingType() const = 0;  // msoEditingAuto or msoEditingCorner
};

class ShapeNodes {
 public:
  virtual ~ShapeNodes() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<ShapeNode> Item(int32_t index) const = 0;  // 1-based
  virtual void Delete(int32_t index) = 0;
};

// Shapes.BuildFreeform: a path begun at one point, extended node by node, made into a freeform.
class FreeformBuilder {
 public:
  virtual ~FreeformBuilder() = default;
  // msoSegmentLine: a straight segment to (x1, y1). msoSegmentCurve with msoEditingCorner: a
  // curve with control points (x1, y1), (x2, y2) ending at (x3, y3).
  virtual void AddNodes(int32_t segmentType, int32_t editingType, double x1, double y1,
                        double x2 = 0, double y2 = 0, double x3 = 0, double y3 = 0) = 0;
  // The freeform, in front of every other shape of the sheet.
  virtual std::shared_ptr<Shape> ConvertToShape() = 0;
};

// Shapes.Range(names): some shapes of one sheet, in the order named.
class ShapeRange : public Object {
 public:
  std::string TypeName() const override { return "ShapeRange"; }
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Shape> Item(int32_t index) const = 0;  // 1-based
  // Of a range of one shape; an error for several.
  virtual std::string Name() const = 0;
  virtual int32_t Type() const = 0;
  virtual void Select(bool replace = true) = 0;
  virtual void Delete() = 0;
  // Groups two or more shapes into one group in front of the others' place; answers the group.
  virtual std::shared_ptr<Shape> Group() = 0;
  // Dissolves the groups of the range (an error when one is no group); answers their members.
  virtual std::shared_ptr<ShapeRange> Ungroup() = 0;
  // The shapes together as a picture on the clipboard.
  virtual void CopyPicture(int32_t appearance, int32_t format) = 0;
  // Copies the shapes to the clipboard (Worksheet.Paste puts copies on the active sheet).
  virtual void Copy() = 0;
};

// Shape.GroupItems: a group's members, back to front.
class GroupShapes {
 public:
  virtual ~GroupShapes() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Shape> Item(int32_t index) const = 0;  // 1-based
};

// A sheet's shapes, back to front. Comments are among them (msoComment).
class Shapes {
 public:
  virtual ~Shapes() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Shape> Item(int32_t index) const = 0;  // 1-based
  // The shape of that name; an error when there is none.
  virtual std::shared_ptr<Shape> Item(const std::string& name) const = 0;

  // New shapes go in front of the others and take the sheet's next default name ("Line 5",
  // "Rectangle 6", "Text Box 7", "Freeform 8", ...; one counter per sheet).
  virtual std::shared_ptr<Shape> AddLine(double beginX, double beginY, double endX,
                                         double endY) = 0;
  // msoShapeRectangle or msoShapeOval.
  virtual std::shared_ptr<Shape> AddShape(int32_t type, double left, double top, double width,
                                          double height) = 0;
  virtual std::shared_ptr<Shape> AddTextbox(int32_t orientation, double left, double top,
                                            double width, double height) = 0;
  virtual std::shared_ptr<FreeformBuilder> BuildFreeform(int32_t editingType, double x1,
                                                         double y1) = 0;
  // The shapes of those names, in that order; an error when a name is missing.
  virtual std::shared_ptr<ShapeRange> Range(const std::vector<std::string>& names) const = 0;
};

// The legacy collections of a sheet: DrawingObjects (every shape but comments), and
// GroupObjects (the groups).
class DrawingObjects {
 public:
  virtual ~DrawingObjects() = default;
  virtual int32_t Count() const = 0;
  // Every drawing object but the comments: deleted, or given one placement.
  virtual void Delete() = 0;
  virtual void SetPlacement(int32_t placement) = 0;
};

class GroupObjects {
 public:
  virtual ~GroupObjects() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Shape> Item(int32_t index) const = 0;  // 1-based, the group as a shape
};

// Worksheet.Comments.
class Comments {
 public:
  virtual ~Comments() = default;
  virtual int32_t Count() const = 0;
};

// What Selection answers while drawing objects are selected: one drawing object (TypeName its
// class: "Oval", "Line", "Drawing", ...) or several ("DrawingObjects").
class DrawingSelection : public Object {
 public:
  virtual std::shared_ptr<host::ShapeRange> ShapeRange() const = 0;
  // The selected object's name; an error when several are selected.
  virtual std::string Name() const = 0;
  // The sheet the objects lie on: a Worksheet or a Chart.
  virtual std::shared_ptr<Object> Parent() const = 0;
};

}  // namespace kiravel::host
