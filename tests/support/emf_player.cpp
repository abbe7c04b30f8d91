#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "sim/render/painter.h"
#include "sim/render/scene.h"
#include "sim/render/text_layout.h"
#include "tests/support/picture_readers.h"

namespace kiravel::testing {

namespace {

using namespace sim::render;

Rgb ColorRefAt(const EmfRecord& r, std::size_t offset) {
  const std::uint32_t c = r.U32(offset);
  return Rgb{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
             static_cast<std::uint8_t>(c >> 16)};
}

struct GdiObject {
  enum class Kind { Pen, Brush, PatternBrush, Font } kind = Kind::Pen;
  Stroke stroke;
  Rgb color;
  std::vector<Rgb> tile;  // 8 x 8, top row first
  Font font;
};

EmfFile OneRecord(const EmfRecord& r) {
  EmfFile one;
  one.records.push_back(r);
  return one;
}

}  // namespace

Raster PlayEmf(const Bytes& bytes) {
  const EmfFile emf = ReadEmf(bytes);
  Scene scene;
  scene.width = emf.boundsRight - emf.boundsLeft + 1;
  scene.height = emf.boundsBottom - emf.boundsTop + 1;
  std::map<std::uint32_t, GdiObject> objects;
  std::optional<GdiObject> pen, brush, font;
  Rgb textColor = kBlack;
  Point position;
  int saved = 0;
  const auto fill = [&]() -> std::optional<Rgb> {
    if (!brush) return std::nullopt;
    if (brush->kind == GdiObject::Kind::PatternBrush)
      return brush->tile.empty() ? std::nullopt : std::optional(brush->tile[0]);
    return brush->color;
  };
  const auto stroke = [&]() -> std::optional<Stroke> {
    return pen ? std::optional(pen->stroke) : std::nullopt;
  };
  const auto points = [](const EmfRecord& r) {
    std::vector<Point> list;
    const std::uint32_t count = r.U32(24);
    for (std::uint32_t i = 0; i < count; ++i) {
      list.push_back(Point{static_cast<double>(r.I32(28 + 8 * i)) + 0.5,
                           static_cast<double>(r.I32(32 + 8 * i)) + 0.5});
    }
    return list;
  };
  for (const EmfRecord& r : emf.records) {
    switch (r.type) {
      case 39: {  // CREATEBRUSHINDIRECT: ih, style, color, hatch
        GdiObject o;
        o.kind = GdiObject::Kind::Brush;
        o.color = ColorRefAt(r, 16);
        objects[r.U32(8)] = o;
        break;
      }
      case 94: {  // CREATEDIBPATTERNBRUSHPT: ih, usage, offBmi, cbBmi, offBits, cbBits
        GdiObject o;
        o.kind = GdiObject::Kind::PatternBrush;
        const std::uint32_t bits = r.U32(24);
        for (int y = 7; y >= 0; --y) {
          for (int x = 0; x < 8; ++x) {
            const std::size_t at = bits + static_cast<std::size_t>(y) * 24 + x * 3;
            o.tile.push_back(Rgb{r.body[at + 2], r.body[at + 1], r.body[at]});
          }
        }
        objects[r.U32(8)] = o;
        break;
      }
      case 95: {  // EXTCREATEPEN: ih, offBmi, cbBmi, offBits, cbBits, EXTLOGPEN (style, width,
                  // brush style, color, hatch, count, entries)
        GdiObject o;
        o.kind = GdiObject::Kind::Pen;
        o.stroke.width = r.U32(32);
        o.stroke.color = ColorRefAt(r, 40);
        o.stroke.dash = r.U32(48) > 0 ? Dash::kDash : Dash::kSolid;
        objects[r.U32(8)] = o;
        break;
      }
      case 82: {  // EXTCREATEFONTINDIRECTW: ih, LOGFONTW
        GdiObject o;
        o.kind = GdiObject::Kind::Font;
        o.font.sizePoints = -r.I32(12) / kPixelsPerPoint;
        o.font.bold = r.I32(28) >= 700;
        o.font.italic = r.body[32] != 0;
        o.font.name = OneRecord(r).FaceNames().front();
        objects[r.U32(8)] = o;
        break;
      }
      case 37: {  // SELECTOBJECT
        const std::uint32_t handle = r.U32(8);
        if (handle & 0x80000000u) {
          if (handle == 0x80000008u) pen.reset();
          if (handle == 0x80000005u) brush.reset();
          break;
        }
        const GdiObject& o = objects.at(handle);
        if (o.kind == GdiObject::Kind::Pen) pen = o;
        if (o.kind == GdiObject::Kind::Brush || o.kind == GdiObject::Kind::PatternBrush) brush = o;
        if (o.kind == GdiObject::Kind::Font) font = o;
        break;
      }
      case 24:
        textColor = ColorRefAt(r, 8);
        break;    // SETTEXTCOLOR
      case 43: {  // RECTANGLE (no pen: one pixel less right and below)
        const double x0 = r.I32(8), y0 = r.I32(12), x1 = r.I32(16), y1 = r.I32(20);
        const Box box{x0, y0, x1 - x0 - (pen ? 0 : 1), y1 - y0 - (pen ? 0 : 1)};
        if (brush && brush->kind == GdiObject::Kind::PatternBrush) {
          scene.Add(FillBox{box, Pattern{1, brush->tile[0], brush->tile[0]}});
        } else if (auto f = fill()) {
          scene.Add(FillBox{box, Pattern{1, *f, *f}});
        }
        break;
      }
      case 27:
        position = Point{r.I32(8) + 0.5, r.I32(12) + 0.5};
        break;    // MOVETOEX
      case 54: {  // LINETO
        const Point to{r.I32(8) + 0.5, r.I32(12) + 0.5};
        if (pen) scene.Add(Line{position, to, pen->stroke});
        position = to;
        break;
      }
      case 3:
        scene.Add(Path{points(r), true, fill(), stroke()});
        break;  // POLYGON
      case 4:
        scene.Add(Path{points(r), false, std::nullopt, stroke()});
        break;    // POLYLINE
      case 42: {  // ELLIPSE
        const double x0 = r.I32(8), y0 = r.I32(12), x1 = r.I32(16), y1 = r.I32(20);
        scene.Add(Ellipse{Box{x0, y0, x1 - x0, y1 - y0}, fill(), stroke()});
        break;
      }
      case 84: {  // EXTTEXTOUTW: reference point at the baseline
        TextRun run;
        run.text = OneRecord(r).Texts().front();
        if (font) run.font = font->font;
        run.font.color = textColor;
        const double size = run.font.sizePoints * kPixelsPerPoint;
        run.box = Box{static_cast<double>(r.I32(36)), r.I32(40) - size * 0.88, 4000, size * 1.15};
        run.vertical = VAlign::kTop;
        run.clip = Box{static_cast<double>(r.I32(56)), static_cast<double>(r.I32(60)),
                       static_cast<double>(r.I32(64) - r.I32(56)),
                       static_cast<double>(r.I32(68) - r.I32(60))};
        scene.Add(run);
        break;
      }
      case 30:  // INTERSECTCLIPRECT
        scene.Add(PushClip{Box{static_cast<double>(r.I32(8)), static_cast<double>(r.I32(12)),
                               static_cast<double>(r.I32(16) - r.I32(8)),
                               static_cast<double>(r.I32(20) - r.I32(12))}});
        ++saved;
        break;
      case 34:  // RESTOREDC
        if (saved > 0) {
          scene.Add(PopClip{});
          --saved;
        }
        break;
      default:
        break;
    }
  }
  return Paint(scene);
}

}  // namespace kiravel::testing
