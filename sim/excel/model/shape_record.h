#pragma once
// A drawing object on a sheet, as a plain record. The kinds are those a sheet of Excel 2003
// holds; their TypeName as a selection is Excel's drawing-object class name.

#include <string>
#include <utility>
#include <vector>

namespace sim::excel {

enum class ShapeKind { Line, Rectangle, Oval, TextBox, Freeform, Group, Chart, Picture };

struct ShapeRecord {
  std::string name;  // "Oval 1"
  ShapeKind kind = ShapeKind::Rectangle;
  double left = 0, top = 0, width = 0, height = 0;  // points from the sheet's top-left corner
  bool visible = true;
  std::vector<std::pair<double, double>> nodes;  // freeforms: the points of the outline
  std::vector<std::string> members;              // groups: the names of the grouped shapes
};

// The scenario's names of the kinds ("oval", "freeform", ...), both ways.
const char* ShapeKindName(ShapeKind kind);
bool ShapeKindFromName(const std::string& name, ShapeKind& kind);
// What TypeName answers for one selected shape of that kind ("Oval", "Drawing", ...).
const char* ShapeSelectionTypeName(ShapeKind kind);

}  // namespace sim::excel
