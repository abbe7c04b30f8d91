#pragma once
// How the simulated A functions answer into a caller's buffer, whose size is its capacity.

#include <algorithm>
#include <string>

#include "addin/shared/win/types.h"

namespace sim::windows {

// Copies text and a NUL into the buffer and answers the length copied; when they do not fit,
// leaves the buffer as it was and answers the size needed, NUL included.
inline kiravel::win::Dword FillAnsiBuffer(const std::string& text, std::string& buffer) {
  if (buffer.size() < text.size() + 1) return static_cast<kiravel::win::Dword>(text.size() + 1);
  std::copy(text.begin(), text.end(), buffer.begin());
  buffer[text.size()] = '\0';
  return static_cast<kiravel::win::Dword>(text.size());
}

}  // namespace sim::windows
