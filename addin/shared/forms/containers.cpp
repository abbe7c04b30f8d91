#include "addin/shared/forms/containers.h"

#include <algorithm>

#include "addin/shared/forms/form_errors.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

MultiPage::MultiPage(const ControlSite& site)
    : Control(site, kKind), pages_{{"Page1", "Page1"}, {"Page2", "Page2"}} {}

int32_t MultiPage::AddPage(std::string name, std::string caption) {
  pages_.push_back({std::move(name), std::move(caption)});
  return PageCount() - 1;
}

const MultiPage::Page& MultiPage::Pages(int32_t index) const {
  if (index < 0 || index >= PageCount()) RaiseFormsError(kErrInvalidPropertyValue);
  return pages_[static_cast<size_t>(index)];
}

void MultiPage::SetValue(int32_t index) {
  if (index < 0 || index >= PageCount()) RaiseFormsError(kErrInvalidPropertyValue);
  if (index == value_) return;
  value_ = index;
  Form().NotifyChanged(FormChange::Page);
  Change.Fire();
}

namespace {
constexpr double kFrameBorder = 1.5;  // points on each side of a frame with an effect
}

Frame::Frame(const ControlSite& site) : CaptionedControl(site, kKind) {
  SetSpecialEffect(fmSpecialEffectEtched);
}

double Frame::BorderWidth() const {
  return SpecialEffect() == fmSpecialEffectFlat ? 0.0 : kFrameBorder;
}

double Frame::InsideWidth() const {
  double width = Width() - 2 * BorderWidth();
  if (scrollBars_ & fmScrollBarsVertical) width -= Form().Toolkit().ScrollBarWidth();
  return std::max(0.0, width);
}

double Frame::InsideHeight() const {
  double height = Height() - 2 * BorderWidth();
  if (!Caption().empty()) height -= Form().Toolkit().MeasureText(Caption(), 0).height;
  if (scrollBars_ & fmScrollBarsHorizontal) height -= Form().Toolkit().ScrollBarWidth();
  return std::max(0.0, height);
}

}  // namespace kiravel::forms
