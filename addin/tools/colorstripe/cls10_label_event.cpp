#include "addin/tools/colorstripe/cls10_label_event.h"

namespace kiravel {

void cls10LabelEvent::BindLabel(forms::Label& label, ClickHandler onClick) {
  lblButton = &label;
  onClick_ = std::move(onClick);
  click_ = label.Click.Connect([this] { lblButton_Click(); });
}

}  // namespace kiravel
