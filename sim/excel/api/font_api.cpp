#include "sim/excel/api/font_api.h"

#include <optional>

#include "addin/core/xl_constants.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/api/excel_errors.h"
#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/palette.h"
#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

namespace xl = kiravel::xl;
using kiravel::Variant;

namespace {

int32_t ColorIndexOfNumber(const WorkbookModel& book, int32_t color) {
  return NearestColorIndex(book.colors, color);
}

Variant ColorOfIndex(const WorkbookModel& book, int32_t colorIndex) {
  if (colorIndex < 1 || colorIndex > 56) return Variant(0.0);  // automatic: black
  return Variant(static_cast<double>(book.colors[static_cast<std::size_t>(colorIndex - 1)]));
}

// A font kept whole in a TextFont: a text box's, or a style's.
class TextFontApi : public kiravel::host::Font {
 public:
  virtual TextFont& Font() const = 0;
  virtual const WorkbookModel& Book() const = 0;

  Variant Name() const override { return Variant(Font().name); }
  void SetName(const std::string& name) override { Font().name = name; }
  Variant Size() const override { return Variant(Font().size); }
  void SetSize(double points) override {
    if (points < 1 || points > 409) ThrowPropertySetFailed("Size", "Font");
    Font().size = points;
  }
  Variant Bold() const override { return Variant(Font().bold); }
  void SetBold(bool bold) override { Font().bold = bold; }
  Variant Italic() const override { return Variant(Font().italic); }
  void SetItalic(bool italic) override { Font().italic = italic; }
  Variant Underline() const override { return Variant(static_cast<double>(Font().underline)); }
  void SetUnderline(int32_t underline) override { Font().underline = underline; }
  Variant Strikethrough() const override { return Variant(Font().strikethrough); }
  void SetStrikethrough(bool strikethrough) override { Font().strikethrough = strikethrough; }
  Variant ColorIndex() const override { return Variant(static_cast<double>(Font().colorIndex)); }
  void SetColorIndex(int32_t colorIndex) override {
    if (colorIndex != xl::xlAutomatic && (colorIndex < 1 || colorIndex > 56))
      ThrowPropertySetFailed("ColorIndex", "Font");
    Font().colorIndex = colorIndex;
  }
  Variant Color() const override { return ColorOfIndex(Book(), Font().colorIndex); }
  void SetColor(int32_t color) override { Font().colorIndex = ColorIndexOfNumber(Book(), color); }
};

class ShapeFontApi : public TextFontApi {
 public:
  ShapeFontApi(std::weak_ptr<SheetModel> sheet, std::weak_ptr<ShapeRecord> shape)
      : sheet_(std::move(sheet)), shape_(std::move(shape)) {}
  TextFont& Font() const override { return LockOrThrow(shape_)->text.font; }
  const WorkbookModel& Book() const override { return LockOrThrow(sheet_)->Workbook(); }

 private:
  std::weak_ptr<SheetModel> sheet_;
  std::weak_ptr<ShapeRecord> shape_;
};

class NormalStyleFontApi : public kiravel::host::Font {
 public:
  Variant Name() const override { return Variant(std::string(kStandardFontName)); }
  void SetName(const std::string&) override { Refuse(); }
  Variant Size() const override { return Variant(kStandardFontSize); }
  void SetSize(double) override { Refuse(); }
  Variant Bold() const override { return Variant(false); }
  void SetBold(bool) override { Refuse(); }
  Variant Italic() const override { return Variant(false); }
  void SetItalic(bool) override { Refuse(); }
  Variant Underline() const override { return Variant(static_cast<double>(kUnderlineNone)); }
  void SetUnderline(int32_t) override { Refuse(); }
  Variant Strikethrough() const override { return Variant(false); }
  void SetStrikethrough(bool) override { Refuse(); }
  Variant ColorIndex() const override { return Variant(static_cast<double>(xl::xlAutomatic)); }
  void SetColorIndex(int32_t) override { Refuse(); }
  Variant Color() const override { return Variant(0.0); }
  void SetColor(int32_t) override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { ThrowUnimplemented("changing the Normal style's font"); }
};

}  // namespace

std::shared_ptr<kiravel::host::Font> MakeShapeFont(std::weak_ptr<SheetModel> sheet,
                                                   std::weak_ptr<ShapeRecord> shape) {
  return std::make_shared<ShapeFontApi>(std::move(sheet), std::move(shape));
}

std::shared_ptr<kiravel::host::Font> MakeNormalStyleFont() {
  return std::make_shared<NormalStyleFontApi>();
}

}  // namespace sim::excel
