#include "addin/shared/forms/list_controls.h"

#include <algorithm>

#include "addin/shared/forms/form_errors.h"

namespace kiravel::forms {

// --- ListControl ------------------------------------------------------------------------------

void ListControl::SetColumnCount(int32_t count) {
  if (count < 1) RaiseFormsError(kErrInvalidPropertyValue);
  columnCount_ = count;
  for (auto& row : rows_) row.resize(static_cast<size_t>(count));
}

void ListControl::AddItem(std::string text, int32_t index) {
  if (index < -1 || index > ListCount()) RaiseFormsError(kErrInvalidPropertyValue);
  const int32_t at = index < 0 ? ListCount() : index;
  std::vector<std::string> row(static_cast<size_t>(columnCount_));
  row[0] = std::move(text);
  rows_.insert(rows_.begin() + at, std::move(row));
  RowsMoved(at, 1);
}

void ListControl::RemoveItem(int32_t index) {
  CheckRow(index);
  rows_.erase(rows_.begin() + index);
  RowsMoved(index, -1);
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, ListCount() - 1));
}

void ListControl::Clear() {
  if (rows_.empty()) return;
  const auto count = ListCount();
  rows_.clear();
  RowsMoved(0, -count);
  topIndex_ = 0;
}

const std::string& ListControl::List(int32_t row, int32_t column) const {
  CheckRow(row);
  if (column < 0 || column >= columnCount_) RaiseFormsError(kErrInvalidPropertyValue);
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void ListControl::SetList(int32_t row, int32_t column, std::string text) {
  CheckRow(row);
  if (column < 0 || column >= columnCount_) RaiseFormsError(kErrInvalidPropertyValue);
  rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
}

void ListControl::SetTopIndex(int32_t index) {
  if (index < 0 || (index >= ListCount() && index != 0)) RaiseFormsError(kErrInvalidPropertyValue);
  topIndex_ = index;
}

void ListControl::CheckRow(int32_t row) const {
  if (row < 0 || row >= ListCount()) RaiseFormsError(kErrInvalidPropertyValue);
}

namespace {
// Where a row index goes when count rows are inserted (count > 0) or removed (count < 0) at
// index; -1 when the row itself was removed.
int32_t ShiftedRow(int32_t row, int32_t index, int32_t count) {
  if (row < index) return row;
  if (count > 0) return row + count;
  if (row < index - count) return -1;
  return row + count;
}
}  // namespace

// --- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(const ControlSite& site) : ListControl(site, kKind) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  SetSpecialEffect(fmSpecialEffectSunken);
}

void ComboBox::SetText(std::string text) {
  int32_t found = -1;
  for (int32_t row = 0; row < ListCount(); ++row) {
    if (List(row) == text) {
      found = row;
      break;
    }
  }
  if (found < 0 && style_ == fmStyleDropDownList && !text.empty()) {
    RaiseFormsError(kErrInvalidPropertyValue);
  }
  const bool indexChanged = found != listIndex_;
  listIndex_ = found;
  if (text != text_) {
    text_ = std::move(text);
    Change.Fire();
  }
  if (indexChanged && found >= 0) Click.Fire();
}

void ComboBox::SetListIndex(int32_t index) {
  if (index != -1) CheckRow(index);
  if (index == listIndex_) return;
  listIndex_ = index;
  std::string text = index >= 0 ? List(index) : std::string();
  if (text != text_) {
    text_ = std::move(text);
    Change.Fire();
  }
  if (index >= 0) Click.Fire();
}

void ComboBox::RowsMoved(int32_t index, int32_t count) {
  if (listIndex_ >= 0) listIndex_ = ShiftedRow(listIndex_, index, count);
}

// --- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(const ControlSite& site) : ListControl(site, kKind) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  SetSpecialEffect(fmSpecialEffectSunken);
}

void ListBox::SetMultiSelect(int32_t mode) {
  if (mode < fmMultiSelectSingle || mode > fmMultiSelectExtended) {
    RaiseFormsError(kErrInvalidPropertyValue);
  }
  multiSelect_ = mode;
  std::fill(selected_.begin(), selected_.end(), false);
  listIndex_ = -1;
}

bool ListBox::Selected(int32_t row) const {
  CheckRow(row);
  return selected_[static_cast<size_t>(row)];
}

void ListBox::SetSelected(int32_t row, bool selected) {
  CheckRow(row);
  if (multiSelect_ == fmMultiSelectSingle) {
    if (selected) {
      SetListIndex(row);
    } else if (listIndex_ == row) {
      SetListIndex(-1);
    }
    return;
  }
  listIndex_ = row;
  if (selected_[static_cast<size_t>(row)] == selected) return;
  selected_[static_cast<size_t>(row)] = selected;
  Change.Fire();
}

void ListBox::SelectOnly(const std::vector<int32_t>& rows) {
  for (int32_t row : rows) CheckRow(row);
  if (multiSelect_ == fmMultiSelectSingle) {
    if (rows.size() > 1) RaiseFormsError(kErrInvalidPropertyValue);
    SetListIndex(rows.empty() ? -1 : rows.front());
    return;
  }
  std::vector<bool> wanted(selected_.size(), false);
  for (int32_t row : rows) wanted[static_cast<size_t>(row)] = true;
  if (!rows.empty()) listIndex_ = rows.back();
  if (wanted == selected_) return;
  selected_ = std::move(wanted);
  Change.Fire();
}

std::vector<int32_t> ListBox::SelectedRows() const {
  std::vector<int32_t> rows;
  for (size_t row = 0; row < selected_.size(); ++row) {
    if (selected_[row]) rows.push_back(static_cast<int32_t>(row));
  }
  return rows;
}

void ListBox::SetListIndex(int32_t index) {
  if (index != -1) CheckRow(index);
  if (multiSelect_ != fmMultiSelectSingle) {
    listIndex_ = index;
    return;
  }
  if (index == listIndex_) return;
  if (listIndex_ >= 0) selected_[static_cast<size_t>(listIndex_)] = false;
  listIndex_ = index;
  if (index >= 0) selected_[static_cast<size_t>(index)] = true;
  Change.Fire();
  Click.Fire();
}

std::string ListBox::Text() const { return listIndex_ >= 0 ? List(listIndex_) : std::string(); }

void ListBox::RowsMoved(int32_t index, int32_t count) {
  if (count > 0) {
    selected_.insert(selected_.begin() + index, static_cast<size_t>(count), false);
  } else {
    selected_.erase(selected_.begin() + index, selected_.begin() + index - count);
  }
  if (listIndex_ >= 0) listIndex_ = ShiftedRow(listIndex_, index, count);
}

}  // namespace kiravel::forms
