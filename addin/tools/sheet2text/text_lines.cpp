#include "addin/tools/sheet2text/text_lines.h"

#include "addin/core/xl_constants.h"

namespace kiravel::sheet2text {
namespace {

std::string JoinLines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

int32_t CountLines(std::string_view text) {
  if (text.empty()) return 0;
  int32_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

std::string GetLine(std::string_view text, int32_t n) {
  const auto lines = SplitLines(text);
  if (n < 1 || static_cast<std::size_t>(n) > lines.size()) return {};
  return std::string(lines[static_cast<std::size_t>(n - 1)]);
}

std::string WrapCellText(std::string_view text, int32_t width, TextWidth& widths) {
  std::string folded;
  bool firstPart = true;
  for (std::string_view part : SplitLines(text)) {
    if (!firstPart) folded += '\n';
    firstPart = false;
    if (widths.Of(part) <= width) {
      folded += part;
      continue;
    }
    int32_t lineWidth = 0;
    for (std::size_t at = 0; at < part.size();) {
      const std::size_t length = CharacterLength(part, at);
      const std::string_view character = part.substr(at, length);
      const int32_t characterWidth = widths.OfCharacter(character);
      if (lineWidth > 0 && lineWidth + characterWidth > width) {
        folded += '\n';
        lineWidth = 0;
      }
      folded += character;
      lineWidth += characterWidth;
      at += length;
    }
  }
  return folded;
}

std::string AlignLines(std::string_view text, int32_t lines, int32_t verticalAlignment) {
  const int32_t extra = lines - CountLines(text);
  if (extra <= 0) return std::string(text);
  int32_t before = 0;
  if (verticalAlignment == xl::xlVAlignBottom) {
    before = extra;
  } else if (verticalAlignment == xl::xlVAlignCenter) {
    before = (extra + 1) / 2;
  }
  std::vector<std::string_view> padded(static_cast<std::size_t>(before), " ");
  for (std::string_view line : SplitLines(text)) padded.push_back(line);
  padded.resize(static_cast<std::size_t>(lines), " ");
  return JoinLines(padded);
}

std::string AlignLine(std::string_view line, int32_t width, int32_t horizontalAlignment,
                      TextWidth& widths) {
  const int32_t fill = width - widths.Of(line);
  if (fill <= 0) return std::string(line);
  int32_t before = 0;
  if (horizontalAlignment == xl::xlHAlignRight) {
    before = fill;
  } else if (horizontalAlignment == xl::xlHAlignCenter) {
    before = fill / 2;
  }
  std::string aligned(static_cast<std::size_t>(before), ' ');
  aligned += line;
  aligned.append(static_cast<std::size_t>(fill - before), ' ');
  return aligned;
}

}  // namespace kiravel::sheet2text
