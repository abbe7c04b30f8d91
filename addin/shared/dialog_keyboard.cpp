#include "addin/core/host_error.h"
#include "addin/shared/dialog_support.h"

namespace kiravel {

void ArrowKeyFocus(int32_t keyCode, forms::Control& previous, forms::Control& next) {
  switch (keyCode) {
    case forms::vbKeyLeft:
    case forms::vbKeyUp:
      IgnoreErrors([&] { previous.SetFocus(); });
      break;
    case forms::vbKeyRight:
    case forms::vbKeyDown:
      IgnoreErrors([&] { next.SetFocus(); });
      break;
    default:
      break;
  }
}

void ClearOtherOptions(forms::Control& button, const std::vector<forms::OptionButton*>& options) {
  for (forms::OptionButton* option : options) option->SetValue(false);
  button.SetFocus();
}

void SelectOptionOnEnter(forms::OptionButton& option, forms::Control& button) {
  if (!option.Value()) {
    option.SetValue(true);  // its Click runs
  } else {
    button.SetFocus();
  }
}

}  // namespace kiravel
