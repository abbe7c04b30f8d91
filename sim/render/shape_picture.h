#pragma once
// Drawing objects as plain data and drawn into a scene: lines, rectangles, ovals, text boxes,
// freeforms, pictures, groups and embedded charts, in pixels from the scene's origin.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/render/raster.h"
#include "sim/render/scene.h"

namespace sim::render {

enum class ShapeKind { kLine, kRectangle, kOval, kTextBox, kFreeform, kPicture, kGroup, kScene };

struct ShapeLook {
  ShapeKind kind = ShapeKind::kRectangle;
  Box box;
  std::optional<Rgb> fill;     // nullopt: no fill
  std::optional<Stroke> line;  // nullopt: no line
  bool flipped = false;        // a line from the bottom-left to the top-right corner
  std::vector<Point> nodes;    // a freeform's vertices
  bool closed = false;         // a freeform that ends where it began
  std::string text;            // a text box's (or a shape's) text
  Font font;
  HAlign horizontal = HAlign::kLeft;
  VAlign vertical = VAlign::kTop;
  std::shared_ptr<const Raster> picture;  // kPicture
  std::shared_ptr<const Scene> scene;     // kScene: a picture or chart drawn into the box
  std::vector<ShapeLook> members;         // kGroup, back to front
};

void DrawShape(Scene& scene, const ShapeLook& shape);

// The box that holds every shape (their union); an empty box for none.
Box BoundsOf(const std::vector<ShapeLook>& shapes);

}  // namespace sim::render
