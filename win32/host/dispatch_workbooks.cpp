// Workbooks, their windows and sheets over IDispatch.

#include "addin/core/host_error.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

template <typename Interface>
class SheetAdapter : public Interface, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  void SetName(const std::string& name) override { Target().Put(L"Name", V::From(name)); }
  int32_t Index() const override { return ToInt(Target().Get(L"Index").get()); }
  std::shared_ptr<host::Workbook> Parent() const override {
    return MakeWorkbook(Target().GetObject(L"Parent"));
  }
  bool ProtectContents() const override { return ToBool(Target().Get(L"ProtectContents").get()); }
  void Activate() override { Target().Call(L"Activate"); }
  void Select(bool replace) override { Target().Call(L"Select", {V::From(replace)}); }
  void Delete() override { Target().Call(L"Delete"); }
};

// A sheet of a kind without members of its own here (dialog and macro sheets).
class OtherSheet final : public SheetAdapter<host::Sheet> {
 public:
  OtherSheet(Dispatch object, std::string name)
      : SheetAdapter<host::Sheet>(std::move(object)), name_(std::move(name)) {}
  std::string TypeName() const override { return name_; }

 private:
  std::string name_;
};

class ChartAdapter final : public SheetAdapter<host::Chart> {
 public:
  using SheetAdapter<host::Chart>::SheetAdapter;
  std::shared_ptr<host::Shapes> Shapes() const override {
    return MakeShapes(Target().GetObject(L"Shapes"));
  }
  std::shared_ptr<host::DrawingObjects> DrawingObjects() const override {
    return MakeDrawingObjects(Target().GetObject(L"DrawingObjects"));
  }
  std::shared_ptr<host::ChartArea> ChartArea() const override {
    return MakeChartArea(Target().GetObject(L"ChartArea"));
  }
  // An embedded chart's Parent is its ChartObject; a chart sheet's is the workbook.
  std::shared_ptr<host::ChartObject> ChartObjectParent() const override {
    const Dispatch parent = Target().GetObject(L"Parent");
    return parent.TypeName() == "ChartObject" ? MakeChartObject(parent) : nullptr;
  }
  std::shared_ptr<host::Chart> Location(int32_t where, const std::string& name) override {
    return MakeChart(Target().GetObject(L"Location", {V::From(where), V::From(name)}));
  }
  bool Export(const std::string& fileName, const std::string& filterName) override {
    return ToBool(Target().Call(L"Export", {V::From(fileName), V::From(filterName)}).get());
  }
  void Paste() override { Target().Call(L"Paste"); }
  void CopyPicture(int32_t appearance, int32_t format) override {
    Target().Call(L"CopyPicture", {V::From(appearance), V::From(format)});
  }
};

class WorksheetAdapter final : public SheetAdapter<host::Worksheet> {
 public:
  using SheetAdapter<host::Worksheet>::SheetAdapter;
  int32_t EnableSelection() const override {
    return ToInt(Target().Get(L"EnableSelection").get());
  }
  void SetEnableSelection(int32_t enableSelection) override {
    Target().Put(L"EnableSelection", V::From(enableSelection));
  }
  void Protect(const std::string& password) override {
    Target().Call(L"Protect", {V::From(password)});
  }
  void Unprotect(const std::string& password) override {
    Target().Call(L"Unprotect", {V::From(password)});
  }
  std::shared_ptr<host::Range> Cells() const override {
    return MakeRange(Target().GetObject(L"Cells"));
  }
  std::shared_ptr<host::Range> Range(const std::string& reference) const override {
    return MakeRange(Target().GetObject(L"Range", {V::From(reference)}));
  }
  std::shared_ptr<host::Range> Rows() const override { return MakeRange(Target().GetObject(L"Rows")); }
  std::shared_ptr<host::Range> Columns() const override {
    return MakeRange(Target().GetObject(L"Columns"));
  }
  std::shared_ptr<host::Range> UsedRange() const override {
    return MakeRange(Target().GetObject(L"UsedRange"));
  }
  std::shared_ptr<host::Shapes> Shapes() const override {
    return MakeShapes(Target().GetObject(L"Shapes"));
  }
  std::shared_ptr<host::Object> DrawingObjects(const std::string& name) const override {
    return WrapObject(Target().GetObject(L"DrawingObjects", {V::From(name)}));
  }
  std::shared_ptr<host::DrawingObjects> DrawingObjects() const override {
    return MakeDrawingObjects(Target().GetObject(L"DrawingObjects"));
  }
  std::shared_ptr<host::GroupObjects> GroupObjects() const override {
    return MakeGroupObjects(Target().GetObject(L"GroupObjects"));
  }
  std::shared_ptr<host::Comments> Comments() const override {
    return MakeComments(Target().GetObject(L"Comments"));
  }
  void Copy() override { Target().Call(L"Copy"); }
  void Paste(const std::shared_ptr<host::Range>& destination) override {
    Target().Call(L"Paste", {destination ? V::From(DispatchOf(*destination)) : V::Missing()});
  }
  std::shared_ptr<host::Range> CircularReference() const override {
    return MakeRange(Target().GetObjectOrNothing(L"CircularReference"));
  }
  Variant Evaluate(const std::string& expression) const override {
    return ToVariant(Target().Call(L"Evaluate", {V::From(expression)}).get());
  }
  bool AutoFilterMode() const override { return ToBool(Target().Get(L"AutoFilterMode").get()); }
  // Copy(Before, After)
  void Copy(const host::Sheet& before) override {
    Target().Call(L"Copy", {V::From(DispatchOf(before))});
  }
  std::shared_ptr<host::PageSetup> PageSetup() const override {
    return MakePageSetup(Target().GetObject(L"PageSetup"));
  }
  std::shared_ptr<host::ChartObject> ChartObjects(const std::string& name) const override {
    return MakeChartObject(Target().GetObject(L"ChartObjects", {V::From(name)}));
  }
};

