// Drawing objects in and out of fixtures and transcripts.

#include "sim/excel/fixture_shapes.h"

#include <functional>
#include <unordered_set>

#include "sim/excel/fixture_cells.h"
#include "sim/excel/fixture_formats.h"
#include "sim/excel/model/palette.h"
#include "sim/excel/model/shape_geometry.h"

namespace sim::excel {

namespace {

using nlohmann::json;
using namespace kiravel::xl;

int32_t ReadColor(const FixtureNode& node) {
  const std::optional<int32_t> color = node.IsString() ? ColorNumber(node.String()) : std::nullopt;
  if (!color) node.Fail("expected a colour \"#RRGGBB\"");
  return *color;
}

// The colour as given; its scheme colour is the default's when it is the default colour, else
// the nearest palette colour's.
ShapeColor ReadShapeColor(const FixtureNode& node, const ShapeColor& fallback,
                          const Palette& palette) {
  const int32_t rgb = ReadColor(node);
  if (rgb == fallback.rgb) return fallback;
  return {rgb, NearestColorIndex(palette, rgb) + 7};
}

int32_t ReadChoice(const FixtureNode& node, int low, int high) { return node.Integer(low, high); }

// No drawing object reaches further from the sheet's corner than the sheet is tall: 65536 rows
// of 409 points.
constexpr double kMaxDrawingPoints = 65536.0 * 409;

double ReadPoints(const FixtureNode& node) {
  const double points = node.Number();
  if (points < -kMaxDrawingPoints || points > kMaxDrawingPoints) {
    node.Fail("a position or size on the sheet is within 26804224 points (65536 rows of 409)");
  }
  return points;
}

void LoadLine(ShapeLineFormat& line, const FixtureNode& node, const Palette& palette) {
  node.ExpectKeys({"visible", "style", "dashStyle", "weight", "color"});
  line.visible = node.BoolOr("visible", line.visible);
  if (auto style = node.Find("style"))
    line.style = ReadChoice(*style, msoLineSingle, msoLineThickBetweenThin);
  if (auto dash = node.Find("dashStyle"))
    line.dashStyle = ReadChoice(*dash, msoLineSolid, msoLineLongDashDot);
  if (auto weight = node.Find("weight")) {
    line.weight = weight->Number();
    if (line.weight < 0 || line.weight > 1584)
      weight->Fail("a line weight is from 0 to 1584 points");
  }
  if (auto color = node.Find("color")) line.color = ReadShapeColor(*color, line.color, palette);
}

void LoadFill(ShapeFillFormat& fill, const FixtureNode& node, const Palette& palette) {
  node.ExpectKeys({"visible", "color"});
  fill.visible = node.BoolOr("visible", fill.visible);
  if (auto color = node.Find("color")) fill.color = ReadShapeColor(*color, fill.color, palette);
}

ShapePoint ReadPoint(const FixtureNode& node) {
  if (node.Size() != 2) node.Fail("a point is [x, y]");
  return {ReadPoints(node.At(0)), ReadPoints(node.At(1))};
}

// [x, y] for a node after a straight segment, [x, y, "curve"] for each of a curve's three.
void LoadNodes(ShapeRecord& shape, const FixtureNode& nodes) {
  for (size_t n = 0; n < nodes.Size(); ++n) {
    const FixtureNode point = nodes.At(n);
    if (point.Size() != 2 && point.Size() != 3) point.Fail("a node is [x, y] or [x, y, \"curve\"]");
    ShapeNode node{ReadPoints(point.At(0)), ReadPoints(point.At(1)), false, msoEditingAuto};
    if (point.Size() == 3) {
      if (point.At(2).String() != "curve") point.At(2).Fail("expected \"curve\"");
      node.curve = true;
      node.editing = msoEditingCorner;
    }
    shape.nodes.push_back(node);
  }
  // Curves come in threes after the start.
  size_t i = 1;
  while (i < shape.nodes.size()) {
    if (!shape.nodes[i].curve) {
      ++i;
      continue;
    }
    if (i + 2 >= shape.nodes.size() || !shape.nodes[i + 1].curve || !shape.nodes[i + 2].curve) {
      nodes.At(i).Fail("a curve has three nodes: two control points and its end");
    }
    i += 3;
  }
  if (!shape.nodes.empty() && shape.nodes.front().curve)
    nodes.At(0).Fail("the path starts at a plain point");
  if (shape.nodes.size() < 2) nodes.Fail("a freeform has at least two nodes");
  FitToNodes(shape);
}

ShapeCollection::Ptr LoadShape(
    const FixtureNode& node, const Palette& palette,
    const std::function<void(const FixtureNode&, const std::string&)>& claimName) {
  // zOrderPosition is what a transcript adds; the order is that of the list.
  node.ExpectKeys({"name", "type", "left", "top", "width", "height", "visible", "placement", "line",
                   "fill", "from", "to", "nodes", "members", "zOrderPosition", "chart", "text"});
  const FixtureNode name = node.Required("name");
  if (name.String().empty()) name.Fail("a shape needs a name");
  claimName(name, name.String());
  const FixtureNode type = node.Required("type");
  ShapeKind kind;
  if (!ShapeKindFromName(type.String(), kind)) {
    type.Fail(
        "expected one of \"line\", \"rectangle\", \"oval\", \"textbox\", \"freeform\", \"group\", "
        "\"chart\", \"picture\", \"comment\"");
  }
  auto shape = std::make_shared<ShapeRecord>(NewShapeRecord(kind, name.String()));
  auto number = [&](const char* key, double fallback) {
    auto found = node.Find(key);
    return found ? ReadPoints(*found) : fallback;
  };
  shape->left = number("left", 0);
  shape->top = number("top", 0);
  shape->width = number("width", 0);
  shape->height = number("height", 0);
  if (shape->width < 0 || shape->height < 0)
    node.Fail("a shape's width and height are not negative");
  shape->visible = node.BoolOr("visible", shape->visible);
  if (auto placement = node.Find("placement"))
    shape->placement = placement->Integer(xlMoveAndSize, xlFreeFloating);
  if (auto text = node.Find("text")) shape->text.text = text->String();
  if (auto line = node.Find("line")) LoadLine(shape->line, *line, palette);
  if (auto fill = node.Find("fill")) LoadFill(shape->fill, *fill, palette);

  const auto from = node.Find("from");
  const auto to = node.Find("to");
  if ((from || to) && kind != ShapeKind::Line) (from ? *from : *to).Fail("only a line has ends");
  if (from || to) {
    if (!from || !to) node.Fail("a line has both \"from\" and \"to\"");
    SetLineEnds(*shape, ReadPoint(*from), ReadPoint(*to));
  }
  const auto nodes = node.Find("nodes");
  if (nodes && kind != ShapeKind::Freeform) nodes->Fail("only a freeform has nodes");
  if (nodes) LoadNodes(*shape, *nodes);
  const auto members = node.Find("members");
  if (members && kind != ShapeKind::Group) members->Fail("only a group has members");
  if (kind == ShapeKind::Group) {
    if (!members || members->Size() < 2) node.Fail("a group has at least two members");
    for (size_t m = 0; m < members->Size(); ++m)
      shape->members.push_back(LoadShape(members->At(m), palette, claimName));
    FitToMembers(*shape);
  }
  return shape;
}

json DescribeColor(const ShapeColor& color) { return ColorText(color.rgb); }

// position: the place among the sheet's shapes; 0 for a group's member.
json DescribeShape(const ShapeRecord& shape, size_t position) {
  json described{{"name", shape.name},
                 {"type", ShapeKindName(shape.kind)},
                 {"left", NumberJson(shape.left)},
                 {"top", NumberJson(shape.top)},
                 {"width", NumberJson(shape.width)},
                 {"height", NumberJson(shape.height)},
                 {"visible", shape.visible}};
  if (position != 0) described["zOrderPosition"] = position;
  if (shape.placement != xlMoveAndSize) described["placement"] = shape.placement;
  if (shape.kind == ShapeKind::Line) {
    const auto [begin, end] = LineEnds(shape);
    described["from"] = {NumberJson(begin.x), NumberJson(begin.y)};
    described["to"] = {NumberJson(end.x), NumberJson(end.y)};
  }
  if (shape.kind != ShapeKind::Group) {
    described["line"] = {{"visible", shape.line.visible},
                         {"style", shape.line.style},
                         {"dashStyle", shape.line.dashStyle},
                         {"weight", NumberJson(shape.line.weight)},
                         {"color", DescribeColor(shape.line.color)}};
    described["fill"] = {{"visible", shape.fill.visible},
                         {"color", DescribeColor(shape.fill.color)}};
  }
  if (!shape.text.text.empty()) described["text"] = shape.text.text;
  if (shape.kind == ShapeKind::Freeform) {
    json nodes = json::array();
    for (const ShapeNode& node : shape.nodes) {
      json point = {NumberJson(node.x), NumberJson(node.y)};
      if (node.curve) point.push_back("curve");
      nodes.push_back(point);
    }
    described["nodes"] = nodes;
  }
  if (shape.kind == ShapeKind::Group) {
    json members = json::array();
    for (const auto& member : shape.members) members.push_back(DescribeShape(*member, 0));
    described["members"] = members;
  }
  return described;
}

}  // namespace

void LoadShapes(SheetModel& sheet, const FixtureNode& shapes) {
  // Names are told apart as Excel does, without regard to ASCII case; members count too.
  auto key = [](std::string name) {
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
  };
  std::unordered_set<std::string> taken;
  std::function<void(const ShapeRecord&)> take = [&](const ShapeRecord& shape) {
    taken.insert(key(shape.name));
    for (const auto& member : shape.members) take(*member);
  };
  for (const auto& shape : sheet.shapes.Items()) take(*shape);
  const auto claimName = [&](const FixtureNode& node, const std::string& name) {
    if (!taken.insert(key(name)).second) node.Fail("another shape has this name");
    sheet.shapes.NoteName(name);
  };
  const Palette& palette = sheet.Workbook().colors;
  for (size_t i = 0; i < shapes.Size(); ++i)
    sheet.shapes.Add(LoadShape(shapes.At(i), palette, claimName));
}

void LoadShapeSelection(SheetModel& sheet, const FixtureNode& selection) {
  selection.ExpectKeys({"shapes"});
  const FixtureNode names = selection.Required("shapes");
  if (names.Size() == 0) names.Fail("name at least one shape");
  for (size_t i = 0; i < names.Size(); ++i) {
    const std::string name = names.At(i).String();
    const ShapeRecord* shape = sheet.FindShape(name);
    if (!shape) names.At(i).Fail("the sheet has no shape of this name");
    if (!shape->visible) names.At(i).Fail("a hidden shape cannot be selected");
    sheet.selection.shapes.push_back(name);
  }
}

json DescribeShapes(const SheetModel& sheet) {
  json shapes = json::array();
  size_t position = 0;
  for (const auto& shape : sheet.shapes.Items())
    shapes.push_back(DescribeShape(*shape, ++position));
  return shapes;
}

}  // namespace sim::excel
