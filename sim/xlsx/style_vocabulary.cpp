#include "sim/xlsx/style_vocabulary.h"

#include <array>
#include <cstdio>

namespace sim::xlsx {

namespace {

namespace xl = kiravel::xl;

struct BorderWord {
  std::string_view word;
  int32_t lineStyle;
  int32_t weight;
};

// The first entry of a line style and weight is the one written.
constexpr std::array kBorderWords{
    BorderWord{"thin", xl::xlContinuous, xl::xlThin},
    BorderWord{"medium", xl::xlContinuous, xl::xlMedium},
    BorderWord{"thick", xl::xlContinuous, xl::xlThick},
    BorderWord{"hair", xl::xlContinuous, xl::xlHairline},
    BorderWord{"dashed", xl::xlDash, xl::xlThin},
    BorderWord{"mediumDashed", xl::xlDash, xl::xlMedium},
    BorderWord{"dotted", xl::xlDot, xl::xlThin},
    BorderWord{"double", xl::xlDouble, xl::xlThick},
    BorderWord{"dashDot", xl::xlDashDot, xl::xlThin},
    BorderWord{"mediumDashDot", xl::xlDashDot, xl::xlMedium},
    BorderWord{"dashDotDot", xl::xlDashDotDot, xl::xlThin},
    BorderWord{"mediumDashDotDot", xl::xlDashDotDot, xl::xlMedium},
    BorderWord{"slantDashDot", xl::xlSlantDashDot, xl::xlMedium},
};

constexpr std::array kPatternWords{
    XmlWord{"none", xl::xlNone},
    XmlWord{"solid", xl::xlSolid},
    XmlWord{"mediumGray", xl::xlGray50},
    XmlWord{"darkGray", -4126},
    XmlWord{"lightGray", -4124},
    XmlWord{"darkHorizontal", -4128},
    XmlWord{"darkVertical", -4166},
    XmlWord{"darkDown", xl::xlDown},
    XmlWord{"darkUp", xl::xlUp},
    XmlWord{"darkGrid", 9},
    XmlWord{"darkTrellis", 10},
    XmlWord{"lightHorizontal", 11},
    XmlWord{"lightVertical", 12},
    XmlWord{"lightDown", 13},
    XmlWord{"lightUp", 14},
    XmlWord{"lightGrid", 15},
    XmlWord{"lightTrellis", 16},
    XmlWord{"gray125", 17},
    XmlWord{"gray0625", 18},
};

constexpr std::array kHorizontalWords{
    XmlWord{"general", xl::xlHAlignGeneral},
    XmlWord{"left", xl::xlHAlignLeft},
    XmlWord{"center", xl::xlHAlignCenter},
    XmlWord{"right", xl::xlHAlignRight},
    XmlWord{"fill", xl::xlHAlignFill},
    XmlWord{"justify", xl::xlHAlignJustify},
    XmlWord{"centerContinuous", xl::xlHAlignCenterAcrossSelection},
    XmlWord{"distributed", xl::xlHAlignDistributed},
};

constexpr std::array kVerticalWords{
    XmlWord{"bottom", xl::xlVAlignBottom},           XmlWord{"top", xl::xlVAlignTop},
    XmlWord{"center", xl::xlVAlignCenter},           XmlWord{"justify", xl::xlVAlignJustify},
    XmlWord{"distributed", xl::xlVAlignDistributed},
};

// DrawingML line dashes and compound styles; the first word of a value is the one written.
constexpr std::array kDashWords{
    XmlWord{"solid", xl::msoLineSolid},
    XmlWord{"sysDot", xl::msoLineSquareDot},
    XmlWord{"dot", xl::msoLineRoundDot},
    XmlWord{"sysDash", xl::msoLineDash},
    XmlWord{"dash", xl::msoLineDash},
    XmlWord{"dashDot", xl::msoLineDashDot},
    XmlWord{"sysDashDot", xl::msoLineDashDot},
    XmlWord{"sysDashDotDot", xl::msoLineDashDotDot},
    XmlWord{"lgDashDotDot", xl::msoLineDashDotDot},
    XmlWord{"lgDash", xl::msoLineLongDash},
    XmlWord{"lgDashDot", xl::msoLineLongDashDot},
};

constexpr std::array kCompoundWords{
    XmlWord{"sng", xl::msoLineSingle},           XmlWord{"dbl", xl::msoLineThinThin},
    XmlWord{"thinThick", xl::msoLineThinThick},  XmlWord{"thickThin", xl::msoLineThickThin},
    XmlWord{"tri", xl::msoLineThickBetweenThin},
};

}  // namespace

std::optional<excel::LineFormat> BorderStyleLine(std::string_view style) {
  for (const BorderWord& entry : kBorderWords) {
    if (entry.word == style) {
      excel::LineFormat line;
      line.lineStyle = entry.lineStyle;
      line.weight = entry.weight;
      return line;
    }
  }
  return std::nullopt;
}

std::string_view BorderStyleWord(const excel::LineFormat& line) {
  if (line.IsNone()) return "";
  for (const BorderWord& entry : kBorderWords) {
    if (entry.lineStyle == line.lineStyle && entry.weight == line.weight) return entry.word;
  }
  // A style drawn at one weight only (double, slanted dash-dot) keeps its style.
  for (const BorderWord& entry : kBorderWords) {
    if (entry.lineStyle == line.lineStyle) return entry.word;
  }
  return "thin";
}

std::optional<int32_t> PatternValue(std::string_view word) {
  return WordValue(kPatternWords, word);
}
std::string_view PatternWord(int32_t pattern) {
  const std::string_view word = ValueWord(kPatternWords, pattern);
  return word.empty() ? "solid" : word;
}

std::optional<int32_t> HorizontalValue(std::string_view word) {
  return WordValue(kHorizontalWords, word);
}
std::string_view HorizontalWord(int32_t horizontal) {
  return horizontal == xl::xlHAlignGeneral ? "" : ValueWord(kHorizontalWords, horizontal);
}
std::optional<int32_t> VerticalValue(std::string_view word) {
  return WordValue(kVerticalWords, word);
}
std::string_view VerticalWord(int32_t vertical) {
  return vertical == xl::xlVAlignBottom ? "" : ValueWord(kVerticalWords, vertical);
}

std::string BuiltinNumberFormat(uint32_t id) {
  static const char* const kCodes[] = {
      "General",
      "0",
      "0.00",
      "#,##0",
      "#,##0.00",
      "\"¥\"#,##0;\"¥\"\\-#,##0",
      "\"¥\"#,##0;[Red]\"¥\"\\-#,##0",
      "\"¥\"#,##0.00;\"¥\"\\-#,##0.00",
      "\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00",
      "0%",
      "0.00%",
      "0.00E+00",
      "# ?/?",
      "# ?\?/??",
      "yyyy/m/d",
      "d-mmm-yy",
      "d-mmm",
      "mmm-yy",
      "h:mm AM/PM",
      "h:mm:ss AM/PM",
      "h:mm",
      "h:mm:ss",
      "yyyy/m/d h:mm",
      "",
      "",
      "",
      "",
      "[$-411]ge.m.d",
      "[$-411]ggge\"年\"m\"月\"d\"日\"",
      "[$-411]ggge\"年\"m\"月\"d\"日\"",
      "m/d/yy",
      "yyyy\"年\"m\"月\"d\"日\"",
      "h\"時\"mm\"分\"",
      "h\"時\"mm\"分\"ss\"秒\"",
      "yyyy\"年\"m\"月\"",
      "m\"月\"d\"日\"",
      "[$-411]ge.m.d",
      "#,##0 ;(#,##0)",
      "#,##0 ;[Red](#,##0)",
      "#,##0.00;(#,##0.00)",
      "#,##0.00;[Red](#,##0.00)",
      "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ",
      "_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ ",
      "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"?\?_ ;_ @_ ",
      "_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"?\?_ ;_ @_ ",
      "mm:ss",
      "[h]:mm:ss",
      "mm:ss.0",
      "##0.0E+0",
      "@",
  };
  if (id < std::size(kCodes)) return kCodes[id];
  // The Japanese dates 50-58 repeat 27, 28, 34 and 35.
  static const uint32_t kJapaneseRepeats[] = {27, 28, 34, 35, 28, 34, 35, 27, 28};
  if (id >= 50 && id <= 58) return kCodes[kJapaneseRepeats[id - 50]];
  return "";
}

int32_t ColorFromArgb(uint8_t red, uint8_t green, uint8_t blue) {
  return red + 256 * green + 65536 * blue;
}

std::string ArgbText(int32_t color) {
  char text[9];
  std::snprintf(text, sizeof text, "FF%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

std::optional<int32_t> DashStyleValue(std::string_view prstDash) {
  return WordValue(kDashWords, prstDash);
}
std::string_view DashStyleWord(int32_t dashStyle) {
  const std::string_view word = ValueWord(kDashWords, dashStyle);
  return word.empty() ? "solid" : word;
}
std::optional<int32_t> LineStyleValue(std::string_view cmpd) {
  return WordValue(kCompoundWords, cmpd);
}
std::string_view LineStyleWord(int32_t style) {
  const std::string_view word = ValueWord(kCompoundWords, style);
  return word.empty() ? "sng" : word;
}

}  // namespace sim::xlsx
