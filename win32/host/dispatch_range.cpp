// Ranges, their areas, fill and borders over IDispatch.

#include <algorithm>

#include "addin/core/host_error.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

// A multi-cell answer (a 1-based two-dimensional array) cell by cell; a single value as one
// row of one.
template <typename Convert>
auto Table(const VARIANT& value, Convert convert) {
  using Cell = decltype(convert(value));
  std::vector<std::vector<Cell>> rows;
  if (!(value.vt & VT_ARRAY)) {
    rows.push_back({convert(value)});
    return rows;
  }
  SAFEARRAY* array = (value.vt & VT_BYREF) ? *value.pparray : value.parray;
  if (!array || ::SafeArrayGetDim(array) != 2) RaiseError(kErrTypeMismatch);
  LONG rowLow = 0, rowHigh = -1, columnLow = 0, columnHigh = -1;
  ::SafeArrayGetLBound(array, 1, &rowLow);
  ::SafeArrayGetUBound(array, 1, &rowHigh);
  ::SafeArrayGetLBound(array, 2, &columnLow);
  ::SafeArrayGetUBound(array, 2, &columnHigh);
  for (LONG row = rowLow; row <= rowHigh; ++row) {
    rows.emplace_back();
    for (LONG column = columnLow; column <= columnHigh; ++column) {
      LONG at[2] = {row, column};
      ComVariant cell;
      if ((value.vt & VT_TYPEMASK) == VT_VARIANT) {
        ::SafeArrayGetElement(array, at, &cell.get());
      } else {
        RaiseError(kErrTypeMismatch);
      }
      rows.back().push_back(convert(cell.get()));
    }
  }
  return rows;
}

// Rows of values as a 1-based two-dimensional array of VARIANTs, as VBA assigns one to Value.
ComVariant ArrayOf(const std::vector<std::vector<Variant>>& rows) {
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows.size()), 1},
                              {static_cast<ULONG>(columns), 1}};
  SAFEARRAY* array = ::SafeArrayCreate(VT_VARIANT, 2, bounds);
  if (!array) throw HostError(7, StandardErrorDescription(7));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      LONG at[2] = {static_cast<LONG>(r + 1), static_cast<LONG>(c + 1)};
      ComVariant cell = ComVariant::From(rows[r][c]);
      ::SafeArrayPutElement(array, at, &cell.get());
    }
  }
  ComVariant value;
  value.get().vt = VT_ARRAY | VT_VARIANT;
  value.get().parray = array;
  return value;
}

// The first cell of a multi-cell answer, or the single answer.
template <typename Convert>
auto FirstOf(const ComVariant& value, Convert convert) {
  return Table(value.get(), convert).front().front();
}

