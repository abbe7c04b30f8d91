#include "addin/tools/cellsoperation/cells_operation_support.h"

namespace kiravel::cells_operation {

// Excel compares the Parent objects; two open workbooks never share a name, so the names of
// the sheet and of its workbook tell the sheet apart.
bool IsOnSheet(const host::Range& range, const host::Worksheet& sheet) {
  auto parent = range.Worksheet();
  return parent->Name() == sheet.Name() && parent->Parent()->Name() == sheet.Parent()->Name();
}

}  // namespace kiravel::cells_operation
