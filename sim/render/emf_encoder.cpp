// The display list as an enhanced metafile, record by record through libUEMF. One logical
// unit is one pixel (MM_TEXT); the frame gives the size at 96 dpi in 0.01 mm.

#include <uemf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "sim/render/dashes.h"
#include "sim/render/encoders.h"
#include "sim/render/fill_patterns.h"
#include "sim/render/render_error.h"
#include "sim/render/text_layout.h"

namespace sim::render {

namespace {

constexpr double kHundredthsOfMmPerPixel = 2540.0 / 96.0;

std::int32_t Unit(double v) { return static_cast<std::int32_t>(std::floor(v)); }

U_COLORREF ColorRef(Rgb c) { return colorref3_set(c.r, c.g, c.b); }

U_RECTL RectOf(const Box& b) {
  return rectl_set(point32_set(Unit(b.x), Unit(b.y)),
                   point32_set(Unit(b.Right()), Unit(b.Bottom())));
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
    if (i + length > utf8.size()) length = 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return out;
}

// A device-independent bitmap of 24-bit pixels, bottom row first, rows padded to 4 bytes.
struct Dib {
  PU_BITMAPINFO info = nullptr;
  std::vector<char> pixels;
  ~Dib() { std::free(info); }
};

template <typename PixelAt>
void FillDib(Dib& dib, int width, int height, PixelAt pixelAt) {
  const int stride = (width * 3 + 3) / 4 * 4;
  dib.pixels.assign(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    char* row = dib.pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixelAt(x, y);
      row[x * 3] = static_cast<char>(c.b);
      row[x * 3 + 1] = static_cast<char>(c.g);
      row[x * 3 + 2] = static_cast<char>(c.r);
    }
  }
  const U_BITMAPINFOHEADER header = bitmapinfoheader_set(
      width, height, 1, 24, U_BI_RGB, static_cast<uint32_t>(dib.pixels.size()), 3780, 3780, 0, 0);
  dib.info = bitmapinfo_set(header, nullptr);
}

class EmfWriter {
 public:
  explicit EmfWriter(const Scene& scene) : scene_(scene) {
    track_.allocated = 1 << 16;
    track_.chunk = 1 << 16;
    track_.buf = static_cast<char*>(std::malloc(track_.allocated));
    if (track_.buf == nullptr || emf_htable_create(128, 128, &handles_) != 0) {
      std::free(track_.buf);
      throw RenderError("libUEMF could not start a metafile");
    }
  }
  ~EmfWriter() {
    std::free(track_.buf);
    emf_htable_free(&handles_);
  }
  EmfWriter(const EmfWriter&) = delete;
  EmfWriter& operator=(const EmfWriter&) = delete;