class RangeAdapter final : public host::Range, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Address(bool rowAbsolute, bool columnAbsolute, int32_t referenceStyle, bool external,
                      const host::Range* relativeTo) const override {
    return ToText(Target()
                      .Get(L"Address", {V::From(rowAbsolute), V::From(columnAbsolute),
                                        V::From(referenceStyle), V::From(external),
                                        relativeTo ? V::From(DispatchOf(*relativeTo))
                                                   : V::Missing()})
                      .get());
  }
  std::shared_ptr<host::Areas> Areas() const override { return MakeAreas(Target().GetObject(L"Areas")); }
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Range> Cells() const override { return Object(L"Cells"); }
  std::shared_ptr<host::Range> Item(int32_t index) const override {
    return MakeRange(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::Range> Item(int32_t row, int32_t column) const override {
    return MakeRange(Target().GetObject(L"Item", {V::From(row), V::From(column)}));
  }
  std::shared_ptr<host::Range> Rows() const override { return Object(L"Rows"); }
  std::shared_ptr<host::Range> Columns() const override { return Object(L"Columns"); }
  int32_t Row() const override { return ToInt(Target().Get(L"Row").get()); }
  int32_t Column() const override { return ToInt(Target().Get(L"Column").get()); }
  std::shared_ptr<host::Range> EntireRow() const override { return Object(L"EntireRow"); }
  std::shared_ptr<host::Range> EntireColumn() const override { return Object(L"EntireColumn"); }
  Variant Hidden() const override { return Value(L"Hidden"); }
  void SetHidden(bool hidden) override { Target().Put(L"Hidden", V::From(hidden)); }
  std::shared_ptr<host::Range> MergeArea() const override { return Object(L"MergeArea"); }
  Variant MergeCells() const override { return Value(L"MergeCells"); }
  Variant HorizontalAlignment() const override { return Value(L"HorizontalAlignment"); }
  Variant VerticalAlignment() const override { return Value(L"VerticalAlignment"); }
  Variant ColumnWidth() const override { return Value(L"ColumnWidth"); }
  double Left() const override { return ToDouble(Target().Get(L"Left").get()); }
  double Top() const override { return ToDouble(Target().Get(L"Top").get()); }
  double Width() const override { return ToDouble(Target().Get(L"Width").get()); }
  double Height() const override { return ToDouble(Target().Get(L"Height").get()); }
  std::shared_ptr<host::Worksheet> Worksheet() const override {
    return MakeWorksheet(Target().GetObject(L"Worksheet"));
  }
  void Select() override { Target().Call(L"Select"); }
  void Activate() override { Target().Call(L"Activate"); }
  std::shared_ptr<host::Range> SpecialCells(int32_t type, std::optional<int32_t> value) const override {
    return MakeRange(Target().GetObject(L"SpecialCells", {V::From(type), Optional(value)}));
  }
  void Clear() override { Target().Call(L"Clear"); }
  void Copy() override { Target().Call(L"Copy"); }
  void Insert() override { Target().Call(L"Insert"); }
  void Delete() override { Target().Call(L"Delete"); }
  void ClearContents() override { Target().Call(L"ClearContents"); }

  Variant Value() const override {
    return FirstOf(Target().Get(L"Value"), [](const VARIANT& cell) { return ToVariant(cell); });
  }
  void SetValue(const Variant& value) override { Target().Put(L"Value", V::From(value)); }
  std::vector<std::vector<Variant>> Values() const override {
    return Table(FirstArea().Get(L"Value").get(), [](const VARIANT& cell) { return ToVariant(cell); });
  }
  std::string Formula() const override { return FirstText(L"Formula"); }
  void SetFormula(const std::string& formula) override { Target().Put(L"Formula", V::From(formula)); }
  std::string FormulaR1C1() const override { return FirstText(L"FormulaR1C1"); }
  void SetFormulaR1C1(const std::string& formula) override {
    Target().Put(L"FormulaR1C1", V::From(formula));
  }
  std::vector<std::vector<std::string>> Formulas() const override { return Texts(L"Formula"); }
  std::vector<std::vector<std::string>> FormulasR1C1() const override {
    return Texts(L"FormulaR1C1");
  }
  void SetFormulaArray(const std::string& formula) override {
    Target().Put(L"FormulaArray", V::From(formula));
  }
  Variant HasFormula() const override { return Value(L"HasFormula"); }
  Variant HasArray() const override { return Value(L"HasArray"); }
  std::shared_ptr<host::Range> CurrentArray() const override { return Object(L"CurrentArray"); }
  std::string Text() const override { return ToText(Target().Get(L"Text").get()); }
  std::string PrefixCharacter() const override {
    return ToText(Target().Get(L"PrefixCharacter").get());
  }
  void Copy(const host::Range& destination) override {
    Target().Call(L"Copy", {V::From(DispatchOf(destination))});
  }
  void Cut() override { Target().Call(L"Cut"); }
  void Cut(const host::Range& destination) override {
    Target().Call(L"Cut", {V::From(DispatchOf(destination))});
  }
  // PasteSpecial(Paste, Operation, SkipBlanks, Transpose)
  void PasteSpecial(int32_t paste) override { Target().Call(L"PasteSpecial", {V::From(paste)}); }
  // Find(What, After, LookIn, LookAt, SearchOrder, SearchDirection, MatchCase)
  std::shared_ptr<host::Range> Find(const std::string& what, int32_t lookIn, int32_t lookAt,
                                    bool matchCase) const override {
    return MakeRange(Target().GetObjectOrNothing(
        L"Find", {V::From(what), V::Missing(), V::From(lookIn), V::From(lookAt), V::Missing(),
                  V::Missing(), V::From(matchCase)}));
  }
  // Replace(What, Replacement, LookAt, SearchOrder, MatchCase, MatchByte)
  bool Replace(const std::string& what, const std::string& replacement, int32_t lookAt,
               int32_t searchOrder, bool matchCase, bool matchByte) override {
    return ToBool(Target()
                      .Call(L"Replace", {V::From(what), V::From(replacement), V::From(lookAt),
                                         V::From(searchOrder), V::From(matchCase),
                                         V::From(matchByte)})
                      .get());
  }
  std::shared_ptr<host::Range> Dependents() const override { return Object(L"Dependents"); }
  std::shared_ptr<host::Range> DirectDependents() const override {
    return Object(L"DirectDependents");
  }
  std::shared_ptr<host::Interior> Interior() const override {
    return MakeInterior(Target().GetObject(L"Interior"));
  }
  std::shared_ptr<host::Border> Borders(int32_t index) const override {
    return MakeBorder(Target().GetObject(L"Borders", {V::From(index)}));
  }
  std::shared_ptr<host::Border> Borders() const override {
    return MakeBorder(Target().GetObject(L"Borders"));
  }
  std::shared_ptr<host::Font> Font() const override {
    return MakeFont(Target().GetObject(L"Font"));
  }
  std::shared_ptr<host::FormatConditions> FormatConditions() const override {
    return MakeFormatConditions(Target().GetObject(L"FormatConditions"));
  }
  std::shared_ptr<host::Validation> Validation() const override {
    return MakeValidation(Target().GetObject(L"Validation"));
  }
  void SetHorizontalAlignment(int32_t alignment) override {
    Target().Put(L"HorizontalAlignment", V::From(alignment));
  }
  void SetVerticalAlignment(int32_t alignment) override {
    Target().Put(L"VerticalAlignment", V::From(alignment));
  }
  Variant WrapText() const override { return Value(L"WrapText"); }
  void SetWrapText(bool wrap) override { Target().Put(L"WrapText", V::From(wrap)); }
  void SetColumnWidth(double width) override { Target().Put(L"ColumnWidth", V::From(width)); }
  Variant RowHeight() const override { return Value(L"RowHeight"); }
  void SetRowHeight(double height) override { Target().Put(L"RowHeight", V::From(height)); }
  void AutoFit() override { Target().Call(L"AutoFit"); }
  void Merge() override { Target().Call(L"Merge"); }
  void UnMerge() override { Target().Call(L"UnMerge"); }
  void SetValues(const std::vector<std::vector<Variant>>& values) override {
    Target().Put(L"Value", ArrayOf(values));
  }
  std::shared_ptr<host::Range> End(int32_t direction) const override {
    return MakeRange(Target().GetObject(L"End", {V::From(direction)}));
  }
  // CopyPicture(Appearance, Format)
  void CopyPicture(int32_t appearance, int32_t format) override {
    Target().Call(L"CopyPicture", {V::From(appearance), V::From(format)});
  }

 private:
  std::shared_ptr<host::Range> Object(const wchar_t* name) const {
    return MakeRange(Target().GetObject(name));
  }
  Variant Value(const wchar_t* name) const { return ToVariant(Target().Get(name).get()); }
  Dispatch FirstArea() const {
    return Target().GetObject(L"Areas").GetObject(L"Item", {V::From(1)});
  }
  std::string FirstText(const wchar_t* name) const {
    return FirstOf(Target().Get(name), [](const VARIANT& cell) { return ToText(cell); });
  }
  std::vector<std::vector<std::string>> Texts(const wchar_t* name) const {
    return Table(FirstArea().Get(name).get(), [](const VARIANT& cell) { return ToText(cell); });
  }
};

class AreasAdapter final : public host::Areas, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Range> Item(int32_t index) const override {
    return MakeRange(Target().GetObject(L"Item", {V::From(index)}));
  }
};

