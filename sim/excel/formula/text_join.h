#pragma once
// Joins pieces of text by appending them in order. Used where a literal would otherwise be
// prepended to a temporary string, which GCC 12's optimiser warns about wrongly (-Wrestrict).

#include <string>
#include <string_view>

namespace sim::excel::formula {

template <typename... Parts>
std::string Join(const Parts&... parts) {
  std::string text;
  (text.append(std::string_view(parts)), ...);
  return text;
}

}  // namespace sim::excel::formula
