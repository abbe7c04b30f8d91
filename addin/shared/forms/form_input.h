#pragma once
// What a person can do on a form that shows: click, press keys, press and release the mouse,
// type, pick and select list rows, set and spin values. Every toolkit feeds a person's input
// through here, so the rules hold once for all of them:
// - a control that is not showing, or is disabled (itself or a container), cannot be used;
// - a control that takes the focus gets it first (running its Enter when the focus moves);
// - a press on a control that takes the focus completes (toggles a check box, selects an option
//   button, clicks a button) only when the control still holds the focus after MouseDown, as a
//   handler that moves the focus away cancels the click;
// - clicking a check box toggles it, clicking an option button selects it, each running Change
//   and Click; Tab moves the focus on in tab order, Return clicks the focused or default button,
//   Escape the cancel button, Space the focused button or box.
// A refused action raises InputRefused, which says what stood in the way.

#include <stdexcept>
#include <string>
#include <vector>

#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

class InputRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormInput {
 public:
  explicit FormInput(UserForm& form) : form_(form) {}

  // The named control, or InputRefused naming the form when it has none.
  Control& Find(const std::string& name) const;

  void Click(Control& control);
  void KeyDown(Control& control, int32_t keyCode, int32_t shift = 0);
  void MouseDown(Control& control, int32_t button = fmButtonLeft, int32_t shift = 0);
  void MouseUp(Control& control, int32_t button = fmButtonLeft, int32_t shift = 0);
  // Replaces the text of a text box or of a combo box that is not a drop-down list.
  void Type(Control& control, const std::string& text);
  // Clicks one row of a combo box or list box (a list box then has only that row selected).
  void Pick(Control& control, int32_t row);
  // Selects exactly these rows of a list box (several only with multi or extended selection).
  void Select(Control& control, const std::vector<int32_t>& rows);
  // Drags a scroll bar or spin button to a value inside its range.
  void SetValue(Control& control, int32_t value);
  // One click on the up (right) or down (left) arrow of a spin button or scroll bar.
  void SpinUp(Control& control);
  void SpinDown(Control& control);

 private:
  void RequireUsable(const Control& control) const;
  void TakeFocus(Control& control);
  // The press is still on the control: it holds the focus (when it takes the focus at all).
  bool PressHolds(const Control& control) const;
  void Activate(Control& control);  // what a completed click or Space does
  void MoveTab(bool backwards);
  void Spin(Control& control, bool down);

  UserForm& form_;
};

}  // namespace kiravel::forms
