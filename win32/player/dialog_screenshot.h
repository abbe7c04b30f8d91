#pragma once
// A picture of a window as it shows on the screen, saved as a 24-bit BMP file (for the
// screenshots of the dialogs kept with the documentation).

#include <windows.h>

#include <string>

namespace kiravel::win32::player {

// Copies the window's rectangle off the screen into the file; false when that fails.
bool SaveWindowPicture(HWND window, const std::wstring& path);

}  // namespace kiravel::win32::player
