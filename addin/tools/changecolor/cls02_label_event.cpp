#include "addin/tools/changecolor/cls02_label_event.h"

#include "addin/core/host_error.h"
#include "addin/shared/palette_grid.h"

namespace kiravel {

void cls02LabelEvent::BindLabel(forms::Label& label) {
  lblButton = &label;
  click_ = label.Click.Connect([this] { lblButton_Click(); });
}

void cls02LabelEvent::lblButton_Click() {
  IgnoreErrors([&] {
    forms::UserForm& form = lblButton->Form();
    const std::string prefix = "lbl" + std::to_string(Side);
    for (int32_t i = 0; i <= kPaletteSize; ++i) {
      auto& label = form.Controls<forms::Label>(prefix + TwoDigits(i));
      if (label.SpecialEffect() == forms::fmSpecialEffectSunken) label.SetSpecialEffect(forms::fmSpecialEffectRaised);
    }
    lblButton->SetSpecialEffect(forms::fmSpecialEffectSunken);
    auto& target = form.Controls<forms::Label>("lblTarget" + std::to_string(Side));
    target.SetCaption(lblButton->Caption());
    target.SetBackColor(lblButton->BackColor());
  });
}

}  // namespace kiravel
