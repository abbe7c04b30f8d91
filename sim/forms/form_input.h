#pragma once
// The headless toolkit applies the contract's input rules (addin/shared/forms/form_input.h) to
// what a scripted person does.

#include "addin/shared/forms/form_input.h"

namespace sim::forms {

using kiravel::forms::FormInput;
using kiravel::forms::InputRefused;

}  // namespace sim::forms
