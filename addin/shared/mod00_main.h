#pragma once
// Shared routines of the add-in (mod00Main).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/addin_context.h"
#include "addin/core/host/shapes.h"

namespace kiravel {

// Puts Excel's main window on top of other windows or takes it off again (useWindowHandle),
// or only activates Excel by its caption. Every step ignores errors.
void SetExcelTopmost(AddinContext& context, bool useWindowHandle, bool topmost);

// --- Range and shape utilities (range_utilities.cpp). Pure queries: none changes the workbook.

// The major version of Excel: the text of Application.Version up to its first "." (11 for
// "11.0").
int32_t ExcelMajorVersion(AddinContext& context);
// The address the add-in shows the user for a range: relative A1 form (C5, B2:D4) under A1
// references, absolute R1C1 form (R5C3) under R1C1 references. With useFirstCellOfMerge a wholly
// merged range is described by its first cell.
std::string FormatCellAddress(AddinContext& context, const host::Range& range, bool useFirstCellOfMerge);
// The last cell of the range's first area (Cells(Cells.Count)).
std::shared_ptr<host::Range> LastCellOf(const host::Range& range);
// The range's extent to the far edges of its last cell, in points.
float RangeWidthToLastCell(const host::Range& range);
float RangeHeightToLastCell(const host::Range& range);
// Whether the cell's merged block lies inside the range (an unmerged cell always does).
bool IsMergeAreaWithin(AddinContext& context, const host::Range& cell, const std::shared_ptr<host::Range>& range);
// The visible cells of the range; nullptr when none is visible. Never raises.
std::shared_ptr<host::Range> VisibleCellsOf(AddinContext& context, const std::shared_ptr<host::Range>& range);
// Replaces the collection by the shapes that lie wholly inside the range's box, and answers
// True when some other shape over the range's cells overlaps it only partly (with
// startsInsideOnly, a shape that starts inside and sticks out only right or down is not
// counted). Yields to the message loop after every shape.
bool CollectShapesInRange(AddinContext& context, const host::Range& range,
                          std::vector<std::shared_ptr<host::Shape>>& collection, bool startsInsideOnly);

}  // namespace kiravel
