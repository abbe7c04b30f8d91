#include "sim/render/chart_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "sim/render/text_layout.h"

namespace sim::render {

namespace {

constexpr Rgb kFills[] = {{0x99, 0x99, 0xFF}, {0x99, 0x33, 0x66}, {0xFF, 0xFF, 0xCC},
                          {0xCC, 0xFF, 0xFF}, {0x66, 0x00, 0x66}, {0xFF, 0x80, 0x80},
                          {0x00, 0x66, 0xCC}, {0xCC, 0xCC, 0xFF}};
constexpr Rgb kLines[] = {{0x00, 0x00, 0x80}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00},
                          {0x00, 0xFF, 0xFF}, {0x80, 0x00, 0x80}, {0x80, 0x00, 0x00},
                          {0x00, 0x80, 0x80}, {0x00, 0x00, 0xFF}};

std::string NumberLabel(double v) {
  char buffer[32];
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%g", v);
  }
  return buffer;
}

// A step of 1, 2 or 5 times a power of ten giving at most eight steps over the span.
double NiceStep(double span) {
  if (span <= 0) return 1;
  const double raw = span / 8;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

struct Scale {
  double low = 0, high = 1, step = 1;
  double Share(double v) const { return high == low ? 0 : (v - low) / (high - low); }
};

Scale ValueScale(const ChartLook& c) {
  double low = 0, high = 0;
  for (const SeriesLook& s : c.series) {
    for (double v : s.values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  if (high == low) high = low + 1;
  Scale scale;
  scale.step = NiceStep(high - low);
  scale.low = std::floor(low / scale.step) * scale.step;
  scale.high = std::ceil(high / scale.step) * scale.step;
  // A largest value on a step gets one step of room above it, as Excel's automatic maximum.
  if (scale.high <= high + scale.step * 1e-9 && high > 0) scale.high += scale.step;
  return scale;
}

TextRun Label(const std::string& text, Box box, const Font& font, HAlign h, VAlign v) {
  TextRun run;
  run.text = text;
  run.box = box;
  run.font = font;
  run.horizontal = h;
  run.vertical = v;
  return run;
}

std::size_t CategoryCount(const ChartLook& c) {
  std::size_t n = c.categories.size();
  for (const SeriesLook& s : c.series) n = std::max(n, s.values.size());
  return n;
}

std::string CategoryName(const ChartLook& c, std::size_t i) {
  return i < c.categories.size() ? c.categories[i] : std::to_string(i + 1);
}

class ChartPainter {
 public:
  explicit ChartPainter(const ChartLook& chart) : c_(chart) {
    small_ = c_.font;
    title_ = c_.font;
    title_.bold = true;
    title_.sizePoints = c_.font.sizePoints + 1;
    lineHeight_ = std::ceil(small_.sizePoints * kPixelsPerPoint * 1.25);
  }

  Scene Draw() {
    Scene scene;
    scene.width = c_.width;
    scene.height = c_.height;
    const Box area{0, 0, static_cast<double>(c_.width), static_cast<double>(c_.height)};
    if (c_.areaFill) scene.Add(FillBox{area, Pattern{1, *c_.areaFill, *c_.areaFill}});
    Box inner{area.x + 8, area.y + 8, area.width - 16, area.height - 16};
    if (!c_.series.empty()) {
      if (!c_.title.empty()) {
        const double h = std::ceil(title_.sizePoints * kPixelsPerPoint * 1.5);
        scene.Add(Label(c_.title, Box{inner.x, inner.y, inner.width, h}, title_, HAlign::kCenter,
                        VAlign::kCenter));
        inner.y += h;
        inner.height -= h;
      }
      if (c_.legend) inner.width -= DrawLegend(scene, inner);
      if (c_.kind == ChartKind::kPie) {
        DrawPie(scene, inner);
      } else {
        DrawAxes(scene, inner);
      }
    }
    for (const ShapeLook& overlay : c_.overlays) DrawShape(scene, overlay);
    if (c_.areaBorder) {
      const double half = c_.areaBorder->width / 2;
      scene.Add(Path{{{half, half},
                      {c_.width - half, half},
                      {c_.width - half, c_.height - half},
                      {half, c_.height - half}},
                     true,
                     std::nullopt,
                     c_.areaBorder});
    }
    return scene;
  }

 private:
  std::vector<std::pair<std::string, Rgb>> LegendEntries() const {
    std::vector<std::pair<std::string, Rgb>> entries;
    if (c_.kind == ChartKind::kPie) {
      for (std::size_t i = 0; i < CategoryCount(c_); ++i)
        entries.emplace_back(CategoryName(c_, i), SeriesFillColor(i));
    } else {
      for (std::size_t i = 0; i < c_.series.size(); ++i) {
        const SeriesLook& s = c_.series[i];
        const Rgb color =
            s.color.value_or(c_.kind == ChartKind::kLine ? SeriesLineColor(i) : SeriesFillColor(i));
        entries.emplace_back(s.name.empty() ? "系列" + std::to_string(i + 1) : s.name, color);
      }
    }
    return entries;
  }

  // The legend at the right, centred vertically; answers the width it takes.
  double DrawLegend(Scene& scene, const Box& inner) {
    const auto entries = LegendEntries();
    double textWidth = 0;
    for (const auto& [name, color] : entries)
      textWidth = std::max(textWidth, TextAdvance(small_, name));
    const double width = textWidth + 30;
    const double height = lineHeight_ * static_cast<double>(entries.size()) + 8;
    const Box box{inner.Right() - width, inner.y + (inner.height - height) / 2, width, height};
    scene.Add(Path{
        {{box.x, box.y}, {box.Right(), box.y}, {box.Right(), box.Bottom()}, {box.x, box.Bottom()}},
        true,
        kWhite,
        Stroke{}});
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const double y = box.y + 4 + lineHeight_ * static_cast<double>(i);
      const Box key{box.x + 6, y + lineHeight_ / 2 - 3, 7, 7};
      if (c_.kind == ChartKind::kLine) {
        scene.Add(Line{Point{key.x - 2, key.y + 3.5}, Point{key.Right() + 2, key.y + 3.5},
                       Stroke{entries[i].second, 2}});
      } else {
        scene.Add(Path{{{key.x, key.y},
                        {key.Right(), key.y},
                        {key.Right(), key.Bottom()},
                        {key.x, key.Bottom()}},
                       true,
                       entries[i].second,
                       Stroke{}});
      }
      scene.Add(Label(entries[i].first, Box{key.Right() + 6, y, textWidth + 4, lineHeight_}, small_,
                      HAlign::kLeft, VAlign::kCenter));
    }
    return width + 8;
  }

  void DrawAxes(Scene& scene, const Box& inner) {
    const Scale scale = ValueScale(c_);
    const bool bar = c_.kind == ChartKind::kBar;
    const std::size_t n = std::max<std::size_t>(1, CategoryCount(c_));
    double labelWidth = 0;
    for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
      labelWidth = std::max(labelWidth, TextAdvance(small_, NumberLabel(v)));
    }
    double categoryWidth = 0;
    for (std::size_t i = 0; i < n; ++i)
      categoryWidth = std::max(categoryWidth, TextAdvance(small_, CategoryName(c_, i)));
    const double left = inner.x + (bar ? categoryWidth : labelWidth) + 8;
    const double bottom = inner.Bottom() - lineHeight_ - 4;
    const Box plot{left, inner.y + 4, std::max(1.0, inner.Right() - left - 4),
                   std::max(1.0, bottom - inner.y - 4)};
    scene.Add(FillBox{plot, Pattern{1, c_.plotFill, c_.plotFill}});
    const Stroke axis{kBlack, 1};
    // Value gridlines and labels.
    for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
      const double share = scale.Share(v);
      if (bar) {
        const double x = std::floor(plot.x + share * plot.width) + 0.5;
        scene.Add(Line{Point{x, plot.y}, Point{x, plot.Bottom()}, axis});
        scene.Add(Label(NumberLabel(v), Box{x - 40, plot.Bottom() + 2, 80, lineHeight_}, small_,
                        HAlign::kCenter, VAlign::kTop));
      } else {
        const double y = std::floor(plot.Bottom() - share * plot.height) + 0.5;
        scene.Add(Line{Point{plot.x, y}, Point{plot.Right(), y}, axis});
        scene.Add(Label(NumberLabel(v),
                        Box{inner.x, y - lineHeight_ / 2, plot.x - inner.x - 6, lineHeight_},
                        small_, HAlign::kRight, VAlign::kCenter));
      }
    }
    const double zero = scale.Share(0);
    const double slot = (bar ? plot.height : plot.width) / static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double start = (bar ? plot.y : plot.x) + slot * static_cast<double>(i);
      if (bar) {
        scene.Add(Label(CategoryName(c_, n - 1 - i),
                        Box{inner.x, start, plot.x - inner.x - 4, slot}, small_, HAlign::kRight,
                        VAlign::kCenter));
      } else {
        scene.Add(Label(CategoryName(c_, i), Box{start, plot.Bottom() + 2, slot, lineHeight_},
                        small_, HAlign::kCenter, VAlign::kTop));
      }
    }
    if (c_.kind == ChartKind::kLine) {
      DrawLines(scene, plot, scale, slot);
    } else {
      DrawBars(scene, plot, scale, slot, zero, bar);
    }
    scene.Add(Path{{{plot.x + 0.5, plot.y},
                    {plot.x + 0.5, plot.Bottom() + 0.5},
                    {plot.Right(), plot.Bottom() + 0.5}},
                   false,
                   std::nullopt,
                   axis});
  }

  void DrawBars(Scene& scene, const Box& plot, const Scale& scale, double slot, double zero,
                bool bar) {
    const std::size_t count = std::max<std::size_t>(1, c_.series.size());
    // Excel's gap width: the space between categories is 150 % of one bar.
    const double thickness = slot / (static_cast<double>(count) + 1.5);
    const double gap = 1.5 * thickness;
    for (std::size_t s = 0; s < c_.series.size(); ++s) {
      const Rgb color = c_.series[s].color.value_or(SeriesFillColor(s));
      for (std::size_t i = 0; i < c_.series[s].values.size(); ++i) {
        const double share = scale.Share(c_.series[s].values[i]);
        if (bar) {
          const std::size_t row = CategoryCount(c_) - 1 - i;
          const double y = plot.y + slot * static_cast<double>(row) + gap / 2 +
                           thickness * static_cast<double>(count - 1 - s);
          const double x0 = plot.x + zero * plot.width, x1 = plot.x + share * plot.width;
          AddBar(scene, Box{std::min(x0, x1), y, std::fabs(x1 - x0), thickness}, color);
        } else {
          const double x =
              plot.x + slot * static_cast<double>(i) + gap / 2 + thickness * static_cast<double>(s);
          const double y0 = plot.Bottom() - zero * plot.height,
                       y1 = plot.Bottom() - share * plot.height;
          AddBar(scene, Box{x, std::min(y0, y1), thickness, std::fabs(y1 - y0)}, color);
        }
      }
    }
  }

  static void AddBar(Scene& scene, const Box& b, Rgb color) {
    const double x0 = std::round(b.x) + 0.5, y0 = std::round(b.y) + 0.5;
    const double x1 = std::round(b.Right()) + 0.5, y1 = std::round(b.Bottom()) + 0.5;
    scene.Add(Path{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, color, Stroke{}});
  }

  void DrawLines(Scene& scene, const Box& plot, const Scale& scale, double slot) {
    for (std::size_t s = 0; s < c_.series.size(); ++s) {
      const Rgb color = c_.series[s].color.value_or(SeriesLineColor(s));
      std::vector<Point> points;
      for (std::size_t i = 0; i < c_.series[s].values.size(); ++i) {
        points.push_back(Point{plot.x + slot * (static_cast<double>(i) + 0.5),
                               plot.Bottom() - scale.Share(c_.series[s].values[i]) * plot.height});
      }
      scene.Add(Path{points, false, std::nullopt, Stroke{color, 2}});
      for (const Point& p : points) {
        scene.Add(
            Path{{{p.x - 3, p.y - 3}, {p.x + 3, p.y - 3}, {p.x + 3, p.y + 3}, {p.x - 3, p.y + 3}},
                 true,
                 color,
                 Stroke{color, 1}});
      }
    }
  }

  void DrawPie(Scene& scene, const Box& inner) {
    if (c_.series.empty()) return;
    const std::vector<double>& values = c_.series[0].values;
    double total = 0;
    for (double v : values) total += std::max(0.0, v);
    const double diameter = std::max(1.0, std::min(inner.width, inner.height) - 16);
    const Point centre{inner.x + inner.width / 2, inner.y + inner.height / 2};
    const double radius = diameter / 2;
    if (total <= 0) return;
    double angle = -std::numbers::pi / 2;  // Excel starts at twelve o'clock, clockwise
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double sweep = 2 * std::numbers::pi * std::max(0.0, values[i]) / total;
      std::vector<Point> points{centre};
      const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 90))));
      for (int k = 0; k <= steps; ++k) {
        const double a = angle + sweep * k / steps;
        points.push_back(Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
      }
      scene.Add(Path{points, true, SeriesFillColor(i), Stroke{}});
      angle += sweep;
    }
  }

  const ChartLook& c_;
  Font small_, title_;
  double lineHeight_ = 0;
};

}  // namespace

Rgb SeriesFillColor(std::size_t n) { return kFills[n % 8]; }
Rgb SeriesLineColor(std::size_t n) { return kLines[n % 8]; }

Scene DrawChart(const ChartLook& chart) { return ChartPainter(chart).Draw(); }

}  // namespace sim::render
