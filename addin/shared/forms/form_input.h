#pragma once
// What a person can do on a form that shows: click, press keys, press and release the mouse,
// type, pick and select list rows, set and spin values. Every toolkit turns a person's input
// into these calls (the headless one from a script, the Win32 one from window messages), so
// the input rules of the dialog-toolkit contract (dialog_toolkit.h) are applied in one place,
// as Windows' own controls apply them:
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

namespace fm = kiravel::forms;

class InputRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormInput {
 public:
  explicit FormInput(fm::UserForm& form) : form_(form) {}

  // The named control, or InputRefused naming the form when it has none.
  fm::Control& Find(const std::string& name) const;

  void Click(fm::Control& control);
  // Answers the key code the KeyDown handlers left (0: a handler took the key).
  int32_t KeyDown(fm::Control& control, int32_t keyCode, int32_t shift = 0);
  void MouseDown(fm::Control& control, int32_t button = fm::fmButtonLeft, int32_t shift = 0);
  void MouseUp(fm::Control& control, int32_t button = fm::fmButtonLeft, int32_t shift = 0);
  // Replaces the text of a text box or of a combo box that is not a drop-down list.
  void Type(fm::Control& control, const std::string& text);
  // Clicks one row of a combo box or list box (a list box then has only that row selected).
  void Pick(fm::Control& control, int32_t row);
  // Selects exactly these rows of a list box (several only with multi or extended selection).
  void Select(fm::Control& control, const std::vector<int32_t>& rows);
  // Drags a scroll bar or spin button to a value inside its range.
  void SetValue(fm::Control& control, int32_t value);
  // One click on the up (right) or down (left) arrow of a spin button or scroll bar.
  void SpinUp(fm::Control& control);
  void SpinDown(fm::Control& control);

  // The parts of a press, for a toolkit that sees the press and the release apart: the release
  // completes the press (toggles, selects or clicks) when it still holds.
  void CompletePress(fm::Control& control);
  // InputRefused when the control cannot be used now (hidden, disabled, on another page).
  void RequireUsable(const fm::Control& control) const;
  // Tab and Shift+Tab: the focus to the next (previous) control in tab order.
  void MoveTab(bool backwards);

 private:
  void TakeFocus(fm::Control& control);
  // The press is still on the control: it holds the focus (when it takes the focus at all).
  bool PressHolds(const fm::Control& control) const;
  void Activate(fm::Control& control);  // what a completed click or Space does
  void Spin(fm::Control& control, bool down);

  fm::UserForm& form_;
};

}  // namespace kiravel::forms
