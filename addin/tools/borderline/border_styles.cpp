#include "addin/tools/borderline/border_styles.h"

#include <string>
#include <vector>

namespace kiravel {

namespace {

class LineSample : public forms::Picture {
 public:
  explicit LineSample(int32_t style) : style_(style) {}
  double WidthPoints() const override { return 54; }
  double HeightPoints() const override { return 12; }
  std::string Description() const override {
    return std::string("罫線スタイル：") + kBorderStyles[static_cast<size_t>(style_)].name;
  }
  std::vector<std::string> InkRows() const override;

 private:
  int32_t style_;
};

// The dash pattern of a line style, repeated along the sample ('#' ink, '.' gap).
std::string DashPattern(int32_t lineStyle) {
  switch (lineStyle) {
    case xl::xlDot: return "#.";
    case xl::xlDash: return "####..";
    case xl::xlDashDot: return "#####..#..";
    case xl::xlDashDotDot: return "#####..#..#..";
    case xl::xlSlantDashDot: return "######.#.";
    default: return "#";
  }
}

// A 72 × 16 pixel sample: the line across the middle, as thick as its weight (a hairline dotted
// finely, a double line as two thin ones); nothing for "none".
std::vector<std::string> LineSample::InkRows() const {
  constexpr size_t kWidth = 72, kHeight = 16;
  std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
  const BorderStyle& style = kBorderStyles[static_cast<size_t>(style_)];
  if (style.lineStyle == xl::xlNone) return rows;
  const std::string pattern = style.weight == xl::xlHairline ? "#." : DashPattern(style.lineStyle);
  const size_t thickness = style.weight == xl::xlThick ? 3 : style.weight == xl::xlMedium ? 2 : 1;
  std::vector<size_t> lines;
  if (style.lineStyle == xl::xlDouble) {
    lines = {kHeight / 2 - 2, kHeight / 2 + 1};
  } else {
    for (size_t row = 0; row < thickness; ++row) lines.push_back(kHeight / 2 - thickness / 2 + row);
  }
  for (size_t row : lines) {
    for (size_t x = 4; x + 4 < kWidth; ++x) rows[row][x] = pattern[(x - 4) % pattern.size()];
  }
  return rows;
}

}  // namespace

std::shared_ptr<const forms::Picture> BorderStylePicture(int32_t style) {
  return std::make_shared<LineSample>(style);
}

}  // namespace kiravel
