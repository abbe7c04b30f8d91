#include "sim/render/painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "sim/render/dashes.h"
#include "sim/render/fill_patterns.h"
#include "sim/render/render_error.h"
#include "sim/render/text_layout.h"

namespace sim::render {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void SetColor(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

std::uint32_t Packed(Rgb c) {
  return (0xFFu << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// An 8 x 8 tile of the pattern in its two colours, repeated from the canvas origin.
PatternPtr PatternSource(const Pattern& fill, const PatternMask& mask) {
  SurfacePtr tile(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  cairo_surface_flush(tile.get());
  unsigned char* data = cairo_image_surface_get_data(tile.get());
  const int stride = cairo_image_surface_get_stride(tile.get());
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 8; ++x) row[x] = Packed((mask[y] >> (7 - x)) & 1 ? fill.fore : fill.back);
  }
  cairo_surface_mark_dirty(tile.get());
  PatternPtr source(cairo_pattern_create_for_surface(tile.get()));
  cairo_pattern_set_extend(source.get(), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(source.get(), CAIRO_FILTER_NEAREST);
  return source;
}

void ApplyStroke(cairo_t* cr, const Stroke& stroke) {
  SetColor(cr, stroke.color);
  cairo_set_line_width(cr, stroke.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  const std::vector<double> dashes = DashLengths(stroke);
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
}

class ScenePainter {
 public:
  explicit ScenePainter(cairo_t* cr) : cr_(cr) {}

  void operator()(const FillBox& f) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr_, f.box.x, f.box.y, f.box.width, f.box.height);
    const auto mask = PatternMaskOf(f.fill.pattern);
    if (mask) {
      PatternPtr source = PatternSource(f.fill, *mask);
      cairo_set_source(cr_, source.get());
    } else {
      SetColor(cr_, f.fill.fore);
    }
    cairo_fill(cr_);
  }

  void operator()(const Line& l) {
    const bool straight = l.from.x == l.to.x || l.from.y == l.to.y;
    cairo_set_antialias(cr_, straight ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    ApplyStroke(cr_, l.stroke);
    cairo_move_to(cr_, l.from.x, l.from.y);
    cairo_line_to(cr_, l.to.x, l.to.y);
    cairo_stroke(cr_);
  }

  void operator()(const Path& p) {
    if (p.points.empty()) return;
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    cairo_move_to(cr_, p.points[0].x, p.points[0].y);
    for (std::size_t i = 1; i < p.points.size(); ++i)
      cairo_line_to(cr_, p.points[i].x, p.points[i].y);
    if (p.closed) cairo_close_path(cr_);
    FillAndStroke(p.fill, p.stroke);
  }

  void operator()(const Ellipse& e) {
    if (e.box.width <= 0 || e.box.height <= 0) return;
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    cairo_save(cr_);
    cairo_translate(cr_, e.box.x + e.box.width / 2, e.box.y + e.box.height / 2);
    cairo_scale(cr_, e.box.width / 2, e.box.height / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    FillAndStroke(e.fill, e.stroke);
  }

  void operator()(const TextRun& t) {
    if (t.text.empty()) return;
    const TextLayout layout = LayOutText(t);
    const Box clip = t.clip.value_or(t.box);
    cairo_save(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr_, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
    SetColor(cr_, t.font.color);
    PangoLayout* pl = pango_cairo_create_layout(cr_);
    pango_cairo_context_set_resolution(pango_layout_get_context(pl), 96);
    PangoFontDescription* d = pango_font_description_new();
    const std::string family = StandInFamily(t.font.name);
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, layout.pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(d, t.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, t.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(pl, d);
    pango_font_description_free(d);
    PangoAttrList* attributes = pango_attr_list_new();
    if (t.font.underline)
      pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (t.font.strikethrough)
      pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(pl, attributes);
    pango_attr_list_unref(attributes);
    for (const TextLine& line : layout.lines) {
      if (line.text.empty()) continue;
      pango_layout_set_text(pl, line.text.c_str(), static_cast<int>(line.text.size()));
      const double baseline = static_cast<double>(pango_layout_get_baseline(pl)) / PANGO_SCALE;
      cairo_move_to(cr_, line.x, line.baseline - baseline);
      pango_cairo_show_layout(cr_, pl);
    }
    g_object_unref(pl);
    cairo_restore(cr_);
  }

  void operator()(const Image& image) {
    if (!image.pixels || image.pixels->width <= 0 || image.pixels->height <= 0) return;
    const Raster& px = *image.pixels;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, px.width, px.height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < px.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < px.width; ++x) row[x] = Packed(px.At(x, y));
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_save(cr_);
    cairo_rectangle(cr_, image.box.x, image.box.y, image.box.width, image.box.height);
    cairo_clip(cr_);
    cairo_translate(cr_, image.box.x, image.box.y);
    cairo_scale(cr_, image.box.width / px.width, image.box.height / px.height);
    cairo_set_source_surface(cr_, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  void operator()(const PushClip& c) {
    cairo_save(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr_, c.box.x, c.box.y, c.box.width, c.box.height);
    cairo_clip(cr_);
  }

  void operator()(const PopClip&) { cairo_restore(cr_); }

 private:
  void FillAndStroke(const std::optional<Rgb>& fill, const std::optional<Stroke>& stroke) {
    if (fill) {
      SetColor(cr_, *fill);
      if (stroke) {
        cairo_fill_preserve(cr_);
      } else {
        cairo_fill(cr_);
      }
    }
    if (stroke) {
      ApplyStroke(cr_, *stroke);
      cairo_stroke(cr_);
    }
    cairo_new_path(cr_);
  }

  cairo_t* cr_;
};

}  // namespace

Raster Paint(const Scene& scene) {
  if (scene.width <= 0 || scene.height <= 0 || scene.width > kMaxCanvasPixels ||
      scene.height > kMaxCanvasPixels) {
    throw RenderError("a picture of " + std::to_string(scene.width) + " x " +
                      std::to_string(scene.height) + " pixels cannot be drawn");
  }
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw RenderError("cairo could not make the canvas");
  {
    CairoPtr cr(cairo_create(surface.get()));
    SetColor(cr.get(), scene.background);
    cairo_paint(cr.get());
    ScenePainter painter(cr.get());
    int depth = 0;
    for (const Item& item : scene.items) {
      if (std::holds_alternative<PushClip>(item)) ++depth;
      if (std::holds_alternative<PopClip>(item)) {
        if (depth == 0) continue;  // an unmatched PopClip is ignored
        --depth;
      }
      std::visit(painter, item);
    }
    while (depth-- > 0) cairo_restore(cr.get());
  }
  cairo_surface_flush(surface.get());
  Raster raster(scene.width, scene.height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < scene.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < scene.width; ++x) {
      const std::uint32_t p = row[x];
      raster.Set(x, y,
                 Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p)});
    }
  }
  return raster;
}

}  // namespace sim::render
