#pragma once
// The common Open dialog on the simulated desktop: a "#32770" window with the title and its
// OK and Cancel buttons (item 1 "開く(&O)", item 2 "キャンセル"), the hook called with
// WM_INITDIALOG on its child, and the person typing a path or cancelling. A path whose folder
// does not exist is refused with the dialog's own message (OFN_PATHMUSTEXIST) and the dialog
// asks again. A chosen file leaves its shortcut and its folder's in the Recent folder, as
// Windows does.

#include "addin/shared/win/common_dialog.h"
#include "sim/common/event_log.h"
#include "sim/common/person.h"
#include "sim/windows/file_system_sim.h"
#include "sim/windows/sim_desktop.h"
#include "sim/windows/sim_shell.h"
#include "sim/windows/sim_work_files.h"

namespace sim::windows {

inline constexpr const char* kFileDialogClass = "#32770";

class SimCommonDialogs : public kiravel::win::CommonDialogs {
 public:
  SimCommonDialogs(SimDesktop& desktop, SimWorkFiles& files, SimShell& shell)
      : desktop_(desktop), files_(files), shell_(shell) {}

  bool GetOpenFileNameA(kiravel::win::OpenFileNameA& dialog) override;

 private:
  SimDesktop& desktop_;
  SimWorkFiles& files_;
  SimShell& shell_;
};

}  // namespace sim::windows
