#pragma once
// cls00CheckBoxEvent: one per check box of a dialog. The box changes state on the press of the
// mouse button and hands the focus to a command button (normally OK), so it never holds it.

#include "addin/shared/forms/user_form.h"

namespace kiravel {

class cls00CheckBoxEvent {
 public:
  void SetFocusTarget(forms::CommandButton& button) { FocusTarget = &button; }
  // Binds the check box's Click and MouseDown; a new box replaces the old one.
  void SetCheckBox(forms::CheckBox& checkBox);

 private:
  void chkTarget_Click();
  void chkTarget_MouseDown(int32_t button, int32_t shift, double x, double y);

  forms::CheckBox* chkTarget = nullptr;
  forms::CommandButton* FocusTarget = nullptr;
  forms::Connection click_;
  forms::Connection mouseDown_;
};

}  // namespace kiravel
