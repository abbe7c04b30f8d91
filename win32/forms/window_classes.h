#pragma once
// The window classes of the Win32 toolkit: the dialog window ("ThunderRT6DFrame"), the pane
// that draws labels, images, frames and multipages, and the procedure that subclasses
// Windows' own controls. Each window finds its form's windows through a window property.

#include <windows.h>

namespace kiravel::win32::dialogs {

class FormWindows;

inline constexpr wchar_t kPaneClass[] = L"KiravelFormsPane";

// Registers both classes for the module, once.
void RegisterWindowClasses(HINSTANCE module);
// The form's windows of a window made by the toolkit; nullptr for any other.
FormWindows* FormWindowsOf(HWND window);
void AttachFormWindows(HWND window, FormWindows* windows);
void DetachFormWindows(HWND window);
// Puts the toolkit's procedure on one of Windows' own controls; answers the one it replaced.
WNDPROC SubclassControl(HWND window);
// The procedure a subclassed control had (kept as a window property).
WNDPROC OriginalProcedure(HWND window);

}  // namespace kiravel::win32::dialogs
