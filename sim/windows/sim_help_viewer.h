#pragma once
// The HTML Help viewer: opening a help file at a topic shows (or reuses) one help window owned
// by the calling process and records what was opened.

#include <string>

#include "addin/shared/win/help_viewer.h"
#include "sim/windows/sim_desktop.h"

namespace sim::windows {

class SimHelpViewer : public kiravel::win::HelpViewer {
 public:
  static constexpr const char* kWindowClass = "HH Parent";

  explicit SimHelpViewer(SimDesktop& desktop) : desktop_(desktop) {}

  // While broken, every call fails (answers 0) as a help system without its control would.
  void SetBroken(bool broken) { broken_ = broken; }
  Hwnd OpenWindow() const;

  Hwnd HtmlHelpA(Hwnd caller, const std::string& file, kiravel::win::Dword command,
                 std::uintptr_t data) override;

 private:
  SimDesktop& desktop_;
  Hwnd window_ = 0;
  bool broken_ = false;
};

}  // namespace sim::windows
