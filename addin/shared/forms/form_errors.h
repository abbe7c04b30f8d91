#pragma once
// Raising the toolkit's own errors (invalid property value, form already shown, focus refused,
// control not found) as HostError with the toolkit's descriptions.

#include <cstdint>
#include <string>

namespace kiravel::forms {

std::string FormsErrorDescription(int32_t number);
[[noreturn]] void RaiseFormsError(int32_t number);

}  // namespace kiravel::forms
