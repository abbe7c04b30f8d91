#pragma once
// The state of one simulated Excel instance: application settings, the open workbooks in
// opening order with the stacking order of their windows, and the command bars.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/core/xl_constants.h"
#include "sim/excel/formula/cell_engine.h"
#include "sim/excel/model/command_bar_model.h"
#include "sim/excel/model/picture_state.h"
#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

struct ApplicationSettings {
  std::string version = "11.0";  // Application.Version: "9.0", "10.0" or "11.0"
  int32_t referenceStyle = kiravel::xl::xlA1;
  int32_t calculation = kiravel::xl::xlCalculationAutomatic;
  bool copyObjectsWithCells = true;
  bool enableEvents = true;
  bool displayAlerts = true;
  bool displayStatusBar = true;
  bool screenUpdating = true;
  int32_t cursor = kiravel::xl::xlDefault;
  int32_t cutCopyMode = 0;  // 0, xlCopy or xlCut
  std::optional<std::string> statusBar;  // the text shown, or nullopt while Excel shows its own
  std::string caption = "Microsoft Excel";  // the application's part of the title bar
  bool editMode = false;    // a cell is being edited
  bool designMode = false;  // design mode is on
  // Application.UsableWidth: the room for a window inside the main window (1024 x 768 screen).
  double usableWidth = 762;
};

class ExcelModel {
 public:
  ExcelModel();
  ExcelModel(const ExcelModel&) = delete;
  ExcelModel& operator=(const ExcelModel&) = delete;

  ApplicationSettings settings;
  PictureState pictures;  // the clipboard and files pictures go to (picture_state.h)
  CommandBarsModel commandBars;
  int32_t newWorkbookCount = 1;  // "Book1" was made at start-up; new workbooks count on
  // Called with each text put on the status bar (not when it is given back).
  std::function<void(const std::string&)> onStatusBarText;
  // Shows Excel's input box (title, prompt, default) to the person: the text typed or dragged,
  // nullopt for Cancel.
  std::function<std::optional<std::string>(const std::string& title, const std::string& prompt,
                                           const std::string& defaultText)>
      onInputBox;
  // Shows one of Excel's own alerts: an OK box with the warning icon titled "Microsoft Excel".
  std::function<void(const std::string& text)> onAlert;

  // The cells last copied to the clipboard (Range.Copy), while copy mode marks them.
  struct CopiedCells {
    const SheetModel* sheet = nullptr;
    AreaList areas;
  };
  std::optional<CopiedCells> copiedCells;
  // Called when Copy or Cut puts cells on the clipboard, which Excel then takes over from
  // whatever it held; false when the clipboard cannot be opened (the copy fails).
  std::function<bool()> onCellsToClipboard;
  // CopyPicture puts its pictures on the clipboard through pictures.toClipboard.
  // Copy or cut to the clipboard: the moving border round the cells and CutCopyMode xlCopy or
  // xlCut. Error 1004 "Range クラスの <method> メソッドが失敗しました。" when the clipboard
  // cannot be had.
  void PutCellsOnClipboard(const SheetModel& sheet, AreaList areas, int32_t mode);
  // CutCopyMode False: the moving border goes and nothing is left to paste.
  void EndCopyMode();

  void SetStatusBar(std::optional<std::string> text);
  // Application.Calculation: the setting and the cell engine's mode together (semiautomatic
  // calculates as automatic does: the tables it leaves out are not modelled).
  void SetCalculation(int32_t calculation);

  // The contents of every sheet of every open workbook, calculated together.
  CellEngine& Cells() { return *engine_; }
  const CellEngine& Cells() const { return *engine_; }

  // Workbooks in opening order.
  const std::vector<std::shared_ptr<WorkbookModel>>& Workbooks() const { return workbooks_; }
  // Opens a workbook; a visible one becomes the active one.
  WorkbookModel& OpenWorkbook(std::string name, std::string path, bool hidden = false);
  void CloseWorkbook(const WorkbookModel& workbook);
  WorkbookModel* FindWorkbook(const std::string& name) const;
  std::shared_ptr<WorkbookModel> Share(const WorkbookModel& workbook) const;
  int IndexOf(const WorkbookModel& workbook) const;  // 1-based opening position

  // Brings the workbook's window to the front of the stack.
  void ActivateWorkbook(WorkbookModel& workbook);
  // The front visible window's workbook; nullptr when no visible workbook is open.
  WorkbookModel* ActiveWorkbook() const;
  SheetModel* ActiveSheet() const;
  // Every workbook window, front to back, visible ones before hidden ones.
  std::vector<WorkbookModel*> WindowStack() const;

  // The main window's title: the application caption, and " - " with the active window's
  // caption while that window is maximised.
  std::string Title() const;

  // The live state of a control: built-in ones follow edit and design mode.
  bool ControlEnabled(const ControlModel& control) const;
  int32_t ControlState(const ControlModel& control) const;

 private:
  std::shared_ptr<CellEngine> engine_ = std::make_shared<CellEngine>();  // outlives the workbooks
  std::vector<std::shared_ptr<WorkbookModel>> workbooks_;
  std::vector<WorkbookModel*> stack_;  // front first
};

}  // namespace sim::excel
