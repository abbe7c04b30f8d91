#pragma once
// A control on a form: its name, kind and place (the form itself, a frame, or one page of a
// multipage), the properties every kind shares, focus, and the events the dialogs handle.

#include <cstdint>
#include <string>
#include <string_view>

#include "addin/shared/forms/event.h"
#include "addin/shared/forms/form_constants.h"

namespace kiravel::forms {

class UserForm;
class Control;

// Where a new control goes: its form, its name, and its container (a frame, or a multipage with
// the page index), nullptr for the form itself. UserForm::Add fills it.
struct ControlSite {
  UserForm& form;
  std::string name;
  Control* parent = nullptr;
  int32_t page = -1;
};

enum class ControlKind {
  Label,
  CommandButton,
  CheckBox,
  OptionButton,
  TextBox,
  ComboBox,
  ListBox,
  SpinButton,
  ScrollBar,
  MultiPage,
  Image,
  Frame,
};

// "Label", "CommandButton", ... (the toolkit's class names).
std::string_view ControlKindName(ControlKind kind);

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  UserForm& Form() const { return form_; }
  // The frame or multipage that holds the control; nullptr when it sits on the form itself.
  Control* Parent() const { return parent_; }
  // The page of the parent multipage the control is on; -1 when the parent is not a multipage.
  int32_t PageIndex() const { return page_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // Position and size in points, relative to the container.
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double left) { left_ = left; }
  void SetTop(double top) { top_ = top; }
  void SetWidth(double width);
  void SetHeight(double height);
  void Move(double left, double top, double width, double height);

  OleColor BackColor() const { return backColor_; }
  void SetBackColor(OleColor color) { backColor_ = color; }
  OleColor ForeColor() const { return foreColor_; }
  void SetForeColor(OleColor color) { foreColor_ = color; }
  int32_t BackStyle() const { return backStyle_; }
  void SetBackStyle(int32_t style) { backStyle_ = style; }
  int32_t SpecialEffect() const { return specialEffect_; }
  void SetSpecialEffect(int32_t effect) { specialEffect_ = effect; }

  // What a person can see and use. A control shows when it and every container around it are
  // visible and each multipage around it is on the control's page; it is usable when it shows
  // and it and its containers are enabled; it can take the focus when it is usable and of a kind
  // that takes the focus at all (labels, images, frames and multipages do not).
  bool IsShowing() const;
  bool IsUsable() const;
  bool TakesFocus() const;
  bool CanTakeFocus() const;

  // Moves the focus here and runs Enter when the focus came from elsewhere. A control that cannot
  // take the focus raises error 2110.
  void SetFocus();
  bool HasFocus() const;

  Event<> Click;
  Event<> Enter;
  Event<int32_t&, int32_t> KeyDown;  // key code (a handler may set it to 0), shift state
  Event<int32_t, int32_t, double, double> MouseDown;  // button, shift, x, y (points)
  Event<int32_t, int32_t, double, double> MouseUp;
  Event<> Change;

 protected:
  Control(const ControlSite& site, ControlKind kind);
  // Called after the width or height changed (labels and images that size themselves).
  virtual void SizeChanged() {}

 private:
  UserForm& form_;
  std::string name_;
  ControlKind kind_;
  Control* parent_;
  int32_t page_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string tag_;
  double left_ = 0, top_ = 0, width_ = 72, height_ = 18;
  OleColor backColor_ = vbButtonFace;
  OleColor foreColor_ = vbButtonText;
  int32_t backStyle_ = fmBackStyleOpaque;
  int32_t specialEffect_ = fmSpecialEffectFlat;
};

// A control with a caption: labels, buttons, check boxes, option buttons and frames.
class CaptionedControl : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The character that, typed with Alt, acts on the control ("" for none).
  const std::string& Accelerator() const { return accelerator_; }
  void SetAccelerator(std::string accelerator) { accelerator_ = std::move(accelerator); }

 protected:
  using Control::Control;
  virtual void CaptionChanged() {}

 private:
  std::string caption_;
  std::string accelerator_;
};

}  // namespace kiravel::forms
