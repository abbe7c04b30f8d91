#pragma once
// A sheet's drawing part read into the model's shapes: rectangles, ovals and text boxes (`sp`),
// lines (`cxnSp`, or an `sp` whose geometry is a line), freeforms (custom geometry of straight
// and cubic segments), groups (with their child coordinates) and their names, visibility,
// flips, line (colour, weight, dashes, compound style) and fill (a solid colour or none); the
// placement from the anchor. Positions come from each shape's transform, in EMU. Pictures,
// charts, other AutoShapes, theme colours and text are reported as warnings, once each.

#include <set>
#include <string>
#include <vector>

#include "sim/excel/model/palette.h"
#include "sim/excel/model/shape_record.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

std::vector<excel::ShapeRecord> ReadDrawing(const ZipPackage& package, const std::string& part,
                                            const excel::Palette& palette,
                                            std::set<std::string>& warnings);

}  // namespace sim::xlsx
