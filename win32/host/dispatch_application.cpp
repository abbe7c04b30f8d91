// Excel's Application over IDispatch.

#include "addin/core/host_error.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

// Union and Intersect take up to 30 ranges as separate arguments.
ComVariant RangeAt(const std::vector<std::shared_ptr<host::Range>>& ranges, size_t index) {
  return index < ranges.size() ? V::From(DispatchOf(*ranges[index])) : V::Missing();
}

class ApplicationAdapter final : public host::Application, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;

  std::shared_ptr<host::Workbooks> Workbooks() const override {
    return MakeWorkbooks(Target().GetObject(L"Workbooks"));
  }
  std::shared_ptr<host::Workbook> ActiveWorkbook() const override {
    return MakeWorkbook(Target().GetObjectOrNothing(L"ActiveWorkbook"));
  }
  std::shared_ptr<host::Window> ActiveWindow() const override {
    return MakeWindow(Target().GetObjectOrNothing(L"ActiveWindow"));
  }
  std::shared_ptr<host::Sheet> ActiveSheet() const override {
    return MakeSheet(Target().GetObjectOrNothing(L"ActiveSheet"));
  }
  std::shared_ptr<host::Chart> ActiveChart() const override {
    return std::dynamic_pointer_cast<host::Chart>(
        MakeSheet(Target().GetObjectOrNothing(L"ActiveChart")));
  }
  Variant ExecuteExcel4Macro(const std::string& macro) override {
    return ToVariant(Target().Call(L"ExecuteExcel4Macro", {V::From(macro)}).get());
  }
  std::shared_ptr<host::Object> Selection() const override {
    return WrapObject(Target().GetObjectOrNothing(L"Selection"));
  }
  std::shared_ptr<host::Range> ActiveCell() const override {
    return MakeRange(Target().GetObjectOrNothing(L"ActiveCell"));
  }
  std::shared_ptr<host::Windows> Windows() const override {
    return MakeWindows(Target().GetObject(L"Windows"));
  }
  std::shared_ptr<host::CommandBars> CommandBars() const override {
    return MakeCommandBars(Target().GetObject(L"CommandBars"));
  }
  std::shared_ptr<host::Range> Cells() const override {
    return MakeRange(Target().GetObject(L"Cells"));
  }
  std::shared_ptr<host::Range> Range(const std::string& reference) const override {
    return MakeRange(Target().GetObject(L"Range", {V::From(reference)}));
  }
  std::shared_ptr<host::Range> Union(
      const std::vector<std::shared_ptr<host::Range>>& ranges) const override {
    return Combine(L"Union", ranges);
  }
  std::shared_ptr<host::Range> Intersect(
      const std::vector<std::shared_ptr<host::Range>>& ranges) const override {
    return Combine(L"Intersect", ranges);
  }
  // InputBox(Prompt, Title, Default, Left, Top, HelpFile, HelpContextID, Type)
  std::shared_ptr<host::Range> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText, int32_t type) override {
    if (type != xl::kInputTypeReference) RaiseError(kErrInvalidProcedureCall);
    const ComVariant answer = Target().Call(
        L"InputBox", {V::From(prompt), V::From(title), V::From(defaultText), V::Missing(),
                      V::Missing(), V::Missing(), V::Missing(), V::From(type)});
    return MakeRange(ObjectOf(answer.get()));  // False (cancelled) is no object
  }
  void Goto(const std::shared_ptr<host::Range>& reference, bool scroll) override {
    Target().Call(L"Goto", {V::From(DispatchOf(Needed(reference))), V::From(scroll)});
  }
  void Calculate() override { Target().Call(L"Calculate"); }
  Variant Evaluate(const std::string& expression) const override {
    return ToVariant(Target().Call(L"Evaluate", {V::From(expression)}).get());
  }
  std::string Version() const override { return ToText(Target().Get(L"Version").get()); }
  std::string Caption() const override { return ToText(Target().Get(L"Caption").get()); }
  void SetCaption(const std::string& caption) override { Target().Put(L"Caption", V::From(caption)); }

  int32_t Calculation() const override { return ToInt(Target().Get(L"Calculation").get()); }
  void SetCalculation(int32_t calculation) override {
    Target().Put(L"Calculation", V::From(calculation));
  }
  bool CopyObjectsWithCells() const override { return Flag(L"CopyObjectsWithCells"); }
  void SetCopyObjectsWithCells(bool copy) override { SetFlag(L"CopyObjectsWithCells", copy); }
  bool EnableEvents() const override { return Flag(L"EnableEvents"); }
  void SetEnableEvents(bool enable) override { SetFlag(L"EnableEvents", enable); }
  bool DisplayAlerts() const override { return Flag(L"DisplayAlerts"); }
  void SetDisplayAlerts(bool display) override { SetFlag(L"DisplayAlerts", display); }
  bool DisplayStatusBar() const override { return Flag(L"DisplayStatusBar"); }
  void SetDisplayStatusBar(bool display) override { SetFlag(L"DisplayStatusBar", display); }
  Variant StatusBar() const override { return ToVariant(Target().Get(L"StatusBar").get()); }
  void SetStatusBar(const Variant& text) override { Target().Put(L"StatusBar", V::From(text)); }
  bool ScreenUpdating() const override { return Flag(L"ScreenUpdating"); }
  void SetScreenUpdating(bool updating) override { SetFlag(L"ScreenUpdating", updating); }
  int32_t Cursor() const override { return ToInt(Target().Get(L"Cursor").get()); }
  void SetCursor(int32_t cursor) override { Target().Put(L"Cursor", V::From(cursor)); }
  int32_t CutCopyMode() const override { return ToInt(Target().Get(L"CutCopyMode").get()); }
  void SetCutCopyMode(bool mode) override { SetFlag(L"CutCopyMode", mode); }
  int32_t ReferenceStyle() const override { return ToInt(Target().Get(L"ReferenceStyle").get()); }
  void SetReferenceStyle(int32_t style) override {
    Target().Put(L"ReferenceStyle", V::From(style));
  }
  double UsableWidth() const override { return ToDouble(Target().Get(L"UsableWidth").get()); }
  std::string DefaultFilePath() const override {
    return ToText(Target().Get(L"DefaultFilePath").get());
  }
  std::shared_ptr<host::ErrorCheckingOptions> ErrorCheckingOptions() const override {
    return MakeErrorCheckingOptions(Target().GetObject(L"ErrorCheckingOptions"));
  }

 private:
  bool Flag(const wchar_t* name) const { return ToBool(Target().Get(name).get()); }
  void SetFlag(const wchar_t* name, bool value) { Target().Put(name, V::From(value)); }

  std::shared_ptr<host::Range> Combine(const wchar_t* name,
                                       const std::vector<std::shared_ptr<host::Range>>& ranges) const {
    if (ranges.size() < 2 || ranges.size() > 30) RaiseError(kErrInvalidProcedureCall);
    for (const auto& range : ranges) Needed(range);
    return MakeRange(Target().GetObjectOrNothing(
        name, {RangeAt(ranges, 0), RangeAt(ranges, 1), RangeAt(ranges, 2), RangeAt(ranges, 3),
               RangeAt(ranges, 4), RangeAt(ranges, 5), RangeAt(ranges, 6), RangeAt(ranges, 7),
               RangeAt(ranges, 8), RangeAt(ranges, 9), RangeAt(ranges, 10), RangeAt(ranges, 11),
               RangeAt(ranges, 12), RangeAt(ranges, 13), RangeAt(ranges, 14), RangeAt(ranges, 15),
               RangeAt(ranges, 16), RangeAt(ranges, 17), RangeAt(ranges, 18), RangeAt(ranges, 19),
               RangeAt(ranges, 20), RangeAt(ranges, 21), RangeAt(ranges, 22), RangeAt(ranges, 23),
               RangeAt(ranges, 24), RangeAt(ranges, 25), RangeAt(ranges, 26), RangeAt(ranges, 27),
               RangeAt(ranges, 28), RangeAt(ranges, 29)}));
  }
};

