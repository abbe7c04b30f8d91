#include "addin/shared/forms/text_box.h"

namespace kiravel::forms {

TextBox::TextBox(const ControlSite& site) : Control(site, kKind) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  SetSpecialEffect(fmSpecialEffectSunken);
}

void TextBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Change.Fire();
}

}  // namespace kiravel::forms
