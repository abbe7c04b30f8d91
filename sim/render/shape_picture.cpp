#include "sim/render/shape_picture.h"

#include <algorithm>

namespace sim::render {

namespace {

constexpr double kTextBoxMargin = 5;  // Excel's text box inner margin, about 3.6 pt

}  // namespace

void DrawShape(Scene& scene, const ShapeLook& s) {
  const Box& b = s.box;
  switch (s.kind) {
    case ShapeKind::kLine:
      if (s.line) {
        const Point from = s.flipped ? Point{b.x, b.Bottom()} : Point{b.x, b.y};
        const Point to = s.flipped ? Point{b.Right(), b.y} : Point{b.Right(), b.Bottom()};
        scene.Add(Line{from, to, *s.line});
      }
      return;
    case ShapeKind::kOval:
      scene.Add(Ellipse{b, s.fill, s.line});
      break;
    case ShapeKind::kFreeform:
      scene.Add(Path{s.nodes, s.closed, s.closed ? s.fill : std::nullopt, s.line});
      return;
    case ShapeKind::kPicture:
      scene.Add(Image{b, s.picture});
      if (s.line)
        scene.Add(Path{{{b.x, b.y}, {b.Right(), b.y}, {b.Right(), b.Bottom()}, {b.x, b.Bottom()}},
                       true,
                       std::nullopt,
                       s.line});
      return;
    case ShapeKind::kScene:
      if (s.scene) {
        scene.Add(PushClip{b});
        Scene moved;
        moved.Place(*s.scene, b.x, b.y);
        for (Item& item : moved.items) scene.Add(std::move(item));
        scene.Add(PopClip{});
      }
      return;
    case ShapeKind::kGroup:
      for (const ShapeLook& member : s.members) DrawShape(scene, member);
      return;
    case ShapeKind::kRectangle:
    case ShapeKind::kTextBox: {
      const std::vector<Point> corners{
          {b.x, b.y}, {b.Right(), b.y}, {b.Right(), b.Bottom()}, {b.x, b.Bottom()}};
      scene.Add(Path{corners, true, s.fill, s.line});
      break;
    }
  }
  if (!s.text.empty()) {
    TextRun run;
    run.text = s.text;
    run.font = s.font;
    run.box =
        Box{b.x + kTextBoxMargin, b.y + kTextBoxMargin / 2,
            std::max(0.0, b.width - 2 * kTextBoxMargin), std::max(0.0, b.height - kTextBoxMargin)};
    run.clip = b;
    run.horizontal = s.horizontal;
    run.vertical = s.vertical;
    run.wrap = true;
    scene.Add(std::move(run));
  }
}

Box BoundsOf(const std::vector<ShapeLook>& shapes) {
  if (shapes.empty()) return Box{};
  double x0 = shapes[0].box.x, y0 = shapes[0].box.y, x1 = shapes[0].box.Right(),
         y1 = shapes[0].box.Bottom();
  for (const ShapeLook& s : shapes) {
    x0 = std::min(x0, s.box.x);
    y0 = std::min(y0, s.box.y);
    x1 = std::max(x1, s.box.Right());
    y1 = std::max(y1, s.box.Bottom());
  }
  return Box{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sim::render
