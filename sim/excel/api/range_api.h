#pragma once
// Range and Areas over a sheet of the model: a list of areas in the order they were added,
// counted by cells, rows or columns.

#include <memory>

#include "addin/core/host/range.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/grid/indexed_areas.h"

namespace sim::excel {

class RangeApi : public kiravel::host::Range {
 public:
  RangeApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet, AreaList areas, RangeUnit unit);
  // A range over the same areas as another (its Cells, Rows, Columns): the list is shared.
  RangeApi(ExcelModel& model, std::weak_ptr<SheetModel> sheet,
           std::shared_ptr<const IndexedAreas> areas, RangeUnit unit);

  std::string Address(bool rowAbsolute, bool columnAbsolute, int32_t referenceStyle, bool external,
                      const kiravel::host::Range* relativeTo) const override;
  std::shared_ptr<kiravel::host::Areas> Areas() const override;
  int32_t Count() const override;
  std::shared_ptr<kiravel::host::Range> Cells() const override;
  std::shared_ptr<kiravel::host::Range> Item(int32_t index) const override;
  std::shared_ptr<kiravel::host::Range> Item(int32_t row, int32_t column) const override;
  std::shared_ptr<kiravel::host::Range> Rows() const override;
  std::shared_ptr<kiravel::host::Range> Columns() const override;
  int32_t Row() const override;
  int32_t Column() const override;
  std::shared_ptr<kiravel::host::Range> EntireRow() const override;
  std::shared_ptr<kiravel::host::Range> EntireColumn() const override;

  kiravel::Variant Hidden() const override;
  void SetHidden(bool hidden) override;
  std::shared_ptr<kiravel::host::Range> MergeArea() const override;
  kiravel::Variant MergeCells() const override;

  kiravel::Variant HorizontalAlignment() const override;  // range_alignment.cpp
  kiravel::Variant VerticalAlignment() const override;
  kiravel::Variant ColumnWidth() const override;

  double Left() const override;
  double Top() const override;
  double Width() const override;
  double Height() const override;

  std::shared_ptr<kiravel::host::Worksheet> Worksheet() const override;
  void Select() override;
  void Activate() override;

  std::shared_ptr<kiravel::host::Range> SpecialCells(int32_t type, std::optional<int32_t> value) const override;
  void Clear() override;
  void Copy() override;

  std::shared_ptr<kiravel::host::Interior> Interior() const override;  // range_formats.cpp
  std::shared_ptr<kiravel::host::Border> Borders(int32_t index) const override;
  std::shared_ptr<kiravel::host::Border> Borders() const override;  // range_font.cpp
  std::shared_ptr<kiravel::host::Font> Font() const override;
  std::shared_ptr<kiravel::host::FormatConditions> FormatConditions()
      const override;                                                      // range_conditions.cpp
  std::shared_ptr<kiravel::host::Validation> Validation() const override;  // range_validation.cpp

  void SetHorizontalAlignment(int32_t alignment) override;  // range_sizes.cpp
  void SetVerticalAlignment(int32_t alignment) override;
  kiravel::Variant WrapText() const override;
  void SetWrapText(bool wrap) override;
  void SetColumnWidth(double width) override;
  kiravel::Variant RowHeight() const override;
  void SetRowHeight(double height) override;
  void AutoFit() override;
  void Merge() override;
  void UnMerge() override;

  void SetValues(
      const std::vector<std::vector<kiravel::Variant>>& values) override;  // range_navigation.cpp
  std::shared_ptr<kiravel::host::Range> End(int32_t direction) const override;
  void CopyPicture(int32_t appearance, int32_t format) override;  // range_pictures.cpp

  void Insert() override;  // range_lines.cpp
  void Delete() override;
  void ClearContents() override;

  kiravel::Variant Value() const override;  // range_values.cpp
  void SetValue(const kiravel::Variant& value) override;
  std::vector<std::vector<kiravel::Variant>> Values() const override;
  std::string Formula() const override;
  void SetFormula(const std::string& formula) override;
  std::string FormulaR1C1() const override;
  void SetFormulaR1C1(const std::string& formula) override;
  std::vector<std::vector<std::string>> Formulas() const override;
  std::vector<std::vector<std::string>> FormulasR1C1() const override;
  void SetFormulaArray(const std::string& formula) override;
  kiravel::Variant HasFormula() const override;
  kiravel::Variant HasArray() const override;
  std::shared_ptr<kiravel::host::Range> CurrentArray() const override;
  std::string Text() const override;
  std::string PrefixCharacter() const override;

  void Copy(const kiravel::host::Range& destination) override;  // range_clipboard.cpp
  void Cut() override;
  void Cut(const kiravel::host::Range& destination) override;
  void PasteSpecial(int32_t paste) override;

  std::shared_ptr<kiravel::host::Range> Find(const std::string& what, int32_t lookIn, int32_t lookAt,
                                             bool matchCase) const override;  // range_search.cpp
  bool Replace(const std::string& what, const std::string& replacement, int32_t lookAt, int32_t searchOrder,
               bool matchCase, bool matchByte) override;
  std::shared_ptr<kiravel::host::Range> Dependents() const override;
  std::shared_ptr<kiravel::host::Range> DirectDependents() const override;

  // What identifies the range, for the application's Union and Intersect.
  const AreaList& AreaListOf() const { return areas_; }
  RangeUnit Unit() const { return unit_; }
  ExcelModel& Excel() const { return *model_; }
  const IndexedAreas& IndexedAreaList() const { return *shared_; }
  std::shared_ptr<SheetModel> Sheet() const { return LockOrThrow(sheet_); }

 private:
  std::shared_ptr<kiravel::host::Range> Derived(AreaList areas, RangeUnit unit) const;
  std::shared_ptr<kiravel::host::Range> CellAt(int64_t row, int64_t column) const;
  // Makes sure the range's sheet is the active sheet, as Select and Activate require.
  SheetModel& ActiveSheetOrThrow(const std::string& method) const;

  ExcelModel* model_;
  std::weak_ptr<SheetModel> sheet_;
  std::shared_ptr<const IndexedAreas> shared_;  // the areas, shared by the ranges derived alike
  const AreaList& areas_;                       // shared_'s list, never empty
  RangeUnit unit_;
};

// The range behind a contract Range made by this simulation; a type mismatch for any other.
const RangeApi& OwnRange(const kiravel::host::Range& range);

}  // namespace sim::excel
