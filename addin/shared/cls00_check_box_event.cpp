#include "addin/shared/cls00_check_box_event.h"

namespace kiravel {

void cls00CheckBoxEvent::SetCheckBox(forms::CheckBox& checkBox) {
  chkTarget = &checkBox;
  click_ = checkBox.Click.Connect([this] { chkTarget_Click(); });
  mouseDown_ = checkBox.MouseDown.Connect(
      [this](int32_t button, int32_t shift, double x, double y) {
        chkTarget_MouseDown(button, shift, x, y);
      });
}

void cls00CheckBoxEvent::chkTarget_Click() {
  if (FocusTarget) FocusTarget->SetFocus();
}

void cls00CheckBoxEvent::chkTarget_MouseDown(int32_t, int32_t, double, double) {
  if (FocusTarget) FocusTarget->SetFocus();
  // Moving the focus away has cancelled the press, so the box is toggled here, once.
  chkTarget->SetValue(!chkTarget->Value());
}

}  // namespace kiravel
