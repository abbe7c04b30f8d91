#pragma once
// Excel's Application over the model.

#include "addin/core/host/application.h"
#include "sim/excel/api/api_objects.h"

namespace sim::excel {

class ApplicationApi : public kiravel::host::Application {
 public:
  explicit ApplicationApi(ExcelModel& model) : model_(&model) {}

  std::shared_ptr<kiravel::host::Workbooks> Workbooks() const override { return MakeWorkbooks(*model_); }
  std::shared_ptr<kiravel::host::Workbook> ActiveWorkbook() const override;
  std::shared_ptr<kiravel::host::Window> ActiveWindow() const override;
  std::shared_ptr<kiravel::host::Sheet> ActiveSheet() const override;
  std::shared_ptr<kiravel::host::Chart> ActiveChart() const override;  // application_drawing.cpp
  std::shared_ptr<kiravel::host::Object> Selection() const override;
  std::shared_ptr<kiravel::host::Range> ActiveCell() const override;
  std::shared_ptr<kiravel::host::Windows> Windows() const override { return MakeApplicationWindows(*model_); }
  std::shared_ptr<kiravel::host::CommandBars> CommandBars() const override { return MakeCommandBars(*model_); }

  std::shared_ptr<kiravel::host::Range> Cells() const override;
  std::shared_ptr<kiravel::host::Range> Range(const std::string& reference) const override;
  std::shared_ptr<kiravel::host::Range> Union(
      const std::vector<std::shared_ptr<kiravel::host::Range>>& ranges) const override;
  std::shared_ptr<kiravel::host::Range> Intersect(
      const std::vector<std::shared_ptr<kiravel::host::Range>>& ranges) const override;

  std::shared_ptr<kiravel::host::Range> InputBox(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText, int32_t type) override;
  void Goto(const std::shared_ptr<kiravel::host::Range>& reference, bool scroll) override;

  void Calculate() override;  // application_cells.cpp
  kiravel::Variant Evaluate(const std::string& expression) const override;
  kiravel::Variant ExecuteExcel4Macro(const std::string& macro) override;  // application_drawing.cpp

  std::string Version() const override { return model_->settings.version; }
  std::string Caption() const override { return model_->Title(); }
  void SetCaption(const std::string& caption) override { model_->settings.caption = caption; }

  int32_t Calculation() const override;
  void SetCalculation(int32_t calculation) override;
  bool CopyObjectsWithCells() const override { return model_->settings.copyObjectsWithCells; }
  void SetCopyObjectsWithCells(bool copy) override { model_->settings.copyObjectsWithCells = copy; }
  bool EnableEvents() const override { return model_->settings.enableEvents; }
  void SetEnableEvents(bool enable) override { model_->settings.enableEvents = enable; }
  bool DisplayAlerts() const override { return model_->settings.displayAlerts; }
  void SetDisplayAlerts(bool display) override { model_->settings.displayAlerts = display; }
  bool DisplayStatusBar() const override { return model_->settings.displayStatusBar; }
  void SetDisplayStatusBar(bool display) override { model_->settings.displayStatusBar = display; }
  kiravel::Variant StatusBar() const override;
  void SetStatusBar(const kiravel::Variant& text) override;
  bool ScreenUpdating() const override { return model_->settings.screenUpdating; }
  void SetScreenUpdating(bool updating) override { model_->settings.screenUpdating = updating; }
  int32_t Cursor() const override { return model_->settings.cursor; }
  void SetCursor(int32_t cursor) override;
  int32_t CutCopyMode() const override { return model_->settings.cutCopyMode; }
  void SetCutCopyMode(bool mode) override;
  int32_t ReferenceStyle() const override { return model_->settings.referenceStyle; }
  void SetReferenceStyle(int32_t style) override;
  double UsableWidth() const override { return model_->settings.usableWidth; }
  std::string DefaultFilePath() const override { return model_->pictures.defaultFilePath; }
  std::shared_ptr<kiravel::host::ErrorCheckingOptions> ErrorCheckingOptions()
      const override;  // application_drawing.cpp

 private:
  SheetModel& ActiveCellSheetOrThrow(const std::string& method) const;
  ExcelModel* model_;
};

}  // namespace sim::excel
