#include "sim/render/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace sim::render {

namespace {

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
using ContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

// One Pango context per thread, at 96 dpi, with hinting off so that advances scale evenly.
PangoContext* SharedContext() {
  thread_local ContextPtr context = [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    ContextPtr c(pango_font_map_create_context(map));
    pango_cairo_context_set_resolution(c.get(), 96);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_language(c.get(), pango_language_from_string("ja-jp"));
    return c;
  }();
  return context.get();
}

FontDescriptionPtr Describe(const Font& font, double pixelSize) {
  FontDescriptionPtr d(pango_font_description_new());
  const std::string family = StandInFamily(font.name);
  pango_font_description_set_family(d.get(), family.c_str());
  pango_font_description_set_absolute_size(d.get(), pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(d.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

LayoutPtr MakeLayout(const Font& font, double pixelSize, std::string_view text) {
  LayoutPtr layout(pango_layout_new(SharedContext()));
  FontDescriptionPtr d = Describe(font, pixelSize);
  pango_layout_set_font_description(layout.get(), d.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

double ToPixels(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80           ? 1
         : (lead >> 5) == 0x6  ? 2
         : (lead >> 4) == 0xE  ? 3
         : (lead >> 3) == 0x1E ? 4
                               : 1;
}

// Advances of each UTF-16 code unit of a line (a character beyond the BMP gives its advance to
// its first unit and 0 to the second), from the glyph extents Pango placed.
std::vector<double> CodeUnitAdvances(const Font& font, double pixelSize, const std::string& text) {
  std::vector<double> advances;
  if (text.empty()) return advances;
  LayoutPtr layout = MakeLayout(font, pixelSize, text);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    PangoRectangle here;
    PangoRectangle next;
    pango_layout_index_to_pos(layout.get(), static_cast<int>(i), &here);
    if (i + length < text.size()) {
      pango_layout_index_to_pos(layout.get(), static_cast<int>(i + length), &next);
    } else {
      int width = 0;
      pango_layout_get_size(layout.get(), &width, nullptr);
      next.x = width;
    }
    advances.push_back(std::max(0.0, ToPixels(next.x - here.x)));
    if (length == 4) advances.push_back(0);
    i += length;
  }
  return advances;
}

// The lines of one paragraph: the whole text, or with a width the pieces Pango breaks it into.
std::vector<std::string> BreakParagraph(const Font& font, double pixelSize,
                                        const std::string& paragraph, double wrapWidth) {
  if (wrapWidth <= 0 || paragraph.empty()) return {paragraph};
  LayoutPtr layout = MakeLayout(font, pixelSize, paragraph);
  pango_layout_set_width(layout.get(), static_cast<int>(std::max(1.0, wrapWidth) * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  std::vector<std::string> pieces;
  for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l != nullptr; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    std::string piece = paragraph.substr(static_cast<std::size_t>(line->start_index),
                                         static_cast<std::size_t>(line->length));
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    pieces.push_back(piece);
  }
  return pieces;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(current);
      current.clear();
    } else {
      current += text[i];
    }
  }
  lines.push_back(current);
  return lines;
}

}  // namespace

std::string StandInFamily(std::string_view name) {
  const bool mincho =
      name.find("明朝") != std::string_view::npos || name.find("Mincho") != std::string_view::npos;
  const bool proportional = name.find("Ｐ") != std::string_view::npos ||
                            name.find("MS P") != std::string_view::npos ||
                            name.find("UI") != std::string_view::npos;
  const bool japanese = mincho || name.find("ゴシック") != std::string_view::npos ||
                        name.find("Gothic") != std::string_view::npos;
  if (mincho) return proportional ? "IPAPMincho" : "IPAMincho";
  if (japanese && !proportional) return "IPAGothic";
  return "IPAPGothic";
}

double TextAdvance(const Font& font, std::string_view text) {
  if (text.empty()) return 0;
  LayoutPtr layout = MakeLayout(font, font.sizePoints * kPixelsPerPoint, text);
  int width = 0;
  pango_layout_get_size(layout.get(), &width, nullptr);
  return ToPixels(width);
}

TextLayout LayOutText(const TextRun& run) {
  TextLayout out;
  out.pixelSize = run.font.sizePoints * kPixelsPerPoint;
  const double available = std::max(0.0, run.box.width - run.indentPixels);
  std::vector<std::string> lines;
  const auto breakAll = [&] {
    lines.clear();
    for (const std::string& paragraph : SplitLines(run.text)) {
      for (std::string& piece :
           BreakParagraph(run.font, out.pixelSize, paragraph, run.wrap ? available : 0)) {
        lines.push_back(std::move(piece));
      }
    }
  };
  breakAll();
  if (run.shrink && !run.wrap && available > 0) {
    double widest = 0;
    for (const std::string& line : lines) {
      Font sized = run.font;
      sized.sizePoints = out.pixelSize / kPixelsPerPoint;
      widest = std::max(widest, TextAdvance(sized, line));
    }
    if (widest > available) out.pixelSize *= available / widest;
  }

  LayoutPtr probe = MakeLayout(run.font, out.pixelSize, "X");
  PangoFontMetrics* metrics =
      pango_context_get_metrics(SharedContext(), pango_layout_get_font_description(probe.get()),
                                pango_context_get_language(SharedContext()));
  out.ascent = ToPixels(pango_font_metrics_get_ascent(metrics));
  out.descent = ToPixels(pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);

  const double lineHeight = out.ascent + out.descent;
  const double total = lineHeight * static_cast<double>(lines.size());
  double top = run.box.y;
  if (run.vertical == VAlign::kCenter) top = run.box.y + (run.box.height - total) / 2;
  if (run.vertical == VAlign::kBottom) top = run.box.Bottom() - total;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.text = lines[i];
    line.advances = CodeUnitAdvances(run.font, out.pixelSize, line.text);
    for (double a : line.advances) line.width += a;
    switch (run.horizontal) {
      case HAlign::kLeft:
        line.x = run.box.x + run.indentPixels;
        break;
      case HAlign::kCenter:
        line.x = run.box.x + (run.box.width - line.width) / 2;
        break;
      case HAlign::kRight:
        line.x = run.box.Right() - run.indentPixels - line.width;
        break;
    }
    line.baseline = top + lineHeight * static_cast<double>(i) + out.ascent;
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace sim::render

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's default suppressions, for sanitized builds: fontconfig, Pango, HarfBuzz, cairo
// and GLib keep process-wide caches (font lists, font maps, shaping plans, type registrations)
// that they never free. Defined here because every program that draws text links this file.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\nleak:libharfbuzz.so\nleak:libcairo.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n";
}
#endif
