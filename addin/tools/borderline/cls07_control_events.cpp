#include "addin/tools/borderline/cls07_control_events.h"

namespace kiravel {

void cls07ImageEvent::BindImage(forms::Image& image, std::function<void(forms::Image&)> onClick) {
  imgButton = &image;
  onClick_ = std::move(onClick);
  click_ = image.Click.Connect([this] { imgButton_Click(); });
}

void cls07LabelEvent::BindLabel(forms::Label& label, std::function<void(forms::Label&)> onClick) {
  lblButton = &label;
  onClick_ = std::move(onClick);
  click_ = label.Click.Connect([this] { lblButton_Click(); });
}

}  // namespace kiravel
