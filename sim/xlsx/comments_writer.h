#pragma once
// A sheet's comments as the two parts Excel keeps them in: the comments part (cell, author,
// text) and the legacy VML drawing that shows each note (its box as an anchor, shown or hidden).

#include <string>

#include "sim/excel/model/sheet_model.h"

namespace sim::xlsx {

bool HasComments(const excel::SheetModel& sheet);

std::string CommentsPart(const excel::SheetModel& sheet);

// `sheetNumber` (1-based) keeps the notes' shape ids apart from other sheets'.
std::string CommentsVmlPart(const excel::SheetModel& sheet, int sheetNumber);

}  // namespace sim::xlsx