class SheetsAdapter final : public host::Sheets, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Sheet> Item(int32_t index) const override {
    return MakeSheet(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::Sheet> Item(const std::string& name) const override {
    return MakeSheet(Target().GetObject(L"Item", {V::From(name)}));
  }
  std::shared_ptr<host::Sheet> Add() override { return MakeSheet(Target().GetObject(L"Add")); }
};

class WorkbookAdapter final : public host::Workbook, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  std::string Path() const override { return ToText(Target().Get(L"Path").get()); }
  bool Saved() const override { return ToBool(Target().Get(L"Saved").get()); }
  void SetSaved(bool saved) override { Target().Put(L"Saved", V::From(saved)); }
  bool MultiUserEditing() const override {
    return ToBool(Target().Get(L"MultiUserEditing").get());
  }
  int32_t DisplayDrawingObjects() const override {
    return ToInt(Target().Get(L"DisplayDrawingObjects").get());
  }
  void SetDisplayDrawingObjects(int32_t display) override {
    Target().Put(L"DisplayDrawingObjects", V::From(display));
  }
  std::shared_ptr<host::Sheets> Sheets() const override {
    return MakeSheets(Target().GetObject(L"Sheets"));
  }
  std::shared_ptr<host::Sheets> Worksheets() const override {
    return MakeSheets(Target().GetObject(L"Worksheets"));
  }
  std::shared_ptr<host::Sheet> ActiveSheet() const override {
    return MakeSheet(Target().GetObjectOrNothing(L"ActiveSheet"));
  }
  std::shared_ptr<host::Windows> Windows() const override {
    return MakeWindows(Target().GetObject(L"Windows"));
  }
  void Activate() override { Target().Call(L"Activate"); }
  void Close(bool saveChanges) override { Target().Call(L"Close", {V::From(saveChanges)}); }
  // Colors answers an array of the 56 colours; Colors(i) one of them.
  std::vector<int32_t> Colors() const override {
    std::vector<int32_t> colors;
    for (int32_t index = 1; index <= 56; ++index) colors.push_back(Colors(index));
    return colors;
  }
  int32_t Colors(int32_t index) const override {
    return ToInt(Target().Get(L"Colors", {V::From(index)}).get());
  }
  void SetColors(int32_t index, int32_t color) override {
    Target().Put(L"Colors", V::From(color), {V::From(index)});
  }
  bool ProtectStructure() const override { return ToBool(Target().Get(L"ProtectStructure").get()); }
  std::shared_ptr<host::Charts> Charts() const override {
    return MakeCharts(Target().GetObject(L"Charts"));
  }
  // Styles(name).Font
  std::shared_ptr<host::Font> StyleFont(const std::string& styleName) const override {
    return MakeFont(Target().GetObject(L"Styles", {V::From(styleName)}).GetObject(L"Font"));
  }
};

