#include "sim/excel/model/shape_record.h"

#include <algorithm>
#include <array>

namespace sim::excel {

namespace {

using namespace kiravel::xl;

struct KindNames {
  ShapeKind kind;
  const char* scenario;
  const char* nameWord;
  const char* selection;
  int32_t type;
};

constexpr std::array<KindNames, 9> kKinds{{
    {ShapeKind::Line, "line", "Line", "Line", msoLine},
    {ShapeKind::Rectangle, "rectangle", "Rectangle", "Rectangle", msoAutoShape},
    {ShapeKind::Oval, "oval", "Oval", "Oval", msoAutoShape},
    {ShapeKind::TextBox, "textbox", "Text Box", "TextBox", msoTextBox},
    {ShapeKind::Freeform, "freeform", "Freeform", "Drawing", msoFreeform},
    {ShapeKind::Group, "group", "Group", "GroupObject", msoGroup},
    {ShapeKind::Chart, "chart", "Chart", "ChartObject", msoChart},
    {ShapeKind::Picture, "picture", "Picture", "Picture", msoPicture},
    {ShapeKind::Comment, "comment", "Comment", "TextBox", msoComment},
}};

const KindNames& Names(ShapeKind kind) {
  for (const auto& names : kKinds) {
    if (names.kind == kind) return names;
  }
  return kKinds[1];
}

// The tool-tip yellow of a comment (RGB 255, 255, 225) and its scheme colour.
constexpr ShapeColor kCommentFill{0xE1FFFF, 80};
// Excel writes a new comment in the standard font at 9 points.
constexpr double kCommentFontSize = 9;

}  // namespace

bool ShapeRecord::StraightOnly() const {
  return std::ranges::none_of(nodes, [](const ShapeNode& node) { return node.curve; });
}

const char* ShapeKindName(ShapeKind kind) { return Names(kind).scenario; }

bool ShapeKindFromName(const std::string& name, ShapeKind& kind) {
  for (const auto& names : kKinds) {
    if (name == names.scenario) {
      kind = names.kind;
      return true;
    }
  }
  return false;
}

const char* ShapeNameWord(ShapeKind kind) { return Names(kind).nameWord; }

const char* ShapeSelectionTypeName(const ShapeRecord& shape) {
  if (shape.kind == ShapeKind::Freeform && !shape.StraightOnly()) return "Rectangle";
  return Names(shape.kind).selection;
}

int32_t ShapeTypeOf(ShapeKind kind) { return Names(kind).type; }

ShapeRecord NewShapeRecord(ShapeKind kind, std::string name) {
  ShapeRecord record;
  record.name = std::move(name);
  record.kind = kind;
  switch (kind) {
    case ShapeKind::Line:
      record.fill.visible = false;
      break;
    case ShapeKind::Picture:
      record.line.visible = false;
      record.fill.visible = false;
      break;
    case ShapeKind::Comment:
      record.fill.color = kCommentFill;
      record.text.font.size = kCommentFontSize;
      record.visible = false;
      break;
    default:
      break;
  }
  return record;
}

}  // namespace sim::excel
