#pragma once
// The state picture export changes in Excel and puts back on every exit (cls01PicSave::Restore).

#include <memory>

#include "addin/core/host/host.h"
#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/tools/picsave/cls01_pic_save.h"

namespace kiravel {

// What the run changes in Excel, and the clean-up that runs on every exit with each step's
// errors ignored: the Chart toolbar enabled, a work workbook closed unsaved, the gridline option
// and DisplayDrawingObjects put back when step 4 changed them and step 6 did not run, drawing
// unlocked.
struct cls01PicSave::Restore {
  explicit Restore(AddinContext& addin) : context(addin) {}
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

  AddinContext& context;
  bool drawingLocked = false;
  std::shared_ptr<host::CommandBar> chartBar;
  std::shared_ptr<host::Workbook> work;
  bool excelChanged = false;
  bool printGridlines = false;  // which gridline option was kept: PageSetup's or the window's
  bool keptGridlines = true;
  std::shared_ptr<host::Worksheet> sheet;
  std::shared_ptr<host::Window> window;
  int32_t keptDisplay = xl::xlDisplayShapes;

  void Lock() {
    IgnoreErrors([this] {
      auto& desktop = context.windows.desktop;
      drawingLocked = desktop.LockWindowUpdate(desktop.GetDesktopWindow());
    });
  }
  void Unlock() {
    if (!drawingLocked) return;
    IgnoreErrors([this] { context.windows.desktop.LockWindowUpdate(0); });
    drawingLocked = false;
  }
  // Step 6's half: the gridline option and the workbook's DisplayDrawingObjects as they were.
  void PutBackExcel() {
    if (!excelChanged) return;
    excelChanged = false;
    IgnoreErrors([this] {
      if (printGridlines) {
        sheet->PageSetup()->SetPrintGridlines(keptGridlines);
      } else {
        window->SetDisplayGridlines(keptGridlines);
      }
    });
    IgnoreErrors([this] { sheet->Parent()->SetDisplayDrawingObjects(keptDisplay); });
  }
  ~Restore() {
    if (chartBar) IgnoreErrors([this] { chartBar->SetEnabled(true); });
    if (work) IgnoreErrors([this] { work->Close(false); });
    PutBackExcel();
    Unlock();
  }
};

}  // namespace kiravel
