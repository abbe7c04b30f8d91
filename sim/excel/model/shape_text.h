#pragma once
// The text a text box (or a comment) holds, its font and its alignment.

#include <cstdint>
#include <string>

#include "addin/core/xl_constants.h"
#include "sim/excel/model/cell_formats.h"

namespace sim::excel {

inline constexpr int32_t kUnderlineNone = -4142;  // xlUnderlineStyleNone

struct TextFont {
  std::string name = kStandardFontName;
  double size = kStandardFontSize;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  int32_t underline = kUnderlineNone;
  int32_t colorIndex = kiravel::xl::xlAutomatic;
  bool operator==(const TextFont&) const = default;
};

struct ShapeText {
  std::string text;
  TextFont font;
  int32_t horizontal = kiravel::xl::xlHAlignLeft;
  int32_t vertical = kiravel::xl::xlVAlignTop;
  bool operator==(const ShapeText&) const = default;
};

}  // namespace sim::excel
