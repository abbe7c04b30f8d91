#pragma once
// The words of SpreadsheetML's styles part beside the Excel constants the model keeps: border
// styles, fill patterns, alignments, the built-in number formats and colours; and DrawingML's
// words for shape lines. The
// reader and the writer share them, so a file written reads back as it was.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/excel/model/cell_format.h"
#include "sim/excel/model/palette.h"

namespace sim::xlsx {

// One word of a table of words for constants.
struct XmlWord {
  std::string_view word;
  int32_t value;
};

// The constant of a word of the table, or nullopt.
template <size_t N>
std::optional<int32_t> WordValue(const std::array<XmlWord, N>& words, std::string_view word) {
  for (const XmlWord& entry : words) {
    if (entry.word == word) return entry.value;
  }
  return std::nullopt;
}

// The first word of the table for a constant, or "".
template <size_t N>
std::string_view ValueWord(const std::array<XmlWord, N>& words, int32_t value) {
  for (const XmlWord& entry : words) {
    if (entry.value == value) return entry.word;
  }
  return "";
}

// A border style ("thin", "mediumDashed", ...) as XlLineStyle and XlBorderWeight; nullopt for
// a word that is not one.
std::optional<excel::LineFormat> BorderStyleLine(std::string_view style);
// The style word for a line (lineStyle and weight; the colour is not part of it); "" for none.
std::string_view BorderStyleWord(const excel::LineFormat& line);

// patternType words ("solid", "gray125", ...) and XlPattern.
std::optional<int32_t> PatternValue(std::string_view word);
std::string_view PatternWord(int32_t pattern);

// Horizontal ("left", "centerContinuous", ...) and vertical ("top", "center", ...) alignment.
std::optional<int32_t> HorizontalValue(std::string_view word);
std::string_view HorizontalWord(int32_t horizontal);  // "" for general
std::optional<int32_t> VerticalValue(std::string_view word);
std::string_view VerticalWord(int32_t vertical);  // "" for bottom

// XlOrientation's constants beside degrees.
inline constexpr int32_t kOrientationVertical = -4166;  // stacked letters
inline constexpr int32_t kOrientationUpward = -4171;
inline constexpr int32_t kOrientationDownward = -4170;

// DrawingML's words for a shape line's dashes (prstDash) and compound style (cmpd) beside
// MsoLineDashStyle and MsoLineStyle, and its unit.
inline constexpr double kEmuPerPoint = 12700;
std::optional<int32_t> DashStyleValue(std::string_view prstDash);
std::string_view DashStyleWord(int32_t dashStyle);
std::optional<int32_t> LineStyleValue(std::string_view cmpd);
std::string_view LineStyleWord(int32_t style);

// The code of a built-in number format id as Japanese Excel shows it; "" for an id that is not
// built in.
std::string BuiltinNumberFormat(uint32_t id);

// Colours: "FFRRGGBB" (ARGB) and the Excel colour number R + 256·G + 65536·B.
int32_t ColorFromArgb(uint8_t red, uint8_t green, uint8_t blue);
std::string ArgbText(int32_t color);

}  // namespace sim::xlsx
