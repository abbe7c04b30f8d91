#include "addin/shared/forms/control.h"

#include "addin/shared/forms/form_errors.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

std::string_view ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "Label";
    case ControlKind::CommandButton: return "CommandButton";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::OptionButton: return "OptionButton";
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::ListBox: return "ListBox";
    case ControlKind::SpinButton: return "SpinButton";
    case ControlKind::ScrollBar: return "ScrollBar";
    case ControlKind::MultiPage: return "MultiPage";
    case ControlKind::Image: return "Image";
    case ControlKind::Frame: return "Frame";
  }
  return "Control";
}

Control::Control(const ControlSite& site, ControlKind kind)
    : form_(site.form), name_(site.name), kind_(kind), parent_(site.parent), page_(site.page) {}

void Control::SetEnabled(bool enabled) { enabled_ = enabled; }

void Control::SetVisible(bool visible) { visible_ = visible; }

void Control::SetWidth(double width) {
  if (width < 0) RaiseFormsError(kErrInvalidPropertyValue);
  width_ = width;
  SizeChanged();
}

void Control::SetHeight(double height) {
  if (height < 0) RaiseFormsError(kErrInvalidPropertyValue);
  height_ = height;
  SizeChanged();
}

void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  SetWidth(width);
  SetHeight(height);
}

bool Control::IsShowing() const {
  if (!visible_) return false;
  if (!parent_) return true;
  if (page_ >= 0) {
    const auto* pages = dynamic_cast<const MultiPage*>(parent_);
    if (pages && pages->Value() != page_) return false;
  }
  return parent_->IsShowing();
}

bool Control::IsUsable() const {
  if (!enabled_ || !IsShowing()) return false;
  for (const Control* container = parent_; container; container = container->parent_) {
    if (!container->enabled_) return false;
  }
  return true;
}

bool Control::TakesFocus() const {
  switch (kind_) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Frame:
    case ControlKind::MultiPage:
      return false;
    default:
      return true;
  }
}

bool Control::CanTakeFocus() const { return TakesFocus() && IsUsable(); }

void Control::SetFocus() { form_.MoveFocus(*this); }

bool Control::HasFocus() const { return form_.ActiveControl() == this; }

void CaptionedControl::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  CaptionChanged();
}

}  // namespace kiravel::forms
