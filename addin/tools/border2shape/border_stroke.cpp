#include "addin/tools/border2shape/border_stroke.h"

#include <array>

#include "addin/core/host_error.h"

namespace kiravel {

namespace {

using namespace xl;

constexpr int32_t kAnyWeight = 0;

struct StyleRow {
  int32_t code;
  int32_t borderStyle, borderWeight;  // kAnyWeight matches every weight
  int32_t lineStyle, dashStyle;
  float weight;
};

// The first matching row decides: the thirteen styles of Excel's border palette.
constexpr std::array<StyleRow, 13> kStyles{{
    {2, xlContinuous, xlHairline, msoLineSingle, msoLineSolid, 0.25f},
    {3, xlDot, kAnyWeight, msoLineSingle, msoLineRoundDot, 0.5f},
    {4, xlDashDotDot, xlThin, msoLineSingle, msoLineDashDotDot, 0.5f},
    {5, xlDashDot, xlThin, msoLineSingle, msoLineLongDashDot, 0.5f},
    {6, xlDash, xlThin, msoLineSingle, msoLineSquareDot, 0.5f},
    {7, xlContinuous, xlThin, msoLineSingle, msoLineSolid, 0.75f},
    {8, xlDashDotDot, xlMedium, msoLineSingle, msoLineDashDotDot, 1.25f},
    {9, xlSlantDashDot, kAnyWeight, msoLineSingle, msoLineLongDashDot, 1.5f},
    {10, xlDashDot, xlMedium, msoLineSingle, msoLineLongDashDot, 1.25f},
    {11, xlDash, xlMedium, msoLineSingle, msoLineDash, 1.25f},
    {12, xlContinuous, xlMedium, msoLineSingle, msoLineSolid, 1.25f},
    {13, xlContinuous, xlThick, msoLineSingle, msoLineSolid, 2.0f},
    {14, xlDouble, kAnyWeight, msoLineThinThin, msoLineSolid, 3.0f},
}};

void ClearLine(BorderStroke& stroke) {
  stroke.LineStyle = 0;
  stroke.DashStyle = 0;
  stroke.Weight = 0;
  stroke.Rgb = -1;
}

}  // namespace

int32_t BorderStyleCode(int32_t lineStyle, int32_t weight, BorderStroke& stroke) {
  if (lineStyle == xlNone) {
    ClearLine(stroke);
    return kNoBorderCode;
  }
  for (const StyleRow& row : kStyles) {
    if (row.borderStyle != lineStyle ||
        (row.borderWeight != kAnyWeight && row.borderWeight != weight))
      continue;
    stroke.LineStyle = row.lineStyle;
    stroke.DashStyle = row.dashStyle;
    stroke.Weight = row.weight;
    return row.code;
  }
  ClearLine(stroke);
  return 0;
}

int32_t ReadBorderStyle(const host::Range& cell, int32_t index, BorderStroke& stroke) {
  ClearLine(stroke);
  try {
    const auto border = cell.Borders(index);
    stroke.Rgb = static_cast<int32_t>(border->Color().AsNumber());
    const auto lineStyle = static_cast<int32_t>(border->LineStyle().AsNumber());
    const auto weight = static_cast<int32_t>(border->Weight().AsNumber());
    return BorderStyleCode(lineStyle, weight, stroke);
  } catch (const HostError&) {
    ClearLine(stroke);
    return kNoBorderCode;
  }
}

}  // namespace kiravel
