#include "sim/excel/sim_excel.h"

namespace sim::excel {

void SimExcel::UseClipboard(sim::windows::SimClipboard& clipboard) {
  model_.onCellsToClipboard = [this, &clipboard] {
    if (!clipboard.OpenClipboard(mainWindow_)) return false;
    clipboard.EmptyClipboard();
    clipboard.CloseClipboard();
    return true;
  };
}

}  // namespace sim::excel
