#include "sim/excel/model/shape_record.h"

#include <array>

namespace sim::excel {

namespace {

struct KindNames {
  ShapeKind kind;
  const char* scenario;
  const char* selection;
};

constexpr std::array<KindNames, 8> kKinds{{
    {ShapeKind::Line, "line", "Line"},
    {ShapeKind::Rectangle, "rectangle", "Rectangle"},
    {ShapeKind::Oval, "oval", "Oval"},
    {ShapeKind::TextBox, "textbox", "TextBox"},
    {ShapeKind::Freeform, "freeform", "Drawing"},
    {ShapeKind::Group, "group", "GroupObject"},
    {ShapeKind::Chart, "chart", "ChartObject"},
    {ShapeKind::Picture, "picture", "Picture"},
}};

const KindNames& Names(ShapeKind kind) {
  for (const auto& names : kKinds) {
    if (names.kind == kind) return names;
  }
  return kKinds[1];
}

}  // namespace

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

const char* ShapeSelectionTypeName(ShapeKind kind) { return Names(kind).selection; }

}  // namespace sim::excel
