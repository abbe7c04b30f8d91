#include "sim/common/file_dialog_seen.h"

namespace sim {

std::string Describe(const FileDialogSeen& dialog) {
  return "file dialog \"" + dialog.title + "\"";
}

}  // namespace sim
