#pragma once
// HTML Help (hhctrl.ocx).

#include <cstdint>
#include <string>

#include "addin/shared/win/types.h"

namespace kiravel::win {

inline constexpr Dword HH_HELP_CONTEXT = 15;

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Opens the help file; answers the help window, 0 when it failed.
  virtual Hwnd HtmlHelpA(Hwnd caller, const std::string& file, Dword command,
                         std::uintptr_t data) = 0;
};

}  // namespace kiravel::win
