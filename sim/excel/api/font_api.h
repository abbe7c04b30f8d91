#pragma once
// Font objects over the model: of a text box's text and of the "Normal" style (the cells' font
// is range_font.cpp's).

#include <memory>

#include "addin/core/host/font.h"
#include "sim/excel/grid/area.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

std::shared_ptr<kiravel::host::Font> MakeShapeFont(std::weak_ptr<SheetModel> sheet,
                                                   std::weak_ptr<ShapeRecord> shape);
// The "Normal" style's font: MS PGothic 11, regular.
std::shared_ptr<kiravel::host::Font> MakeNormalStyleFont();

}  // namespace sim::excel
