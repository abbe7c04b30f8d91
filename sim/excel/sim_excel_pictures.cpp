// Excel's graphic filters' files on the machine.

#include "sim/excel/sim_excel.h"

namespace sim::excel {

void SimExcel::UsePictureServices(sim::windows::SimWorkFiles& files) {
  model_.pictures.writeFile = [&files](const std::string& path, std::vector<std::uint8_t> bytes) {
    files.Write(path, std::move(bytes));
  };
}

}  // namespace sim::excel