  Bytes Write() {
    const U_RECTL bounds =
        rectl_set(point32_set(0, 0), point32_set(scene_.width - 1, scene_.height - 1));
    const U_RECTL frame = rectl_set(
        point32_set(0, 0),
        point32_set(
            static_cast<int32_t>(std::lround(scene_.width * kHundredthsOfMmPerPixel)) - 1,
            static_cast<int32_t>(std::lround(scene_.height * kHundredthsOfMmPerPixel)) - 1));
    Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1280, 1024),
                           sizel_set(339, 271), 0));
    Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
    Append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    operator()(
        FillBox{Box{0, 0, static_cast<double>(scene_.width), static_cast<double>(scene_.height)},
                Pattern{1, scene_.background, scene_.background}});
    int depth = 0;
    for (const Item& item : scene_.items) {
      if (std::holds_alternative<PushClip>(item)) ++depth;
      if (std::holds_alternative<PopClip>(item)) {
        if (depth == 0) continue;
        --depth;
      }
      std::visit(*this, item);
    }
    while (depth-- > 0) operator()(PopClip{});
    DeleteObjects();
    Append(U_EMREOF_set(0, nullptr, &track_));
    auto* header = reinterpret_cast<U_EMRHEADER*>(track_.buf);
    header->nBytes = static_cast<uint32_t>(track_.used);
    header->nRecords = track_.records;
    header->nHandles = static_cast<uint16_t>(handles_->peak + 1);
    return Bytes(track_.buf, track_.buf + track_.used);
  }

  void operator()(const FillBox& f) {
    const auto mask = PatternMaskOf(f.fill.pattern);
    if (mask) {
      SelectPatternBrush(f.fill, *mask);
    } else {
      SelectBrush(f.fill.fore);
    }
    SelectStock(U_NULL_PEN, selected_.pen);
    // With no pen GDI fills one pixel less to the right and below.
    Append(U_EMRRECTANGLE_set(
        rectl_set(point32_set(Unit(f.box.x), Unit(f.box.y)),
                  point32_set(Unit(f.box.Right()) + 1, Unit(f.box.Bottom()) + 1))));
  }

  void operator()(const Line& l) {
    SelectPen(l.stroke);
    Append(U_EMRMOVETOEX_set(point32_set(Unit(l.from.x), Unit(l.from.y))));
    Append(U_EMRLINETO_set(point32_set(Unit(l.to.x), Unit(l.to.y))));
  }

  void operator()(const Path& p) {
    if (p.points.empty()) return;
    std::vector<U_POINTL> points;
    for (const Point& q : p.points) points.push_back(point32_set(Unit(q.x), Unit(q.y)));
    SelectOutline(p.stroke, p.closed ? p.fill : std::nullopt);
    const auto count = static_cast<uint32_t>(points.size());
    Append(p.closed ? U_EMRPOLYGON_set(BoundsOf(points), count, points.data())
                    : U_EMRPOLYLINE_set(BoundsOf(points), count, points.data()));
  }

  void operator()(const Ellipse& e) {
    SelectOutline(e.stroke, e.fill);
    Append(U_EMRELLIPSE_set(RectOf(e.box)));
  }

  void operator()(const TextRun& t) {
    if (t.text.empty()) return;
    const TextLayout layout = LayOutText(t);
    const Box clip = t.clip.value_or(t.box);
    SelectFont(t.font, static_cast<int32_t>(std::lround(layout.pixelSize)));
    if (!selected_.textColor || *selected_.textColor != t.font.color) {
      Append(U_EMRSETTEXTCOLOR_set(ColorRef(t.font.color)));
      selected_.textColor = t.font.color;
    }
    for (const TextLine& line : layout.lines) {
      std::u16string units = Utf16(line.text);
      if (units.empty()) continue;
      // Whole-pixel advances that add up to the line's width without drifting.
      std::vector<uint32_t> dx;
      double exact = 0;
      int32_t placed = 0;
      for (std::size_t i = 0; i < units.size(); ++i) {
        exact += i < line.advances.size() ? line.advances[i] : 0;
        const auto next = static_cast<int32_t>(std::lround(exact));
        dx.push_back(static_cast<uint32_t>(std::max(0, next - placed)));
        placed = next;
      }
      // ETO_CLIPPED keeps the text inside the clip box without a clipping region of its own.
      char* text = emrtext_set(point32_set(static_cast<int32_t>(std::lround(line.x)),
                                           static_cast<int32_t>(std::lround(line.baseline))),
                               static_cast<U_NUM_STR>(units.size()), 2, units.data(), U_ETO_CLIPPED,
                               RectOf(clip), dx.data());
      const U_RECTL bounds =
          rectl_set(point32_set(static_cast<int32_t>(line.x),
                                static_cast<int32_t>(line.baseline - layout.ascent)),
                    point32_set(static_cast<int32_t>(line.x + line.width),
                                static_cast<int32_t>(line.baseline + layout.descent)));
      Append(
          U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(text)));
      std::free(text);
    }
  }

  void operator()(const Image& image) {
    if (!image.pixels || image.pixels->width <= 0 || image.pixels->height <= 0) return;
    const Raster& px = *image.pixels;
    Dib dib;
    FillDib(dib, px.width, px.height, [&](int x, int y) { return px.At(x, y); });
    const U_RECTL bounds = RectOf(image.box);
    Append(U_EMRSTRETCHDIBITS_set(bounds, point32_set(Unit(image.box.x), Unit(image.box.y)),
                                  point32_set(static_cast<int32_t>(std::lround(image.box.width)),
                                              static_cast<int32_t>(std::lround(image.box.height))),
                                  point32_set(0, 0), point32_set(px.width, px.height),
                                  U_DIB_RGB_COLORS, U_SRCCOPY, dib.info,
                                  static_cast<uint32_t>(dib.pixels.size()), dib.pixels.data()));
  }

  void operator()(const PushClip& c) {
    savedSelections_.push_back(selected_);
    Append(U_EMRSAVEDC_set());
    Append(U_EMRINTERSECTCLIPRECT_set(RectOf(c.box)));
  }

  // RestoreDC selects again what was selected at the SaveDC.
  void operator()(const PopClip&) {
    Append(U_EMRRESTOREDC_set(-1));
    if (!savedSelections_.empty()) {
      selected_ = savedSelections_.back();
      savedSelections_.pop_back();
    }
  }

 private:
  void Append(char* record) {
    if (record == nullptr ||
        emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), &track_, 1) != 0) {
      throw RenderError("libUEMF could not add a record to the metafile");
    }
  }

  static U_RECTL BoundsOf(const std::vector<U_POINTL>& points) {
    U_RECTL r = rectl_set(points[0], points[0]);
    for (const U_POINTL& p : points) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x);
      r.bottom = std::max(r.bottom, p.y);
    }
    return r;
  }

  // Pens, brushes and fonts are made once for each look and kept selected while the next item
  // wants the same: a sheet of thousands of cells needs a handful of objects, not thousands.
  struct Selection {
    uint32_t pen = U_NULL_PEN;
    uint32_t brush = U_NULL_BRUSH;
    uint32_t font = U_DEVICE_DEFAULT_FONT;
    std::optional<Rgb> textColor;
  };

  void SelectStock(uint32_t object, uint32_t& slot) {
    if (slot == object) return;
    Append(selectobject_set(object, handles_));
    slot = object;
  }

  void SelectPen(const Stroke& stroke) {
    const std::vector<double> dashes = DashLengths(stroke);
    std::vector<U_STYLEENTRY> entries;
    for (double d : dashes) entries.push_back(static_cast<U_STYLEENTRY>(std::lround(d)));
    const auto width = static_cast<uint32_t>(std::max(1L, std::lround(stroke.width)));
    std::string key = std::to_string(width) + ":" + std::to_string(ColorNumber(stroke.color));
    for (U_STYLEENTRY e : entries) key += "," + std::to_string(e);
    auto found = pens_.find(key);
    if (found == pens_.end()) {
      const uint32_t style =
          U_PS_GEOMETRIC | U_PS_ENDCAP_FLAT | (entries.empty() ? U_PS_SOLID : U_PS_USERSTYLE);
      PU_EXTLOGPEN pen = extlogpen_set(style, width, U_BS_SOLID, ColorRef(stroke.color), 0,
                                       static_cast<U_NUM_STYLEENTRY>(entries.size()),
                                       entries.empty() ? nullptr : entries.data());
      uint32_t handle = 0;
      char* record = extcreatepen_set(&handle, handles_, nullptr, 0, nullptr, pen);
      std::free(pen);
      Append(record);
      found = pens_.emplace(key, handle).first;
    }
    SelectStock(found->second, selected_.pen);
  }

  void SelectBrush(Rgb color) {
    auto found = brushes_.find(std::to_string(ColorNumber(color)));
    if (found == brushes_.end()) {
      uint32_t handle = 0;
      Append(
          createbrushindirect_set(&handle, handles_, logbrush_set(U_BS_SOLID, ColorRef(color), 0)));
      found = brushes_.emplace(std::to_string(ColorNumber(color)), handle).first;
    }
    SelectStock(found->second, selected_.brush);
  }

  void SelectPatternBrush(const Pattern& fill, const PatternMask& mask) {
    const std::string key = "p" + std::to_string(fill.pattern) + ":" +
                            std::to_string(ColorNumber(fill.fore)) + ":" +
                            std::to_string(ColorNumber(fill.back));
    auto found = brushes_.find(key);
    if (found == brushes_.end()) {
      Dib dib;
      FillDib(dib, 8, 8,
              [&](int x, int y) { return ((mask[y] >> (7 - x)) & 1) ? fill.fore : fill.back; });
      uint32_t handle = 0;
      Append(createdibpatternbrushpt_set(&handle, handles_, U_DIB_RGB_COLORS, dib.info,
                                         static_cast<uint32_t>(dib.pixels.size()),
                                         dib.pixels.data()));
      found = brushes_.emplace(key, handle).first;
    }
    SelectStock(found->second, selected_.brush);
  }

  void SelectOutline(const std::optional<Stroke>& stroke, const std::optional<Rgb>& fill) {
    if (stroke) {
      SelectPen(*stroke);
    } else {
      SelectStock(U_NULL_PEN, selected_.pen);
    }
    if (fill) {
      SelectBrush(*fill);
    } else {
      SelectStock(U_NULL_BRUSH, selected_.brush);
    }
  }

  void SelectFont(const Font& f, int32_t pixelSize) {
    const std::string key = f.name + ":" + std::to_string(pixelSize) + ":" + (f.bold ? "b" : "") +
                            (f.italic ? "i" : "") + (f.underline ? "u" : "") +
                            (f.strikethrough ? "s" : "");
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
      std::u16string face = Utf16(f.name).substr(0, U_LF_FACESIZE - 1);
      std::vector<uint16_t> faceName(U_LF_FACESIZE, 0);
      std::copy(face.begin(), face.end(), faceName.begin());
      const U_LOGFONT font = logfont_set(
          -pixelSize, 0, 0, 0, f.bold ? U_FW_BOLD : U_FW_NORMAL, f.italic, f.underline,
          f.strikethrough, U_SHIFTJIS_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
          U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, faceName.data());
      uint32_t handle = 0;
      Append(extcreatefontindirectw_set(&handle, handles_, reinterpret_cast<const char*>(&font),
                                        nullptr));
      found = fonts_.emplace(key, handle).first;
    }
    SelectStock(found->second, selected_.font);
  }

  // Selects the stock objects again and deletes every object made.
  void DeleteObjects() {
    SelectStock(U_NULL_PEN, selected_.pen);
    SelectStock(U_NULL_BRUSH, selected_.brush);
    SelectStock(U_DEVICE_DEFAULT_FONT, selected_.font);
    for (auto* table : {&pens_, &brushes_, &fonts_}) {
      for (auto& [key, handle] : *table) Append(deleteobject_set(&handle, handles_));
      table->clear();
    }
  }

  const Scene& scene_;
  Selection selected_;
  std::vector<Selection> savedSelections_;  // one for each SaveDC of a clip
  std::map<std::string, uint32_t> pens_, brushes_, fonts_;
  EMFTRACK track_{};
  EMFHANDLES* handles_ = nullptr;
};

}  // namespace

Bytes EncodeEmf(const Scene& scene) {
  if (scene.width <= 0 || scene.height <= 0 || scene.width > kMaxCanvasPixels ||
      scene.height > kMaxCanvasPixels) {
    throw RenderError("a metafile of " + std::to_string(scene.width) + " x " +
                      std::to_string(scene.height) + " pixels cannot be written");
  }
  EmfWriter writer(scene);
  return writer.Write();
}

}  // namespace sim::render
