#pragma once
// Whether the active sheet, the selection and the workbook suit a command, and the small
// probes behind that decision.

#include <memory>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/core/command_table.h"

namespace kiravel {

// Runs the tests in their fixed order; the first that fails shows its warning (with the window
// title) and answers False. Accepting switches Excel's events and alerts off.
bool CheckCommandContext(AddinContext& context, const std::string& windowTitle,
                         const GuardFlags& flags);

// True while a cell is being edited. Never raises.
bool IsEditMode(AddinContext& context);
// True while design mode is on. Never raises.
bool IsDesignMode(AddinContext& context);
// True when the range's entire columns or entire rows are hidden. A mixed answer from Excel
// cannot be turned into a Boolean and raises "invalid use of Null".
bool IsSelectionHidden(const host::Range& range);
// True when a merge-area head of the range lies in a hidden row or column.
bool HasHiddenCells(const host::Range& range);
// True for one cell, or for a range whose cells are all merged.
bool IsSingleCell(const host::Range& range);
// wholly: every cell merged; otherwise: some cells merged and some not.
bool IsMergedRange(const host::Range& range, bool wholly);
// A cell whose merge area starts at itself: the top-left cell of a merged block, or a cell
// that is not merged.
bool IsMergeAreaHead(const host::Range& cell);

}  // namespace kiravel
