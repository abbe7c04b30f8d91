#pragma once
// cls02LabelEvent: one palette label of the cell colour change dialog, on the left (side 0,
// the colours found in the selection) or the right (side 1, every colour). Its special effect
// is its selection state: raised, not selected; sunken, selected.

#include <cstdint>

#include "addin/shared/forms/user_form.h"

namespace kiravel {

class cls02LabelEvent {
 public:
  void BindLabel(forms::Label& label);
  void SetSide(int16_t side) { Side = side; }
  void SetColor(forms::OleColor color) { lblButton->SetBackColor(color); }
  void SetEffect(int32_t effect) { lblButton->SetSpecialEffect(effect); }
  int32_t GetEffect() const { return lblButton->SpecialEffect(); }
  void SetShown(bool shown) { lblButton->SetVisible(shown); }
  bool IsShown() const { return lblButton->Visible(); }

 private:
  // Selects the label on its side: the others raised, this one sunken, and the side's target
  // label showing its caption and colour. Errors ignored.
  void lblButton_Click();

  forms::Label* lblButton = nullptr;
  int16_t Side = 0;
  forms::Connection click_;
};

}  // namespace kiravel
