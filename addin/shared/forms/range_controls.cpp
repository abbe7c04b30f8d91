#include "addin/shared/forms/range_controls.h"

#include <algorithm>

#include "addin/shared/forms/form_errors.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

void RangeControl::SetValue(int32_t value) {
  if (!InRange(value)) RaiseFormsError(kErrInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Change.Fire();
}

void RangeControl::SetMin(int32_t min) {
  min_ = min;
  Clamp();
}

void RangeControl::SetMax(int32_t max) {
  max_ = max;
  Clamp();
}

bool RangeControl::InRange(int32_t value) const {
  return value >= std::min(min_, max_) && value <= std::max(min_, max_);
}

int32_t RangeControl::Stepped(int32_t step, bool backwards) const {
  const int32_t target = backwards ? min_ : max_;
  const int64_t moved = target >= value_ ? int64_t{value_} + step : int64_t{value_} - step;
  return target >= value_ ? static_cast<int32_t>(std::min<int64_t>(moved, target))
                          : static_cast<int32_t>(std::max<int64_t>(moved, target));
}

void RangeControl::Clamp() {
  const int32_t clamped = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  if (clamped == value_) return;
  value_ = clamped;
  Change.Fire();
}

ScrollBar::ScrollBar(const ControlSite& site) : RangeControl(site, kKind, 32767) {
  SetWidth(Form().Toolkit().ScrollBarWidth());
  SetHeight(72);
}

}  // namespace kiravel::forms
