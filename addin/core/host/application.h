#pragma once
// Excel's Application object: the one way the add-in reaches the spreadsheet host.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/host/charts.h"
#include "addin/core/host/command_bars.h"
#include "addin/core/host/object.h"
#include "addin/core/host/range.h"
#include "addin/core/host/shapes.h"
#include "addin/core/host/sheet.h"
#include "addin/core/host/workbook.h"
#include "addin/core/variant.h"

namespace kiravel::host {

class Application : public Object {
 public:
  std::string TypeName() const override { return "Application"; }

  virtual std::shared_ptr<host::Workbooks> Workbooks() const = 0;
  // nullptr when no visible workbook is open ("Nothing").
  virtual std::shared_ptr<Workbook> ActiveWorkbook() const = 0;
  virtual std::shared_ptr<Window> ActiveWindow() const = 0;
  virtual std::shared_ptr<Sheet> ActiveSheet() const = 0;
  // The chart being worked on: the active sheet when it is a chart sheet; nullptr otherwise.
  virtual std::shared_ptr<Chart> ActiveChart() const = 0;
  // A Range, a drawing object or several of them, a chart object...; nullptr when nothing is
  // selected (no workbook).
  virtual std::shared_ptr<Object> Selection() const = 0;
  virtual std::shared_ptr<host::Range> ActiveCell() const = 0;
  virtual std::shared_ptr<host::Windows> Windows() const = 0;
  virtual std::shared_ptr<host::CommandBars> CommandBars() const = 0;

  // Every cell of the active sheet.
  virtual std::shared_ptr<host::Range> Cells() const = 0;
  // An A1-style reference (Excel's Range takes A1 text whatever the reference style), on the
  // active sheet unless it names another sheet (and workbook).
  virtual std::shared_ptr<host::Range> Range(const std::string& reference) const = 0;
  // Ranges of one sheet; an error for ranges on different sheets.
  virtual std::shared_ptr<host::Range> Union(const std::vector<std::shared_ptr<host::Range>>& ranges) const = 0;
  // nullptr when the ranges have no cell in common.
  virtual std::shared_ptr<host::Range> Intersect(const std::vector<std::shared_ptr<host::Range>>& ranges) const = 0;

  // Application.InputBox. Only Type 8 (xl::kInputTypeReference) is asked for: the answer is the
  // range the person typed or dragged, on any sheet of any open workbook, or nullptr when the
  // person cancels (Excel answers False). An invalid reference gets Excel's own alert and the box
  // stays open. Other types raise an error.
  virtual std::shared_ptr<host::Range> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, int32_t type) = 0;
  // Selects the range, activating its sheet and workbook. With scroll its top-left cell goes to
  // the window's top-left corner; without, the window scrolls only as far as it must to show it.
  virtual void Goto(const std::shared_ptr<host::Range>& reference, bool scroll) = 0;

  // Recalculates every formula of every open workbook (F9).
  virtual void Calculate() = 0;
  // Evaluate on the active sheet (Worksheet.Evaluate).
  virtual Variant Evaluate(const std::string& expression) const = 0;
  // Runs an Excel 4 macro function and answers its value. "SELECTION()" while drawing objects
  // are selected answers their names, separated by commas.
  virtual Variant ExecuteExcel4Macro(const std::string& macro) = 0;

  virtual std::string Version() const = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;

  virtual int32_t Calculation() const = 0;
  virtual void SetCalculation(int32_t calculation) = 0;
  virtual bool CopyObjectsWithCells() const = 0;
  virtual void SetCopyObjectsWithCells(bool copy) = 0;
  virtual bool EnableEvents() const = 0;
  virtual void SetEnableEvents(bool enable) = 0;
  virtual bool DisplayAlerts() const = 0;
  virtual void SetDisplayAlerts(bool display) = 0;
  virtual bool DisplayStatusBar() const = 0;
  virtual void SetDisplayStatusBar(bool display) = 0;
  // The status bar text, or False while Excel shows its own.
  virtual Variant StatusBar() const = 0;
  virtual void SetStatusBar(const Variant& text) = 0;  // a text, or False to give it back
  virtual bool ScreenUpdating() const = 0;
  virtual void SetScreenUpdating(bool updating) = 0;
  virtual int32_t Cursor() const = 0;
  virtual void SetCursor(int32_t cursor) = 0;
  virtual int32_t CutCopyMode() const = 0;  // 0 (False), xlCopy or xlCut
  virtual void SetCutCopyMode(bool mode) = 0;
  virtual int32_t ReferenceStyle() const = 0;
  virtual void SetReferenceStyle(int32_t style) = 0;
  // The widest a window can be within Excel's main window, in points.
  virtual double UsableWidth() const = 0;
  // The folder new workbooks are saved in by default.
  virtual std::string DefaultFilePath() const = 0;
  virtual std::shared_ptr<host::ErrorCheckingOptions> ErrorCheckingOptions() const = 0;
};

}  // namespace kiravel::host
