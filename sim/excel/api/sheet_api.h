#pragma once
// Sheets over the model: worksheets, Excel 4 macro sheets, chart sheets and dialog sheets, and
// the Sheets collections of a workbook and of a window's selected group.

#include <memory>

#include "addin/core/host/sheet.h"
#include "sim/excel/api/api_objects.h"

namespace sim::excel {

// Sheet.Delete (sheet_structure.cpp).
void DeleteSheet(ExcelModel& model, SheetModel& sheet);

// The members every kind of sheet shares, over the interface of its kind.
template <typename Interface>
class SheetBase : public Interface {
 public:
  SheetBase(ExcelModel& model, std::weak_ptr<SheetModel> sheet) : model_(&model), sheet_(std::move(sheet)) {}

  std::string Name() const override { return Model()->Name(); }
  void SetName(const std::string& name) override;
  int32_t Index() const override;
  std::shared_ptr<kiravel::host::Workbook> Parent() const override;
  bool ProtectContents() const override { return Model()->protectContents; }
  void Activate() override;
  void Select(bool replace) override;
  void Delete() override { DeleteSheet(*model_, *Model()); }

 protected:
  std::shared_ptr<SheetModel> Model() const { return LockOrThrow(sheet_); }
  ExcelModel& ExcelOf() const { return *model_; }
  const std::weak_ptr<SheetModel>& Ref() const { return sheet_; }

 private:
  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
};

class WorksheetApi : public SheetBase<kiravel::host::Worksheet> {
 public:
  using SheetBase::SheetBase;
  int32_t EnableSelection() const override;
  void SetEnableSelection(int32_t enableSelection) override;  // sheet_protection.cpp
  void Protect(const std::string& password) override;
  void Unprotect(const std::string& password) override;
  std::shared_ptr<kiravel::host::Range> Cells() const override;
  std::shared_ptr<kiravel::host::Range> Range(const std::string& reference) const override;
  std::shared_ptr<kiravel::host::Range> Rows() const override;
  std::shared_ptr<kiravel::host::Range> Columns() const override;
  std::shared_ptr<kiravel::host::Range> UsedRange() const override;
  std::shared_ptr<kiravel::host::Shapes> Shapes() const override;
  std::shared_ptr<kiravel::host::Object> DrawingObjects(const std::string& name) const override;
  std::shared_ptr<kiravel::host::DrawingObjects> DrawingObjects() const override;  // drawing_objects_api.cpp
  std::shared_ptr<kiravel::host::GroupObjects> GroupObjects() const override;
  std::shared_ptr<kiravel::host::Comments> Comments() const override;
  void Copy() override;  // sheet_copy.cpp
  std::shared_ptr<kiravel::host::PageSetup> PageSetup() const override;  // chart_api.cpp
  std::shared_ptr<kiravel::host::ChartObject> ChartObjects(const std::string& name) const override;
  void Paste(const std::shared_ptr<kiravel::host::Range>& destination) override;  // sheet_cells.cpp
  std::shared_ptr<kiravel::host::Range> CircularReference() const override;
  kiravel::Variant Evaluate(const std::string& expression) const override;
  bool AutoFilterMode() const override { return Model()->autoFilterMode; }
  void Copy(const kiravel::host::Sheet& before) override;  // sheet_structure.cpp
};

class MacroSheetApi : public WorksheetApi {
 public:
  using WorksheetApi::WorksheetApi;
  std::string TypeName() const override { return "Excel4MacroSheet"; }
};

class ChartSheetApi : public SheetBase<kiravel::host::Chart> {
 public:
  using SheetBase::SheetBase;
  // An embedded chart: its own sheet, the worksheet it lies on and its frame there.
  ChartSheetApi(ExcelModel& model, std::weak_ptr<SheetModel> chart,
                std::weak_ptr<SheetModel> worksheet, std::weak_ptr<ShapeRecord> frame)
      : SheetBase(model, std::move(chart)),
        worksheet_(std::move(worksheet)),
        frame_(std::move(frame)),
        embedded_(true) {}
  std::shared_ptr<kiravel::host::Shapes> Shapes() const override;  // drawing_objects_api.cpp
  std::shared_ptr<kiravel::host::DrawingObjects> DrawingObjects() const override;

  std::shared_ptr<kiravel::host::ChartArea> ChartArea() const override;  // chart_api.cpp
  std::shared_ptr<kiravel::host::ChartObject> ChartObjectParent() const override;
  std::shared_ptr<kiravel::host::Chart> Location(int32_t where, const std::string& name) override;
  bool Export(const std::string& fileName, const std::string& filterName) override;
  void Paste() override;
  void CopyPicture(int32_t appearance, int32_t format) override;
  void Activate() override;

 private:
  std::weak_ptr<SheetModel> worksheet_;
  std::weak_ptr<ShapeRecord> frame_;
  bool embedded_ = false;
};

class DialogSheetApi : public SheetBase<kiravel::host::Sheet> {
 public:
  using SheetBase::SheetBase;
  std::string TypeName() const override { return "DialogSheet"; }
};

// Which sheets of a workbook a Sheets collection lists.
enum class SheetFilter { All, Worksheets, Selected };

// Worksheets.Add: a new worksheet before the workbook's active sheet, made the active one.
std::shared_ptr<kiravel::host::Sheet> AddWorksheet(ExcelModel& model, WorkbookModel& workbook);

std::shared_ptr<kiravel::host::Sheets> MakeSheets(ExcelModel& model, const WorkbookModel& workbook,
                                                  SheetFilter filter);

}  // namespace sim::excel
