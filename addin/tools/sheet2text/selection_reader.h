#pragma once
// Reads what the text image is made of from the selection, through the host: first its shape
// (which rows and columns show), then, once the output type is chosen, every cell once.

#include "addin/core/host/application.h"
#include "addin/core/host/range.h"
#include "addin/tools/sheet2text/sheet_snapshot.h"

namespace kiravel::sheet2text {

// R, C, the first row and column, and the hidden state of every row and column.
SelectionShape ReadSelectionShape(const host::Range& selection);

// Every cell's text, value kind, alignment and merged area, column by column; the columns'
// widths; the application's reference style.
SheetSnapshot ReadSheetSnapshot(host::Application& app, const host::Range& selection,
                                SelectionShape shape);

}  // namespace kiravel::sheet2text
