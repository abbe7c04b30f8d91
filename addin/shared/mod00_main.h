#pragma once
// Shared routines of the add-in (mod00Main).

#include "addin/core/addin_context.h"

namespace kiravel {

// Puts Excel's main window on top of other windows or takes it off again (useWindowHandle),
// or only activates Excel by its caption. Every step ignores errors.
void SetExcelTopmost(AddinContext& context, bool useWindowHandle, bool topmost);

}  // namespace kiravel