class InteriorAdapter final : public host::Interior, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  Variant ColorIndex() const override { return ToVariant(Target().Get(L"ColorIndex").get()); }
  void SetColorIndex(int32_t colorIndex) override {
    Target().Put(L"ColorIndex", V::From(colorIndex));
  }
  Variant Color() const override { return ToVariant(Target().Get(L"Color").get()); }
  void SetColor(int32_t color) override { Target().Put(L"Color", V::From(color)); }
  Variant Pattern() const override { return ToVariant(Target().Get(L"Pattern").get()); }
  void SetPattern(int32_t pattern) override { Target().Put(L"Pattern", V::From(pattern)); }
  Variant PatternColorIndex() const override {
    return ToVariant(Target().Get(L"PatternColorIndex").get());
  }
  void SetPatternColorIndex(int32_t colorIndex) override {
    Target().Put(L"PatternColorIndex", V::From(colorIndex));
  }
};

class BorderAdapter final : public host::Border, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  Variant LineStyle() const override { return ToVariant(Target().Get(L"LineStyle").get()); }
  void SetLineStyle(int32_t lineStyle) override { Target().Put(L"LineStyle", V::From(lineStyle)); }
  Variant Weight() const override { return ToVariant(Target().Get(L"Weight").get()); }
  void SetWeight(int32_t weight) override { Target().Put(L"Weight", V::From(weight)); }
  Variant ColorIndex() const override { return ToVariant(Target().Get(L"ColorIndex").get()); }
  void SetColorIndex(int32_t colorIndex) override {
    Target().Put(L"ColorIndex", V::From(colorIndex));
  }
  Variant Color() const override { return ToVariant(Target().Get(L"Color").get()); }
  void SetColor(int32_t color) override { Target().Put(L"Color", V::From(color)); }
};

}  // namespace

std::shared_ptr<host::Range> MakeRange(const Dispatch& range) {
  return AdapterOrNull<RangeAdapter>(range);
}
std::shared_ptr<host::Areas> MakeAreas(const Dispatch& areas) {
  return AdapterOrNull<AreasAdapter>(areas);
}
std::shared_ptr<host::Interior> MakeInterior(const Dispatch& interior) {
  return AdapterOrNull<InteriorAdapter>(interior);
}
std::shared_ptr<host::Border> MakeBorder(const Dispatch& border) {
  return AdapterOrNull<BorderAdapter>(border);
}
}  // namespace kiravel::win32
