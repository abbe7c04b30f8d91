#pragma once
// Reading a real dialog of the Win32 toolkit as a person reads it: the controls found by the
// names their windows are tagged with (win32/forms/control_tags.h), what each shows read from
// its window (Windows' own state where it has it: texts, checks, list rows and selection, spin
// and scroll positions; the toolkit's tags for the rest), in the vocabulary of a "dialog" event.

#include <windows.h>

#include <string>

#include "sim/common/events.h"

namespace kiravel::win32::player {

bool IsToolkitDialog(HWND window);
// The control window of that name in the dialog; nullptr when there is none.
HWND FindControlWindow(HWND dialog, const std::string& name);
std::string ControlName(HWND control);

sim::DialogSeen ReadDialog(HWND dialog);
sim::ControlShown ReadControl(HWND control);

}  // namespace kiravel::win32::player
