#include "addin/shared/forms/user_form.h"

#include <algorithm>
#include <map>
#include <type_traits>

#include "addin/shared/forms/form_errors.h"

namespace kiravel::forms {

namespace {

// Control names are compared as the toolkit does: without regard to ASCII case.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

bool Holds(const Control* container, const Control* control) {
  for (const Control* up = control; up; up = up->Parent()) {
    if (up == container) return true;
  }
  return false;
}

}  // namespace

UserForm::UserForm(DialogToolkit& toolkit, std::string name)
    : toolkit_(toolkit), name_(std::move(name)), caption_(name_) {
  toolkit_.Load(*this);
}

UserForm::~UserForm() {
  if (loaded_) toolkit_.Unload(*this);
}

void UserForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  NotifyChanged(FormChange::Caption);
}

void UserForm::SetLeft(double left) {
  left_ = left;
  NotifyChanged(FormChange::Position);
}

void UserForm::SetTop(double top) {
  top_ = top;
  NotifyChanged(FormChange::Position);
}

void UserForm::SetWidth(double width) {
  if (width < 0) RaiseFormsError(kErrInvalidPropertyValue);
  width_ = width;
  NotifyChanged(FormChange::Position);
}

void UserForm::SetHeight(double height) {
  if (height < 0) RaiseFormsError(kErrInvalidPropertyValue);
  height_ = height;
  NotifyChanged(FormChange::Position);
}

Control& UserForm::AddControl(const std::string& progId, std::string name) {
  using Maker = Control& (*)(UserForm&, std::string);
  // The maker of one control class: adds a control of that class under the name given.
  const auto maker = []<typename T>(std::type_identity<T>) -> Maker {
    return [](UserForm& form, std::string controlName) -> Control& {
      return form.Add<T>(std::move(controlName));
    };
  };
  static const std::map<std::string, Maker> kMakers = {
      {"Forms.Label.1", maker(std::type_identity<Label>{})},
      {"Forms.CommandButton.1", maker(std::type_identity<CommandButton>{})},
      {"Forms.CheckBox.1", maker(std::type_identity<CheckBox>{})},
      {"Forms.OptionButton.1", maker(std::type_identity<OptionButton>{})},
      {"Forms.TextBox.1", maker(std::type_identity<TextBox>{})},
      {"Forms.ComboBox.1", maker(std::type_identity<ComboBox>{})},
      {"Forms.ListBox.1", maker(std::type_identity<ListBox>{})},
      {"Forms.SpinButton.1", maker(std::type_identity<SpinButton>{})},
      {"Forms.ScrollBar.1", maker(std::type_identity<ScrollBar>{})},
      {"Forms.MultiPage.1", maker(std::type_identity<MultiPage>{})},
      {"Forms.Image.1", maker(std::type_identity<Image>{})},
      {"Forms.Frame.1", maker(std::type_identity<Frame>{})},
  };
  const auto found = kMakers.find(progId);
  if (found == kMakers.end()) RaiseFormsError(kErrInvalidPropertyValue);
  return found->second(*this, std::move(name));
}

void UserForm::RemoveControl(const std::string& name) {
  const Control& removed = Controls(name);
  if (Holds(&removed, activeControl_)) activeControl_ = nullptr;
  // Children go first, so that no control outlives the container it points to.
  std::vector<std::unique_ptr<Control>> kept;
  std::vector<std::unique_ptr<Control>> gone;
  for (auto& control : controls_) {
    (Holds(&removed, control.get()) ? gone : kept).push_back(std::move(control));
  }
  controls_ = std::move(kept);
  while (!gone.empty()) gone.pop_back();
}

Control* UserForm::FindControl(const std::string& name) const {
  for (const auto& control : controls_) {
    if (SameName(control->Name(), name)) return control.get();
  }
  return nullptr;
}

Control& UserForm::Controls(const std::string& name) const {
  Control* control = FindControl(name);
  if (!control) RaiseFormsError(kErrControlNotFound);
  return *control;
}

std::vector<Control*> UserForm::AllControls() const {
  std::vector<Control*> all;
  all.reserve(controls_.size());
  for (const auto& control : controls_) all.push_back(control.get());
  return all;
}

std::vector<Control*> UserForm::ChildrenOf(const Control* container) const {
  std::vector<Control*> children;
  for (const auto& control : controls_) {
    if (control->Parent() == container) children.push_back(control.get());
  }
  return children;
}

void UserForm::MoveFocus(Control& control) {
  if (&control.Form() != this || !control.CanTakeFocus()) RaiseFormsError(kErrCannotMoveFocus);
  if (activeControl_ == &control) return;
  activeControl_ = &control;
  control.Enter.Fire();
}

void UserForm::Unload() {
  if (!loaded_) return;
  shown_ = false;
  // The window stays while UserForm_Terminate runs (it may restore the window's procedure).
  struct Release {
    UserForm& form;
    ~Release() {
      form.loaded_ = false;
      form.toolkit_.Unload(form);
    }
  } release{*this};
  UserForm_Terminate();
}

void UserForm::BeginShow() {
  if (!loaded_) RaiseError(kErrInvalidProcedureCall);
  if (shown_) RaiseFormsError(kErrFormAlreadyShown);
  shown_ = true;
}

void UserForm::RunActivate() { UserForm_Activate(); }

void UserForm::NotifyChanged(FormChange change) {
  if (loaded_) toolkit_.Changed(*this, change);
}

void UserForm::Adopt(std::unique_ptr<Control> control) {
  if (FindControl(control->Name())) RaiseFormsError(kErrInvalidPropertyValue);
  Control* parent = control->Parent();
  if (parent) {
    const auto* pages = dynamic_cast<const MultiPage*>(parent);
    const bool isFrame = parent->Kind() == ControlKind::Frame;
    const bool pageFits = pages ? control->PageIndex() >= 0 &&
                                      control->PageIndex() < pages->PageCount()
                                : control->PageIndex() == -1;
    if (&parent->Form() != this || !(isFrame || pages) || !pageFits) {
      RaiseFormsError(kErrInvalidPropertyValue);
    }
  } else if (control->PageIndex() != -1) {
    RaiseFormsError(kErrInvalidPropertyValue);
  }
  controls_.push_back(std::move(control));
}

}  // namespace kiravel::forms
