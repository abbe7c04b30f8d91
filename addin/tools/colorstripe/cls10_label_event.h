#pragma once
// cls10LabelEvent: one palette label of the colour-stripes dialog. It sets the label's back
// colour and special effect and hands its click to the dialog.

#include <functional>

#include "addin/shared/forms/user_form.h"

namespace kiravel {

class cls10LabelEvent {
 public:
  using ClickHandler = std::function<void(forms::Label&)>;

  void BindLabel(forms::Label& label, ClickHandler onClick);
  void SetBackColor(forms::OleColor color) { lblButton->SetBackColor(color); }
  void SetEffect(int32_t effect) { lblButton->SetSpecialEffect(effect); }

 private:
  void lblButton_Click() { onClick_(*lblButton); }

  forms::Label* lblButton = nullptr;
  ClickHandler onClick_;
  forms::Connection click_;
};

}  // namespace kiravel
