#include "addin/tools/sheet2text/output_types.h"

#include <string_view>
#include <utility>

namespace kiravel::sheet2text {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string ReplaceAll(std::string text,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  for (const auto& [from, to] : pairs) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

bool StartsWithRule(const std::string& line) { return line.rfind("─", 0) == 0; }

void Append(std::string& output, std::string_view prefix, const std::string& line) {
  output += prefix;
  output += line;
  output += kLineEnd;
}

// A full frame around canvas lines from piece `firstPiece` on: the top frame made from line
// `topSource`, the body from line `firstBody` to X - 1, and the bottom frame from line X.
std::string Framed(const TextCanvas& canvas, int32_t firstPiece, int32_t topSource,
                   int32_t firstBody, std::string_view swallowedBorder) {
  std::string output;
  Append(output, "┌",
         ReplaceAll(canvas.Line(topSource, firstPiece),
                    {{"┼", "┬"}, {"┴", swallowedBorder}, {"┤", "┐"}}));
  for (int32_t i = firstBody; i < canvas.LastLine(); ++i) {
    const std::string line = canvas.Line(i, firstPiece);
    Append(output, StartsWithRule(line) ? "├" : "│", line);
  }
  Append(output, "└", canvas.Line(canvas.LastLine(), firstPiece));
  return output;
}

}  // namespace

std::string ComposeOutput(const TextCanvas& canvas, OutputType type) {
  switch (type) {
    case OutputType::HeadersFramed:
      // The rule under the header row has every column border, so its junctions frame the top.
      return Framed(canvas, 0, 1, 0, "┬");
    case OutputType::CellsFramed:
      // Directly above the first data row a border swallowed by a merged box is no junction.
      return Framed(canvas, 2, 1, 2, "─");
    case OutputType::HeadersOpen: break;
  }
  std::string output;
  for (int32_t i = 0; i <= canvas.LastLine(); ++i) Append(output, "", canvas.Line(i));
  return output;
}

}  // namespace kiravel::sheet2text
