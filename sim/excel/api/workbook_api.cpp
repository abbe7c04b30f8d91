// Workbooks, workbook windows and their collections.

#include <algorithm>

#include "addin/core/host/workbook.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/api/chart_api.h"
#include "sim/excel/api/font_api.h"
#include "sim/excel/api/sheet_api.h"
#include "sim/excel/api/window_view.h"
#include "sim/excel/api/workbook_changes.h"
#include "sim/excel/api/workbook_colors.h"
#include "sim/excel/api/workbook_lifecycle.h"

namespace sim::excel {

namespace host = kiravel::host;

namespace {

class WindowApi : public host::Window {
 public:
  WindowApi(ExcelModel& model, std::weak_ptr<WorkbookModel> workbook)
      : model_(&model), workbook_(std::move(workbook)) {}

  std::string Caption() const override { return Book()->window.caption; }
  void SetCaption(const std::string& caption) override { Book()->window.caption = caption; }
  int32_t WindowState() const override { return Book()->window.state; }
  void SetWindowState(int32_t state) override {
    using namespace kiravel::xl;
    if (state != xlNormal && state != xlMaximized && state != xlMinimized) {
      ThrowPropertySetFailed("WindowState", "Window");
    }
    Book()->window.state = state;
  }
  bool Visible() const override { return !Book()->hidden; }
  std::shared_ptr<host::Sheets> SelectedSheets() const override {
    return MakeSheets(*model_, *Book(), SheetFilter::Selected);
  }
  std::shared_ptr<host::Sheet> ActiveSheet() const override {
    auto* sheet = Book()->window.activeSheet;
    return sheet ? MakeSheet(*model_, *sheet) : nullptr;
  }
  std::shared_ptr<host::Workbook> Workbook() const override { return MakeWorkbook(*model_, *Book()); }
  bool DisplayGridlines() const override { return Book()->window.displayGridlines; }
  void SetDisplayGridlines(bool display) override { Book()->window.displayGridlines = display; }
  std::shared_ptr<host::Range> VisibleRange() const override { return WindowVisibleRange(*model_, *Book()); }
  int32_t ScrollRow() const override { return WindowScrollRow(*Book()); }
  void SetScrollRow(int32_t row) override { SetWindowScrollRow(*Book(), row); }
  int32_t ScrollColumn() const override { return WindowScrollColumn(*Book()); }
  void SetScrollColumn(int32_t column) override { SetWindowScrollColumn(*Book(), column); }
  double Left() const override { return Book()->window.left; }
  void SetLeft(double left) override { Place().left = left; }
  double Top() const override { return Book()->window.top; }
  void SetTop(double top) override { Place().top = top; }
  double Width() const override { return Book()->window.width; }
  void SetWidth(double width) override { Place().width = width; }
  double Height() const override { return Book()->window.height; }
  void SetHeight(double height) override { Place().height = height; }
  void Activate() override { model_->ActivateWorkbook(*Book()); }

 private:
  std::shared_ptr<WorkbookModel> Book() const { return LockOrThrow(workbook_); }
  // Only a window in its normal state can be moved or sized.
  WindowModel& Place() const {
    auto book = Book();
    if (book->window.state != kiravel::xl::xlNormal) ThrowPropertySetFailed("Left", "Window");
    return book->window;
  }
  ExcelModel* model_;
  std::weak_ptr<WorkbookModel> workbook_;
};

// A list of windows fixed when asked for: the application's (front to back) or one workbook's.
class WindowsApi : public host::Windows {
 public:
  WindowsApi(ExcelModel& model, std::vector<std::weak_ptr<WorkbookModel>> windows)
      : model_(&model), windows_(std::move(windows)) {}

  int32_t Count() const override { return static_cast<int32_t>(windows_.size()); }
  std::shared_ptr<host::Window> Item(int32_t index) const override {
    if (index < 1 || index > Count()) ThrowSubscriptOutOfRange();
    return std::make_shared<WindowApi>(*model_, windows_[index - 1]);
  }

 private:
  ExcelModel* model_;
  std::vector<std::weak_ptr<WorkbookModel>> windows_;
};

class WorkbookApi : public host::Workbook {
 public:
  WorkbookApi(ExcelModel& model, std::weak_ptr<WorkbookModel> workbook)
      : model_(&model), workbook_(std::move(workbook)) {}

