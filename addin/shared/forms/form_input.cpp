#include "addin/shared/forms/form_input.h"

#include <algorithm>

namespace kiravel::forms {

namespace {

std::string Quoted(const Control& control) { return "\"" + control.Name() + "\""; }

// Cuts a UTF-8 text after count characters.
std::string FirstCharacters(const std::string& text, int32_t count) {
  size_t at = 0;
  for (int32_t taken = 0; at < text.size() && taken < count; ++taken) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

bool IsRangeControl(const Control& control) {
  return control.Kind() == ControlKind::SpinButton || control.Kind() == ControlKind::ScrollBar;
}

// Whether a click moves the focus to the control: a command button may be told not to.
bool TakesFocusOnClick(const Control& control) {
  if (!control.TakesFocus()) return false;
  const auto* button = dynamic_cast<const CommandButton*>(&control);
  return !button || button->TakeFocusOnClick();
}

// The refusal of an action the control's kind does not take; `what` says which kinds do.
InputRefused WrongKind(const Control& control, const std::string& what) {
  return InputRefused(Quoted(control) + " is a " + std::string(ControlKindName(control.Kind())) +
                      "; " + what);
}

void RequireRow(const Control& control, int32_t row, int32_t count) {
  if (row < 0 || row >= count) {
    throw InputRefused(Quoted(control) + " has no row " + std::to_string(row) + " (it has " +
                       std::to_string(count) + " rows)");
  }
}

}  // namespace

Control& FormInput::Find(const std::string& name) const {
  Control* control = form_.FindControl(name);
  if (!control) throw InputRefused(form_.Name() + " has no control named \"" + name + "\"");
  return *control;
}

void FormInput::RequireUsable(const Control& control) const {
  if (!form_.Visible()) throw InputRefused(form_.Name() + " is not showing");
  if (!control.Visible()) throw InputRefused(Quoted(control) + " is not visible");
  for (const Control* up = &control; up->Parent(); up = up->Parent()) {
    const Control& container = *up->Parent();
    if (up->PageIndex() >= 0 && !up->IsShowing() && container.IsShowing()) {
      throw InputRefused(Quoted(control) + " is on page " + std::to_string(up->PageIndex()) +
                         " of " + Quoted(container) + ", which is not showing");
    }
    if (!container.Visible()) {
      throw InputRefused(Quoted(control) + " is inside " + Quoted(container) +
                         ", which is not visible");
    }
  }
  if (!control.Enabled()) throw InputRefused(Quoted(control) + " is disabled");
  if (!control.IsUsable()) throw InputRefused(Quoted(control) + " is inside a disabled container");
}

void FormInput::TakeFocus(Control& control) {
  if (TakesFocusOnClick(control)) form_.MoveFocus(control);
}

bool FormInput::PressHolds(const Control& control) const {
  if (!form_.Visible() || !control.IsUsable()) return false;
  return !TakesFocusOnClick(control) || control.HasFocus();
}

void FormInput::Activate(Control& control) {
  switch (control.Kind()) {
    case ControlKind::CheckBox: {
      auto& box = static_cast<CheckBox&>(control);
      box.SetValue(!box.Value());
      break;
    }
    case ControlKind::OptionButton: {
      auto& option = static_cast<OptionButton&>(control);
      if (!option.Value()) option.SetValue(true);
      break;
    }
    case ControlKind::CommandButton:
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Frame:
      control.Click.Fire();
      break;
    default:
      break;
  }
}

void FormInput::Click(Control& control) {
  RequireUsable(control);
  TakeFocus(control);
  const double x = control.Width() / 2, y = control.Height() / 2;
  control.MouseDown.Fire(fmButtonLeft, 0, x, y);
  if (form_.Visible()) control.MouseUp.Fire(fmButtonLeft, 0, x, y);
  CompletePress(control);
}

void FormInput::CompletePress(Control& control) {
  if (PressHolds(control)) Activate(control);
}

void FormInput::MouseDown(Control& control, int32_t button, int32_t shift) {
  RequireUsable(control);
  TakeFocus(control);
  control.MouseDown.Fire(button, shift, control.Width() / 2, control.Height() / 2);
}

void FormInput::MouseUp(Control& control, int32_t button, int32_t shift) {
  RequireUsable(control);
  control.MouseUp.Fire(button, shift, control.Width() / 2, control.Height() / 2);
}

int32_t FormInput::KeyDown(Control& control, int32_t keyCode, int32_t shift) {
  RequireUsable(control);
  if (!control.TakesFocus()) {
    throw InputRefused(Quoted(control) + " cannot take the focus, so it receives no keys");
  }
  form_.MoveFocus(control);
  int32_t key = keyCode;
  control.KeyDown.Fire(key, shift);
  if (!form_.Visible()) return key;
  const auto firstButton = [&](bool (CommandButton::*flag)() const) -> CommandButton* {
    for (Control* candidate : form_.AllControls()) {
      auto* button = dynamic_cast<CommandButton*>(candidate);
      if (button && (button->*flag)() && button->IsUsable()) return button;
    }
    return nullptr;
  };
  switch (key) {
    case vbKeyTab:
      MoveTab((shift & fmShiftMask) != 0);
      break;
    case vbKeyReturn:
      if (control.Kind() == ControlKind::CommandButton && control.HasFocus()) {
        control.Click.Fire();
      } else if (auto* button = firstButton(&CommandButton::Default)) {
        button->Click.Fire();
      }
      break;
    case vbKeyEscape:
      if (auto* button = firstButton(&CommandButton::Cancel)) button->Click.Fire();
      break;
    case vbKeySpace:
      if (control.HasFocus()) Activate(control);
      break;
    default:
      break;
  }
  return key;
}

void FormInput::MoveTab(bool backwards) {
  std::vector<Control*> ring;
  for (Control* control : form_.AllControls()) {
    if (control->CanTakeFocus()) ring.push_back(control);
  }
  if (ring.empty()) return;
  if (backwards) std::reverse(ring.begin(), ring.end());
  auto at = std::find(ring.begin(), ring.end(), form_.ActiveControl());
  Control* next = at == ring.end() || std::next(at) == ring.end() ? ring.front() : *std::next(at);
  form_.MoveFocus(*next);
}

void FormInput::Type(Control& control, const std::string& text) {
  RequireUsable(control);
  if (auto* box = dynamic_cast<TextBox*>(&control)) {
    TakeFocus(control);
    box->SetText(box->MaxLength() > 0 ? FirstCharacters(text, box->MaxLength()) : text);
    return;
  }
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    if (combo->Style() == fmStyleDropDownList) {
      throw InputRefused(Quoted(control) + " is a drop-down list; pick one of its rows instead");
    }
    TakeFocus(control);
    combo->SetText(text);
    return;
  }
  throw WrongKind(control, "text can be typed only into text boxes and combo boxes");
}

void FormInput::Pick(Control& control, int32_t row) {
  RequireUsable(control);
  auto* list = dynamic_cast<ListControl*>(&control);
  if (!list) {
    throw WrongKind(control, "rows can be picked only in combo boxes and list boxes");
  }
  RequireRow(control, row, list->ListCount());
  TakeFocus(control);
  if (auto* combo = dynamic_cast<ComboBox*>(list)) {
    combo->SetListIndex(row);
    return;
  }
  auto& box = static_cast<ListBox&>(*list);
  const double x = box.Width() / 2, y = box.Height() / 2;
  box.MouseDown.Fire(fmButtonLeft, 0, x, y);
  if (box.MultiSelect() == fmMultiSelectSingle) {
    box.SetListIndex(row);
  } else {
    box.SelectOnly({row});
  }
  if (form_.Visible()) box.MouseUp.Fire(fmButtonLeft, 0, x, y);
}

void FormInput::Select(Control& control, const std::vector<int32_t>& rows) {
  RequireUsable(control);
  auto* box = dynamic_cast<ListBox*>(&control);
  if (!box) {
    throw WrongKind(control, "rows can be selected only in list boxes");
  }
  for (int32_t row : rows) RequireRow(control, row, box->ListCount());
  if (box->MultiSelect() == fmMultiSelectSingle && rows.size() > 1) {
    throw InputRefused(Quoted(control) + " lets only one row be selected");
  }
  TakeFocus(control);
  const double x = box->Width() / 2, y = box->Height() / 2;
  box->MouseDown.Fire(fmButtonLeft, fmCtrlMask, x, y);
  box->SelectOnly(rows);
  if (form_.Visible()) box->MouseUp.Fire(fmButtonLeft, fmCtrlMask, x, y);
}

void FormInput::SetValue(Control& control, int32_t value) {
  RequireUsable(control);
  if (!IsRangeControl(control)) {
    throw WrongKind(control, "only scroll bars and spin buttons are set to a value");
  }
  auto& range = static_cast<RangeControl&>(control);
  if (!range.InRange(value)) {
    throw InputRefused(Quoted(control) + " cannot be set to " + std::to_string(value) +
                       ": it runs from " + std::to_string(range.Min()) + " to " +
                       std::to_string(range.Max()));
  }
  TakeFocus(control);
  range.SetValue(value);
}

void FormInput::SpinUp(Control& control) { Spin(control, false); }
void FormInput::SpinDown(Control& control) { Spin(control, true); }

void FormInput::Spin(Control& control, bool down) {
  RequireUsable(control);
  if (!IsRangeControl(control)) {
    throw WrongKind(control, "only spin buttons and scroll bars have arrows");
  }
  auto& range = static_cast<RangeControl&>(control);
  TakeFocus(control);
  range.SetValue(range.Stepped(range.SmallChange(), down));
  if (auto* spin = dynamic_cast<SpinButton*>(&control)) {
    (down ? spin->SpinDown : spin->SpinUp).Fire();
  }
}

}  // namespace kiravel::forms