class WorkbooksAdapter final : public host::Workbooks, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Workbook> Item(int32_t index) const override {
    return MakeWorkbook(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::Workbook> Item(const std::string& name) const override {
    return MakeWorkbook(Target().GetObject(L"Item", {V::From(name)}));
  }
  std::shared_ptr<host::Workbook> Add(int32_t templateKind) override {
    return MakeWorkbook(Target().GetObject(L"Add", {V::From(templateKind)}));
  }
};

class WindowAdapter final : public host::Window, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Caption() const override { return ToText(Target().Get(L"Caption").get()); }
  void SetCaption(const std::string& caption) override { Target().Put(L"Caption", V::From(caption)); }
  int32_t WindowState() const override { return ToInt(Target().Get(L"WindowState").get()); }
  void SetWindowState(int32_t state) override { Target().Put(L"WindowState", V::From(state)); }
  double Left() const override { return ToDouble(Target().Get(L"Left").get()); }
  void SetLeft(double left) override { Target().Put(L"Left", V::From(left)); }
  double Top() const override { return ToDouble(Target().Get(L"Top").get()); }
  void SetTop(double top) override { Target().Put(L"Top", V::From(top)); }
  double Width() const override { return ToDouble(Target().Get(L"Width").get()); }
  void SetWidth(double width) override { Target().Put(L"Width", V::From(width)); }
  double Height() const override { return ToDouble(Target().Get(L"Height").get()); }
  void SetHeight(double height) override { Target().Put(L"Height", V::From(height)); }
  void Activate() override { Target().Call(L"Activate"); }
  bool Visible() const override { return ToBool(Target().Get(L"Visible").get()); }
  std::shared_ptr<host::Sheets> SelectedSheets() const override {
    return MakeSheets(Target().GetObject(L"SelectedSheets"));
  }
  std::shared_ptr<host::Sheet> ActiveSheet() const override {
    return MakeSheet(Target().GetObjectOrNothing(L"ActiveSheet"));
  }
  std::shared_ptr<host::Workbook> Workbook() const override {
    // A window's workbook is its Parent.
    return MakeWorkbook(Target().GetObject(L"Parent"));
  }
  bool DisplayGridlines() const override { return ToBool(Target().Get(L"DisplayGridlines").get()); }
  void SetDisplayGridlines(bool display) override {
    Target().Put(L"DisplayGridlines", V::From(display));
  }
  std::shared_ptr<host::Range> VisibleRange() const override {
    return MakeRange(Target().GetObject(L"VisibleRange"));
  }
  int32_t ScrollRow() const override { return ToInt(Target().Get(L"ScrollRow").get()); }
  void SetScrollRow(int32_t row) override { Target().Put(L"ScrollRow", V::From(row)); }
  int32_t ScrollColumn() const override { return ToInt(Target().Get(L"ScrollColumn").get()); }
  void SetScrollColumn(int32_t column) override { Target().Put(L"ScrollColumn", V::From(column)); }
};

class WindowsAdapter final : public host::Windows, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Window> Item(int32_t index) const override {
    return MakeWindow(Target().GetObject(L"Item", {V::From(index)}));
  }
};

}  // namespace

std::shared_ptr<host::Sheet> MakeSheet(const Dispatch& sheet) {
  if (!sheet) return nullptr;
  const std::string name = sheet.TypeName();
  if (name == "Worksheet") return std::make_shared<WorksheetAdapter>(sheet);
  if (name == "Chart") return std::make_shared<ChartAdapter>(sheet);
  return std::make_shared<OtherSheet>(sheet, name);
}
std::shared_ptr<host::Chart> MakeChart(const Dispatch& chart) {
  return AdapterOrNull<ChartAdapter>(chart);
}
std::shared_ptr<host::Worksheet> MakeWorksheet(const Dispatch& sheet) {
  return AdapterOrNull<WorksheetAdapter>(sheet);
}
std::shared_ptr<host::Sheets> MakeSheets(const Dispatch& sheets) {
  return AdapterOrNull<SheetsAdapter>(sheets);
}
std::shared_ptr<host::Workbook> MakeWorkbook(const Dispatch& workbook) {
  return AdapterOrNull<WorkbookAdapter>(workbook);
}
std::shared_ptr<host::Workbooks> MakeWorkbooks(const Dispatch& workbooks) {
  return AdapterOrNull<WorkbooksAdapter>(workbooks);
}
std::shared_ptr<host::Window> MakeWindow(const Dispatch& window) {
  return AdapterOrNull<WindowAdapter>(window);
}
std::shared_ptr<host::Windows> MakeWindows(const Dispatch& windows) {
  return AdapterOrNull<WindowsAdapter>(windows);
}

}  // namespace kiravel::win32
