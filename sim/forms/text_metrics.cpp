#include "sim/forms/text_metrics.h"

#include <algorithm>

namespace sim::forms {

namespace {

// The width of the UTF-8 character at text[at], and its length in bytes.
std::pair<double, size_t> CharacterAt(const std::string& text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {kHalfWidthPoints, 1};
  const size_t length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  if (length == 3 && at + 2 < text.size()) {
    // Half-width katakana, U+FF61 to U+FF9F: EF BD A1 .. EF BE 9F.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if (byte == 0xEF && ((second == 0xBD && third >= 0xA1) || second == 0xBE)) {
      return {kHalfWidthPoints, 3};
    }
  }
  return {kFullWidthPoints, length};
}

}  // namespace

kiravel::forms::TextExtent MeasureDialogText(const std::string& text, double wrapWidth) {
  double widest = 0, line = 0;
  int lines = 1;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == '\r') {
      ++at;
      continue;
    }
    if (text[at] == '\n') {
      ++lines;
      line = 0;
      ++at;
      continue;
    }
    const auto [width, length] = CharacterAt(text, at);
    if (wrapWidth > 0 && line > 0 && line + width > wrapWidth) {
      ++lines;
      line = 0;
    }
    line += width;
    widest = std::max(widest, line);
    at += length;
  }
  return {widest, lines * kLineHeightPoints};
}

}  // namespace sim::forms
