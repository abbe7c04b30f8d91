#pragma once
// System facts the add-in reads.

#include <cstdint>
#include <string>

#include "addin/shared/win/types.h"

namespace kiravel::win {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Fills the buffer (whose size is its capacity) with the system directory and a NUL, as
  // GetSystemDirectoryA does; answers the length written, or the size needed when it is too small.
  virtual Dword GetSystemDirectoryA(std::string& buffer) = 0;
};

}  // namespace kiravel::win
