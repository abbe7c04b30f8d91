#pragma once
// The 14 border styles of the edging-borders dialog (pictures imgStyle00 ... imgStyle13, two
// columns of seven) with the line style and weight each stands for, and their pictures.

#include <array>
#include <cstdint>
#include <memory>

#include "addin/core/xl_constants.h"
#include "addin/shared/forms/picture.h"

namespace kiravel {

struct BorderStyle {
  int32_t lineStyle;
  int32_t weight;
  const char* name;  // what the picture shows, for a person reading about it
};

inline constexpr int32_t kBorderStyleCount = 14;

inline constexpr std::array<BorderStyle, kBorderStyleCount> kBorderStyles = {{
    {xl::xlNone, xl::xlThin, "なし"},
    {xl::xlContinuous, xl::xlHairline, "極細線"},
    {xl::xlDot, xl::xlThin, "点線"},
    {xl::xlDashDotDot, xl::xlThin, "二点鎖線"},
    {xl::xlDashDot, xl::xlThin, "一点鎖線"},
    {xl::xlDash, xl::xlThin, "破線"},
    {xl::xlContinuous, xl::xlThin, "細線"},
    {xl::xlDashDotDot, xl::xlMedium, "二点鎖線（中）"},
    {xl::xlSlantDashDot, xl::xlThin, "斜め一点鎖線"},
    {xl::xlDashDot, xl::xlMedium, "一点鎖線（中）"},
    {xl::xlDash, xl::xlMedium, "破線（中）"},
    {xl::xlContinuous, xl::xlMedium, "中線"},
    {xl::xlContinuous, xl::xlThick, "太線"},
    {xl::xlDouble, xl::xlThin, "二重線"},
}};

// The picture of style i (0-13): a line sample as wide as the picture's column.
std::shared_ptr<const forms::Picture> BorderStylePicture(int32_t style);

}  // namespace kiravel
