#pragma once
// One simulated Excel instance: the model, the host contract over it, its main window on the
// simulated desktop, and what a person does with it (clicking menu buttons).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/core/host/application.h"
#include "sim/common/event_log.h"
#include "sim/common/person.h"
#include "sim/excel/model/excel_model.h"
#include "sim/windows/sim_clipboard.h"
#include "sim/windows/sim_desktop.h"
#include "sim/windows/sim_work_files.h"

namespace sim::excel {

class SimExcel {
 public:
  // Registers Excel's main window "XLMAIN", whose title follows the model, and records a
  // "statusBar" event with each text put on the status bar.
  SimExcel(sim::EventLog& log, sim::Person& person, sim::windows::SimDesktop& desktop);
  ~SimExcel();
  SimExcel(const SimExcel&) = delete;
  SimExcel& operator=(const SimExcel&) = delete;

  std::shared_ptr<kiravel::host::Application> Application() const { return application_; }
  ExcelModel& Model() { return model_; }
  const ExcelModel& Model() const { return model_; }
  kiravel::win::Hwnd MainWindow() const { return mainWindow_; }
  sim::Person& Person() { return person_; }

  // A person clicks the button found by captions under the bar ({"Kiravel(&S)", "塗りわけ(&S)"}):
  // every handler bound to it runs. An unknown or disabled control, or a button with nothing
  // bound, raises sim::ScriptError naming the path. Both menu bars can be clicked whatever sheet
  // is active (Excel itself shows the chart menu only while a chart is active), so that the
  // guard's refusals for chart sheets stay reachable.
  void ClickMenu(const std::string& bar, const std::vector<std::string>& captionPath);

  // Cells and pictures copied in this Excel take the Windows clipboard over from what it held
  // (pictures as metafiles or bitmaps); a clipboard that another window holds makes the copy
  // fail as Excel's does.
  void UseClipboard(sim::windows::SimClipboard& clipboard);
  // Excel's graphic filters write files on the machine (sim_excel_pictures.cpp).
  void UsePictureServices(sim::windows::SimWorkFiles& files);

 private:
  // Excel's input box: an "inputBox" event and the person's answer.
  std::optional<std::string> AskInputBox(const std::string& title, const std::string& prompt,
                                         const std::string& defaultText);

  ExcelModel model_;
  sim::EventLog& log_;
  sim::Person& person_;
  sim::windows::SimDesktop& desktop_;
  std::shared_ptr<kiravel::host::Application> application_;
  kiravel::win::Hwnd mainWindow_ = 0;
};

}  // namespace sim::excel
