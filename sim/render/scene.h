#pragma once
// A picture as a display list: what is drawn, in order, on a canvas of whole pixels at 96 dpi.
// The raster painter (cairo and Pango) and the metafile writer both take this one list, so a
// PNG and an EMF of the same target show the same thing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/render/color.h"

namespace sim::render {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  bool operator==(const Box&) const = default;
};

// Dash patterns of lines, in multiples of the line's own width where a cosmetic pen would
// scale them; the lengths are those Excel draws its borders with at 100 %.
enum class Dash { kSolid, kHair, kDot, kDash, kDashDot, kDashDotDot };

struct Stroke {
  Rgb color = kBlack;
  double width = 1;  // pixels
  Dash dash = Dash::kSolid;
};

// One of Excel's fill patterns (its XlPattern number) in a fore colour over a back colour.
struct Pattern {
  std::int32_t pattern = 1;  // xlSolid
  Rgb fore = kBlack;
  Rgb back = kWhite;
};

struct Font {
  std::string name = "ＭＳ Ｐゴシック";
  double sizePoints = 11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  Rgb color = kBlack;
};

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kCenter, kBottom };

// A text laid out in a box: lines broken at "\n" and, with wrap, at the box's width; placed
// by the alignments and clipped to clip (the box when not given). shrink scales the font down
// so that the longest line fits the box's width.
struct TextRun {
  std::string text;
  Box box;
  std::optional<Box> clip;
  Font font;
  HAlign horizontal = HAlign::kLeft;
  VAlign vertical = VAlign::kBottom;
  bool wrap = false;
  bool shrink = false;
  double indentPixels = 0;
};

struct FillBox {
  Box box;
  Pattern fill;
};

struct Line {
  Point from, to;
  Stroke stroke;
};

// An open or closed run of straight segments, or an ellipse inside box when ellipse is set.
struct Path {
  std::vector<Point> points;
  bool closed = false;
  std::optional<Rgb> fill;
  std::optional<Stroke> stroke;
};

struct Ellipse {
  Box box;
  std::optional<Rgb> fill;
  std::optional<Stroke> stroke;
};

// Pixels drawn into a box (a pasted bitmap, a picture shape).
struct Raster;
struct Image {
  Box box;
  std::shared_ptr<const Raster> pixels;
};

// Everything after a PushClip up to its PopClip is clipped to the box.
struct PushClip {
  Box box;
};
struct PopClip {};

using Item = std::variant<FillBox, Line, Path, Ellipse, TextRun, Image, PushClip, PopClip>;

struct Scene {
  int width = 0;   // pixels
  int height = 0;  // pixels
  Rgb background = kWhite;
  std::vector<Item> items;

  void Add(Item item) { items.push_back(std::move(item)); }
  // Appends another scene's items moved by (dx, dy) and clipped to its own canvas.
  void Place(const Scene& other, double dx, double dy);
};

}  // namespace sim::render
