#pragma once
// Spin buttons and scroll bars: a whole-number value between Min and Max (either may be the
// larger), stepped by SmallChange and LargeChange.

#include "addin/shared/forms/control.h"

namespace kiravel::forms {

class RangeControl : public Control {
 public:
  int32_t Value() const { return value_; }
  // A value outside Min..Max raises error 380. Runs Change when the value differs.
  void SetValue(int32_t value);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  // The value is pulled into the new range (with Change) when it falls outside.
  void SetMin(int32_t min);
  void SetMax(int32_t max);
  int32_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t change) { smallChange_ = change; }
  int32_t LargeChange() const { return largeChange_; }
  void SetLargeChange(int32_t change) { largeChange_ = change; }
  int32_t Orientation() const { return orientation_; }
  void SetOrientation(int32_t orientation) { orientation_ = orientation; }

  bool InRange(int32_t value) const;
  // The value one step towards Max (towards Min when backwards), stopping at the end.
  int32_t Stepped(int32_t step, bool backwards) const;

 protected:
  RangeControl(const ControlSite& site, ControlKind kind, int32_t max)
      : Control(site, kind), max_(max) {}

 private:
  void Clamp();
  int32_t value_ = 0;
  int32_t min_ = 0;
  int32_t max_;
  int32_t smallChange_ = 1;
  int32_t largeChange_ = 1;
  int32_t orientation_ = fmOrientationAuto;
};

class SpinButton : public RangeControl {
 public:
  static constexpr ControlKind kKind = ControlKind::SpinButton;
  explicit SpinButton(const ControlSite& site) : RangeControl(site, kKind, 100) {}
  Event<> SpinUp;
  Event<> SpinDown;
};

class ScrollBar : public RangeControl {
 public:
  static constexpr ControlKind kKind = ControlKind::ScrollBar;
  explicit ScrollBar(const ControlSite& site);
};

}  // namespace kiravel::forms
