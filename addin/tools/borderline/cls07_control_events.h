#pragma once
// The event sinks of the edging-borders dialog: cls07ImageEvent for a style picture and
// cls07LabelEvent for a colour label. Each binds one control, hands its click to the dialog and
// lets the dialog set and read its special effect (and a label's back colour).

#include <functional>

#include "addin/shared/forms/user_form.h"

namespace kiravel {

class cls07ImageEvent {
 public:
  void BindImage(forms::Image& image, std::function<void(forms::Image&)> onClick);
  void SetEffect(int32_t effect) { imgButton->SetSpecialEffect(effect); }
  int32_t GetEffect() const { return imgButton->SpecialEffect(); }

 private:
  void imgButton_Click() { onClick_(*imgButton); }

  forms::Image* imgButton = nullptr;
  std::function<void(forms::Image&)> onClick_;
  forms::Connection click_;
};

class cls07LabelEvent {
 public:
  void BindLabel(forms::Label& label, std::function<void(forms::Label&)> onClick);
  void SetEffect(int32_t effect) { lblButton->SetSpecialEffect(effect); }
  int32_t GetEffect() const { return lblButton->SpecialEffect(); }
  void SetColor(forms::OleColor color) { lblButton->SetBackColor(color); }

 private:
  void lblButton_Click() { onClick_(*lblButton); }

  forms::Label* lblButton = nullptr;
  std::function<void(forms::Label&)> onClick_;
  forms::Connection click_;
};

}  // namespace kiravel
