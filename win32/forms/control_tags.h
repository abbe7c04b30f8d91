#pragma once
// What the Win32 toolkit writes on its windows so that a person's helper (a scripted person, a
// test) finds the controls by name and reads what each shows where Windows' own controls keep
// no such state. Every control's window carries these window properties; names and texts are
// global atoms, numbers are stored plus one (a missing property reads as "none").
//
//   Kiravel.Name       atom: the control's name (every control window)
//   Kiravel.Kind       forms::ControlKind
//   Kiravel.Enabled    the control's own Enabled (its window is disabled also inside a
//                      disabled container), Kiravel.Visible its own Visible
//   Kiravel.Page       the page of its multipage it sits on
//   Kiravel.Bold       a label drawn in bold type
//   Kiravel.BackColor  the OLE colour of the back drawn, where it shows
//   Kiravel.Effect     the special effect drawn, where not flat
//   Kiravel.Picture    atom: the description of the picture shown
//   Kiravel.Columns    the column count of a list (rows are texts joined by tabs)
//   Kiravel.Widths     atom: a list's column widths in points, "w;w;...", where set
//   Kiravel.ListIndex  a multi-selection list box's current row
//   Kiravel.Value      a multipage's page (also answered by TCM_GETCURSEL)
//   Kiravel.Reversed   a scroll bar whose Min is above its Max: the window's range runs from
//                      Max to Min and its position is mirrored (BarPosition)
//
// The dialog window itself carries Kiravel.Name (the form's name), Kiravel.Focus (the window
// of the control with the focus; missing when none has it), Kiravel.Shows (a count that
// grows with each modal showing) and Kiravel.Ready (the count of the showing whose
// UserForm_Activate has finished: the form waits for the person from then on).

#include <windows.h>

#include <optional>
#include <string>

namespace kiravel::win32::dialogs {

inline constexpr wchar_t kTagName[] = L"Kiravel.Name";
inline constexpr wchar_t kTagKind[] = L"Kiravel.Kind";
inline constexpr wchar_t kTagEnabled[] = L"Kiravel.Enabled";
inline constexpr wchar_t kTagVisible[] = L"Kiravel.Visible";
inline constexpr wchar_t kTagPage[] = L"Kiravel.Page";
inline constexpr wchar_t kTagBold[] = L"Kiravel.Bold";
inline constexpr wchar_t kTagBackColor[] = L"Kiravel.BackColor";
inline constexpr wchar_t kTagEffect[] = L"Kiravel.Effect";
inline constexpr wchar_t kTagPicture[] = L"Kiravel.Picture";
inline constexpr wchar_t kTagColumns[] = L"Kiravel.Columns";
inline constexpr wchar_t kTagWidths[] = L"Kiravel.Widths";
inline constexpr wchar_t kTagListIndex[] = L"Kiravel.ListIndex";
inline constexpr wchar_t kTagValue[] = L"Kiravel.Value";
inline constexpr wchar_t kTagReversed[] = L"Kiravel.Reversed";
inline constexpr wchar_t kTagFocus[] = L"Kiravel.Focus";
inline constexpr wchar_t kTagShows[] = L"Kiravel.Shows";
inline constexpr wchar_t kTagReady[] = L"Kiravel.Ready";

// A number on a window (nullopt: removes it), and read back.
void SetNumberTag(HWND window, const wchar_t* tag, std::optional<long> value);
std::optional<long> NumberTag(HWND window, const wchar_t* tag);
// A text on a window as a global atom (nullopt or "": removes it), and read back ("" when
// missing). A text replaced or removed gives its atom back.
void SetTextTag(HWND window, const wchar_t* tag, const std::optional<std::string>& text);
std::string TextTag(HWND window, const wchar_t* tag);
// Removes every tag of the window (before it is destroyed).
void RemoveTags(HWND window);

// The message the dialog window is sent after its form switched pages while it shows
// (registered as "Kiravel.PageShown"; the window does nothing with it).
UINT PageShownMessage();

// A scroll bar's position for a value and its value for a position (the same mirroring both
// ways on a reversed bar: Min + Max - x).
int BarPosition(HWND bar, int valueOrPosition);

// The window's text (GetWindowTextW), whole even for an ANSI window.
std::wstring WindowText(HWND window);

// The window text without the accelerator marks the toolkit writes ("&&" is one '&').
std::string TextWithoutMarks(const std::wstring& text);
// A caption with the accelerator's first occurrence marked for Windows ("&" before it) and
// every '&' of its own doubled.
std::wstring MarkedCaption(const std::string& caption, const std::string& accelerator);

}  // namespace kiravel::win32::dialogs