  std::string Name() const override { return Book()->Name(); }
  std::string Path() const override { return Book()->Path(); }
  bool Saved() const override { return Book()->saved; }
  void SetSaved(bool saved) override { Book()->saved = saved; }
  bool MultiUserEditing() const override { return Book()->shared; }
  int32_t DisplayDrawingObjects() const override { return Book()->displayDrawingObjects; }
  void SetDisplayDrawingObjects(int32_t display) override {
    using namespace kiravel::xl;
    if (display != xlDisplayShapes && display != xlPlaceholders && display != xlHide) {
      ThrowPropertySetFailed("DisplayDrawingObjects", "Workbook");
    }
    Book()->displayDrawingObjects = display;
    MarkChanged(*Book());
  }
  std::shared_ptr<host::Sheets> Sheets() const override { return MakeSheets(*model_, *Book(), SheetFilter::All); }
  std::shared_ptr<host::Sheets> Worksheets() const override {
    return MakeSheets(*model_, *Book(), SheetFilter::Worksheets);
  }
  std::shared_ptr<host::Sheet> ActiveSheet() const override {
    auto* sheet = Book()->window.activeSheet;
    return sheet ? MakeSheet(*model_, *sheet) : nullptr;
  }
  std::shared_ptr<host::Windows> Windows() const override {
    return std::make_shared<WindowsApi>(*model_, std::vector<std::weak_ptr<WorkbookModel>>{workbook_});
  }
  void Activate() override { model_->ActivateWorkbook(*Book()); }
  void Close(bool saveChanges) override {
    auto book = Book();
    if (saveChanges) book->saved = true;
    model_->CloseWorkbook(*book);
  }
  std::vector<int32_t> Colors() const override { return PaletteColors(*Book()); }
  int32_t Colors(int32_t index) const override { return PaletteColor(*Book(), index); }
  void SetColors(int32_t index, int32_t color) override {
    SetPaletteColor(*Book(), index, color);
    MarkChanged(*Book());
  }
  bool ProtectStructure() const override { return Book()->protectStructure; }
  std::shared_ptr<host::Charts> Charts() const override { return MakeCharts(*model_, workbook_); }
  std::shared_ptr<host::Font> StyleFont(const std::string& styleName) const override {
    Book();
    if (!SameName(styleName, "Normal") && styleName != "標準") ThrowSubscriptOutOfRange();
    return MakeNormalStyleFont();
  }

 private:
  std::shared_ptr<WorkbookModel> Book() const { return LockOrThrow(workbook_); }
  ExcelModel* model_;
  std::weak_ptr<WorkbookModel> workbook_;
};

}  // namespace

std::shared_ptr<host::Workbook> MakeWorkbook(ExcelModel& model, const WorkbookModel& workbook) {
  return std::make_shared<WorkbookApi>(model, model.Share(workbook));
}

std::shared_ptr<host::Window> MakeWindow(ExcelModel& model, const WorkbookModel& workbook) {
  return std::make_shared<WindowApi>(model, model.Share(workbook));
}

std::shared_ptr<host::Windows> MakeApplicationWindows(ExcelModel& model) {
  std::vector<std::weak_ptr<WorkbookModel>> windows;
  for (auto* workbook : model.WindowStack()) windows.push_back(model.Share(*workbook));
  return std::make_shared<WindowsApi>(model, std::move(windows));
}

namespace {

class WorkbooksApi : public host::Workbooks {
 public:
  explicit WorkbooksApi(ExcelModel& model) : model_(&model) {}

  int32_t Count() const override { return static_cast<int32_t>(model_->Workbooks().size()); }
  std::shared_ptr<host::Workbook> Item(int32_t index) const override {
    if (index < 1 || index > Count()) ThrowSubscriptOutOfRange();
    return MakeWorkbook(*model_, *model_->Workbooks()[index - 1]);
  }
  std::shared_ptr<host::Workbook> Item(const std::string& name) const override {
    auto* workbook = model_->FindWorkbook(name);
    if (!workbook) ThrowSubscriptOutOfRange();
    return MakeWorkbook(*model_, *workbook);
  }
  std::shared_ptr<host::Workbook> Add(int32_t templateKind) override {
    return AddWorkbook(*model_, templateKind);
  }

 private:
  ExcelModel* model_;
};

}  // namespace

std::shared_ptr<host::Workbooks> MakeWorkbooks(ExcelModel& model) { return std::make_shared<WorkbooksApi>(model); }

}  // namespace sim::excel
