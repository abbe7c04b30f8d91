#pragma once
// Combo boxes and list boxes: rows of one or more text columns, a current row (ListIndex, -1
// when none), and for list boxes a selection of rows.

#include <string>
#include <vector>

#include "addin/shared/forms/control.h"

namespace kiravel::forms {

class ListControl : public Control {
 public:
  int32_t ColumnCount() const { return columnCount_; }
  void SetColumnCount(int32_t count);
  // One width in points per column; a width of 0 hides its column. Columns without an entry
  // share the rest of the width.
  const std::vector<double>& ColumnWidths() const { return columnWidths_; }
  void SetColumnWidths(std::vector<double> widths) { columnWidths_ = std::move(widths); }

  int32_t ListCount() const { return static_cast<int32_t>(rows_.size()); }
  // Adds a row with the text in its first column, at the end or before row index.
  void AddItem(std::string text = "", int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();
  // The text of one cell; an index outside the list raises error 380.
  const std::string& List(int32_t row, int32_t column = 0) const;
  void SetList(int32_t row, int32_t column, std::string text);
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }

  int32_t ListIndex() const { return listIndex_; }
  virtual void SetListIndex(int32_t index) = 0;
  // The first row shown (the list scrolls).
  int32_t TopIndex() const { return topIndex_; }
  void SetTopIndex(int32_t index);

 protected:
  ListControl(const ControlSite& site, ControlKind kind) : Control(site, kind) {}
  void CheckRow(int32_t row) const;
  // Rows were inserted (count > 0) or removed (count < 0) at index.
  virtual void RowsMoved(int32_t index, int32_t count) = 0;
  int32_t listIndex_ = -1;

 private:
  int32_t columnCount_ = 1;
  std::vector<double> columnWidths_;
  std::vector<std::vector<std::string>> rows_;
  int32_t topIndex_ = 0;
};

// A combo box shows one text: a row picked from its list, or (style drop-down combo) text typed.
class ComboBox : public ListControl {
 public:
  static constexpr ControlKind kKind = ControlKind::ComboBox;
  explicit ComboBox(const ControlSite& site);

  int32_t Style() const { return style_; }
  void SetStyle(int32_t style) { style_ = style; }
  const std::string& Text() const { return text_; }
  // A text equal to a row's first column makes that row current; any other text leaves no row
  // current (a drop-down list refuses it with error 380). Runs Change when the text changes.
  void SetText(std::string text);
  const std::string& Value() const { return text_; }

  // Makes the row current and shows its text; -1 clears. Runs Change and Click when it changes.
  void SetListIndex(int32_t index) override;

 protected:
  void RowsMoved(int32_t index, int32_t count) override;

 private:
  int32_t style_ = fmStyleDropDownCombo;
  std::string text_;
};

// A list box. With single selection the current row is the selected row; with multi or extended
// selection any set of rows is selected and ListIndex is only the row that has the focus.
class ListBox : public ListControl {
 public:
  static constexpr ControlKind kKind = ControlKind::ListBox;
  explicit ListBox(const ControlSite& site);

  int32_t MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int32_t mode);

  bool Selected(int32_t row) const;
  // Runs Change when the selection changes (and Click as well with single selection).
  void SetSelected(int32_t row, bool selected);
  // Exactly these rows selected, one Change at most: what a person's click or drag does.
  void SelectOnly(const std::vector<int32_t>& rows);
  std::vector<int32_t> SelectedRows() const;

  // Single selection: selects the row (-1: none), Change and Click. Otherwise moves the focus
  // row only.
  void SetListIndex(int32_t index) override;
  // The first column of the current row; empty when there is none.
  std::string Text() const;

 protected:
  void RowsMoved(int32_t index, int32_t count) override;

 private:
  int32_t multiSelect_ = fmMultiSelectSingle;
  std::vector<bool> selected_;
};

}  // namespace kiravel::forms
