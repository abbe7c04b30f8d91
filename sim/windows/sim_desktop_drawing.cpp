// The desktop's drawing lock and foreground window.

#include "sim/windows/sim_desktop.h"

namespace sim::windows {

bool SimDesktop::LockWindowUpdate(Hwnd window) {
  if (window == 0) {
    lockedWindow_ = 0;
    return true;
  }
  // One window at a time; the desktop window counts as a window here.
  if (lockedWindow_ != 0 || (window != kDesktopWindow && !IsWindow(window))) return false;
  lockedWindow_ = window;
  return true;
}

bool SimDesktop::SetForegroundWindow(Hwnd window) {
  if (!IsWindow(window)) return false;
  foreground_ = window;
  return true;
}

}  // namespace sim::windows
