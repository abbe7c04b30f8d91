#include "sim/xlsx/shape_text_xml.h"

#include <cmath>
#include <utility>

#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

namespace {

using namespace kiravel::xl;

constexpr std::pair<std::string_view, int32_t> kAlgnWords[] = {{"l", xlHAlignLeft},
                                                               {"ctr", xlHAlignCenter},
                                                               {"r", xlHAlignRight},
                                                               {"just", xlHAlignJustify},
                                                               {"dist", xlHAlignDistributed}};
constexpr std::pair<std::string_view, int32_t> kAnchorWords[] = {{"t", xlVAlignTop},
                                                                 {"ctr", xlVAlignCenter},
                                                                 {"b", xlVAlignBottom},
                                                                 {"just", xlVAlignJustify},
                                                                 {"dist", xlVAlignDistributed}};

template <size_t N>
std::optional<int32_t> ValueOf(const std::pair<std::string_view, int32_t> (&words)[N],
                               std::string_view word) {
  for (const auto& [name, value] : words) {
    if (name == word) return value;
  }
  return std::nullopt;
}

template <size_t N>
std::string_view WordOf(const std::pair<std::string_view, int32_t> (&words)[N], int32_t value) {
  for (const auto& [name, known] : words) {
    if (known == value) return name;
  }
  return words[0].first;
}

}  // namespace

std::optional<int32_t> HorizontalFromAlgn(std::string_view word) { return ValueOf(kAlgnWords, word); }

std::optional<int32_t> VerticalFromAnchor(std::string_view word) {
  return ValueOf(kAnchorWords, word);
}

void AppendTextBody(std::string& out, const excel::ShapeText& text) {
  const excel::TextFont& font = text.font;
  std::string runProperties = " lang=\"ja-JP\" altLang=\"en-US\" sz=\"" +
                              std::to_string(std::lround(font.size * 100)) + "\"";
  if (font.bold) runProperties += " b=\"1\"";
  if (font.italic) runProperties += " i=\"1\"";
  const std::string typeface = Escaped(font.name);
  const std::string fontFaces =
      "<a:latin typeface=\"" + typeface + "\"/><a:ea typeface=\"" + typeface + "\"/>";
  const std::string paragraphStart =
      std::string("<a:p><a:pPr algn=\"") + std::string(WordOf(kAlgnWords, text.horizontal)) +
      "\"/>";
  out += std::string("<xdr:txBody><a:bodyPr vertOverflow=\"clip\" wrap=\"square\" rtlCol=\"0\" "
                     "anchor=\"") +
         std::string(WordOf(kAnchorWords, text.vertical)) + "\"/><a:lstStyle/>";
  // A line break of either kind ("\r\n", "\r", "\n") starts a new paragraph.
  size_t start = 0;
  for (;;) {
    const size_t end = text.text.find_first_of("\r\n", start);
    const std::string_view line =
        std::string_view(text.text).substr(start, end == std::string::npos ? end : end - start);
    out += paragraphStart;
    if (!line.empty()) {
      out += "<a:r><a:rPr" + runProperties + ">" + fontFaces + "</a:rPr><a:t>";
      AppendEscaped(out, line);
      out += "</a:t></a:r>";
    }
    out += "<a:endParaRPr" + runProperties + "/></a:p>";
    if (end == std::string::npos) break;
    start = end + (text.text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  out += "</xdr:txBody>";
}

}  // namespace sim::xlsx
