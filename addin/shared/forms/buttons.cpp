#include "addin/shared/forms/buttons.h"

#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

void ToggleControl::SetValue(bool value) { StoreValue(value); }

void ToggleControl::StoreValue(bool value) {
  if (value == value_) return;
  value_ = value;
  Change.Fire();
  // An option button cleared by its group runs only Change; a check box clicks either way.
  if (value || Kind() == ControlKind::CheckBox) Click.Fire();
}

bool OptionButton::SameGroupAs(const OptionButton& other) const {
  return Parent() == other.Parent() && PageIndex() == other.PageIndex() &&
         groupName_ == other.groupName_;
}

void OptionButton::SetValue(bool value) {
  if (value && !Value()) {
    for (Control* control : Form().AllControls()) {
      auto* option = dynamic_cast<OptionButton*>(control);
      if (option && option != this && option->Value() && SameGroupAs(*option)) {
        option->StoreValue(false);
      }
    }
  }
  StoreValue(value);
}

}  // namespace kiravel::forms
