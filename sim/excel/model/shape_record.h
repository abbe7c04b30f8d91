#pragma once
// A drawing object on a sheet, as a plain record: its kind and name, its box in points, what it
// shows (visible, line, fill), how it follows its cells, a freeform's nodes and a group's
// members. The kinds are those a sheet of Excel 2003 holds; each has Excel's default name word,
// its class name as a selection and its MsoShapeType.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/xl_constants.h"
#include "sim/excel/model/shape_text.h"

namespace sim::render {
struct Scene;
}

namespace sim::excel {

class SheetModel;

enum class ShapeKind { Line, Rectangle, Oval, TextBox, Freeform, Group, Chart, Picture, Comment };

// A line or fill colour: the colour number, and the scheme colour it was given or read as
// (palette index + 7; kAutomaticLineScheme and kAutomaticFillScheme for the defaults).
struct ShapeColor {
  int32_t rgb = 0;
  int32_t scheme = 0;
  bool operator==(const ShapeColor&) const = default;
};

inline constexpr int32_t kAutomaticLineScheme = 64;
inline constexpr int32_t kAutomaticFillScheme = 65;
inline constexpr int32_t kWhite = 0xFFFFFF;

struct ShapeLineFormat {
  bool visible = true;
  int32_t style = kiravel::xl::msoLineSingle;
  int32_t dashStyle = kiravel::xl::msoLineSolid;
  double weight = 0.75;
  ShapeColor color{0, kAutomaticLineScheme};
  bool operator==(const ShapeLineFormat&) const = default;
};

struct ShapeFillFormat {
  bool visible = true;
  ShapeColor color{kWhite, kAutomaticFillScheme};
  bool operator==(const ShapeFillFormat&) const = default;
};

// One node of a freeform, in points from the sheet's top-left corner. A curved segment ends in
// three nodes marked curve: two control points and its end point.
struct ShapeNode {
  double x = 0;
  double y = 0;
  bool curve = false;
  int32_t editing = kiravel::xl::msoEditingAuto;
  bool operator==(const ShapeNode&) const = default;
};

struct ShapeRecord {
  std::string name;  // "Oval 1"
  ShapeKind kind = ShapeKind::Rectangle;
  double left = 0, top = 0, width = 0, height = 0;  // points from the sheet's top-left corner
  // A line runs from the box's top-left to its bottom-right corner unless flipped: flipX starts
  // it at the right, flipY at the bottom.
  bool flipX = false, flipY = false;
  bool visible = true;
  int32_t placement = kiravel::xl::xlMoveAndSize;
  ShapeLineFormat line;
  ShapeFillFormat fill;
  std::vector<ShapeNode> nodes;                       // freeforms, in path order
  std::vector<std::shared_ptr<ShapeRecord>> members;  // groups, back to front
  // An embedded chart's own sheet (its chart and the drawing objects on it), not one of the
  // workbook's sheets; a picture's display list.
  std::shared_ptr<SheetModel> embeddedChart;
  std::shared_ptr<const sim::render::Scene> picture;
  ShapeText text;  // a text box's, a comment's
  // A comment's cell (1-based) and author.
  int32_t commentRow = 0, commentColumn = 0;
  std::string author;

  // A freeform's path made only of straight segments.
  bool StraightOnly() const;
};

// The scenario's names of the kinds ("oval", "freeform", ...), both ways.
const char* ShapeKindName(ShapeKind kind);
bool ShapeKindFromName(const std::string& name, ShapeKind& kind);
// The word of Excel's default names ("Line", "Text Box", "Freeform", ...).
const char* ShapeNameWord(ShapeKind kind);
// What TypeName answers for one selected shape ("Oval", "Drawing", ...). A freeform with a
// curve is no legacy "Drawing" (a polygon); the simulation answers "Rectangle" for it.
const char* ShapeSelectionTypeName(const ShapeRecord& shape);
// Shape.Type (MsoShapeType).
int32_t ShapeTypeOf(ShapeKind kind);

// The record as a new shape of that kind starts: visible, moving and sizing with its cells, with
// Excel's default line (black, 0.75 pt) and fill (white) where the kind has them: a line and a
// picture have no fill, a picture no line, a comment the pale yellow of tool tips and is hidden.
ShapeRecord NewShapeRecord(ShapeKind kind, std::string name);

}  // namespace sim::excel
