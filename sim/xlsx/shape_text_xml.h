#pragma once
// The text of a shape as DrawingML's <xdr:txBody> holds it: paragraphs (one a line of the text),
// the runs' font (name, size, bold, italic) and the alignment (a paragraph's algn, the body's
// anchor), both ways.

#include <optional>
#include <string>
#include <string_view>

#include "sim/excel/model/shape_text.h"

namespace sim::xlsx {

void AppendTextBody(std::string& out, const excel::ShapeText& text);

// algn ("l", "ctr", "r", "just", "dist") and anchor ("t", "ctr", "b", "just", "dist").
std::optional<int32_t> HorizontalFromAlgn(std::string_view word);
std::optional<int32_t> VerticalFromAnchor(std::string_view word);

}  // namespace sim::xlsx
