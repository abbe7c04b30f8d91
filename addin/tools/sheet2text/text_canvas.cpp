#include "addin/tools/sheet2text/text_canvas.h"

#include "addin/tools/sheet2text/text_lines.h"

namespace kiravel::sheet2text {
namespace {

constexpr const char* kHorizontal = "─";
constexpr const char* kVertical = "│";
constexpr const char* kCross = "┼";

std::string Repeat(const char* piece, int32_t times) {
  std::string text;
  for (int32_t i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

std::string JunctionPiece(int32_t arms) {
  switch (arms) {
    case 5: return "│";
    case 7: return "├";
    case 9: return "┘";
    case 10: return "─";
    case 11: return "┴";
    case 13: return "┤";
    case 14: return "┬";
    case 15: return "┼";
    default: return "";  // 0: inside a box that spans rows and columns
  }
}

TextCanvas::TextCanvas(const CellTable& grid, const GridLayout& layout)
    : pieces_(2 * grid.Columns() + 2),
      lines_(static_cast<std::size_t>(layout.LastLine() + 1),
             std::vector<std::string>(static_cast<std::size_t>(2 * grid.Columns() + 2))) {
  DrawGrid(grid, layout);
  BlankMergedBoxes(grid, layout);
  SetJunctions(layout, grid.Rows());
  WriteTexts(grid, layout);
}

std::string& TextCanvas::At(int32_t line, int32_t piece) {
  return lines_.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(piece));
}

const std::string& TextCanvas::Piece(int32_t line, int32_t piece) const {
  return lines_.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(piece));
}

bool TextCanvas::Blank(int32_t line, int32_t piece) const {
  return Piece(line, piece).find_first_not_of(' ') == std::string::npos;
}

std::string TextCanvas::Line(int32_t i, int32_t firstPiece) const {
  std::string text;
  for (int32_t k = firstPiece; k < pieces_; ++k) text += Piece(i, k);
  return text;
}

void TextCanvas::DrawGrid(const CellTable& grid, const GridLayout& layout) {
  std::vector<bool> rule(lines_.size(), false);
  for (int32_t r = 0; r <= grid.Rows(); ++r)
    rule[static_cast<std::size_t>(layout.RuleLine(r))] = true;
  for (int32_t h = 0; h <= LastLine(); ++h) {
    const bool isRule = rule[static_cast<std::size_t>(h)];
    for (int32_t c = 0; c <= grid.Columns(); ++c) {
      const int32_t width = layout.ColWidth(c);
      At(h, 2 * c) = isRule ? Repeat(kHorizontal, width / 2)
                            : std::string(static_cast<std::size_t>(width), ' ');
      At(h, 2 * c + 1) = isRule ? kCross : kVertical;
    }
  }
}

void TextCanvas::BlankMergedBoxes(const CellTable& grid, const GridLayout& layout) {
  for (int32_t c = 1; c <= grid.Columns(); ++c) {
    for (int32_t r = 1; r <= grid.Rows(); ++r) {
      const Box& box = grid.At(c, r);
      if (!box.OwnsBox()) continue;
      const std::string blank(static_cast<std::size_t>(layout.SpanWidth(c, r)), ' ');
      for (int32_t k = 0; k < layout.SpanLines(c, r); ++k) {
        const int32_t h = layout.RowStart(r) + k;
        At(h, 2 * c) = blank;
        for (int32_t p = 1; p <= 2 * box.colSpan - 2; ++p) At(h, 2 * c + p).clear();
      }
    }
  }
}

void TextCanvas::SetJunctions(const GridLayout& layout, int32_t visibleRows) {
  const int32_t lastBorder = pieces_ - 1;
  for (int32_t r = 0; r <= visibleRows; ++r) {
    const int32_t h = layout.RuleLine(r);
    for (int32_t k = 1; k <= lastBorder; k += 2) {
      int32_t arms = 0;
      if (!Blank(h - 1, k)) arms += 1;
      if (k < lastBorder && !Blank(h, k + 1)) arms += 2;
      if (h < LastLine() && !Blank(h + 1, k)) arms += 4;
      if (!Blank(h, k - 1)) arms += 8;
      At(h, k) = JunctionPiece(arms);
    }
  }
}

void TextCanvas::WriteTexts(const CellTable& grid, const GridLayout& layout) {
  for (int32_t c = 0; c <= grid.Columns(); ++c) {
    for (int32_t r = 0; r <= grid.Rows(); ++r) {
      const Box& box = grid.At(c, r);
      if (!box.OwnsBox()) continue;
      const auto lines = SplitLines(box.text);
      const auto count = static_cast<int32_t>(lines.size());
      for (int32_t k = 0; k < layout.SpanLines(c, r) && k < count; ++k) {
        At(layout.RowStart(r) + k, 2 * c) = std::string(lines[static_cast<std::size_t>(k)]);
      }
    }
  }
}

}  // namespace kiravel::sheet2text
