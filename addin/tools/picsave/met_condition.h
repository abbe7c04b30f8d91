#pragma once
// Conditional formats frozen for the heading frame's copy: which of a cell's conditions holds,
// and that condition's look applied to a cell of the copy as a plain format (the copy's own
// conditions removed), so that the picture shows what the source shows.

#include <cstdint>

#include "addin/core/addin_context.h"
#include "addin/core/host/range.h"

namespace kiravel::picsave {

// The 1-based index of the cell's first condition that holds, 0 when none does. The cell is
// activated; each condition is evaluated on the cell's sheet, an evaluation error counting as
// not met.
int32_t FindMetCondition(AddinContext& context, host::Range& cell);

// Removes every condition of the target cell, then gives it each font, border and fill property
// that the source cell's condition sets (a property the condition leaves alone stays).
void ApplyConditionFormat(host::Range& source, host::Range& target, int32_t index);

}  // namespace kiravel::picsave