// An object of a kind the contract has no interface for: it answers its name only.
class OtherObject final : public host::Object, public DispatchBacked {
 public:
  OtherObject(Dispatch object, std::string name)
      : DispatchBacked(std::move(object)), name_(std::move(name)) {}
  std::string TypeName() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::shared_ptr<host::Object> ApplicationFromDispatch(IDispatch* application) {
  if (!application) return nullptr;
  return std::make_shared<ApplicationAdapter>(Dispatch(application));
}

std::shared_ptr<host::Object> WrapObject(const Dispatch& object) {
  if (!object) return nullptr;
  const std::string name = object.TypeName();
  if (name == "Range") return MakeRange(object);
  if (name == "Worksheet" || name == "Chart" || name == "DialogSheet" ||
      name == "Excel4MacroSheet") {
    return MakeSheet(object);
  }
  if (name == "Workbook") return MakeWorkbook(object);
  if (name == "Window") return MakeWindow(object);
  if (name == "Shape") return MakeShape(object);
  if (name == "Application") return std::make_shared<ApplicationAdapter>(object);
  static const char* const drawingSelections[] = {
      "ShapeRange", "DrawingObjects", "Rectangle", "Rectangles", "Oval", "Ovals", "Line",
      "Lines", "TextBox", "TextBoxes", "Arc", "Arcs", "Drawing", "Drawings", "Picture",
      "Pictures", "GroupObject", "GroupObjects"};
  for (const char* kind : drawingSelections) {
    if (name == kind) return MakeDrawingSelection(object, name);
  }
  return std::make_shared<OtherObject>(object, name);
}

IDispatch* DispatchOf(const host::Object& object) {
  const auto* backed = dynamic_cast<const DispatchBacked*>(&object);
  if (!backed) RaiseError(kErrTypeMismatch);
  return backed->Target().get();
}

}  // namespace kiravel::win32
