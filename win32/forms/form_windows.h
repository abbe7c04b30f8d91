#pragma once
// The windows of one loaded form: the dialog window (class kDialogWindowClass) and a child
// window for every control, in tab order. Frames and multipages are windows of their own that
// hold their controls' windows, so that hiding, clipping and scrolling follow them. The form
// holds every property; Present makes the windows show what the properties say, and the
// window procedures turn a person's input into the form's events through FormInput. What a
// handler raises is kept (the form is hidden) for Show to raise again: nothing the add-in
// raises may unwind through Windows.

#include <windows.h>

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "addin/shared/forms/form_input.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel::win32::dialogs {

namespace fm = kiravel::forms;

class FormWindows {
 public:
  FormWindows(fm::UserForm& form, HINSTANCE module);
  ~FormWindows();
  FormWindows(const FormWindows&) = delete;
  FormWindows& operator=(const FormWindows&) = delete;

  HWND Frame() const { return frame_; }
  fm::UserForm& Form() { return form_; }
  // The windows follow the form's properties (made for controls added since, destroyed for
  // those removed); a form that no longer shows has its dialog window hidden.
  void Present();
  // The dialog window follows the form's position and size.
  void PlaceFrame();
  // Counts a modal showing (tagged on the dialog window).
  void CountShowing();
  // The showing's UserForm_Activate has finished (tagged on the dialog window).
  void MarkReady();
  // What a handler raised since the last call.
  std::exception_ptr TakeError();
  bool HasError() const { return error_ != nullptr; }

  // The window procedures (window_procs.cpp) call these.
  LRESULT FrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT PaneMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct ControlWindow {
    fm::Control* control = nullptr;
    std::string name;
    fm::ControlKind kind{};
    HWND window = nullptr;
    HWND edit = nullptr;  // the edit field of a drop-down combo box
    WNDPROC original = nullptr;
    WNDPROC originalEdit = nullptr;
    HBITMAP bitmap = nullptr;  // a picture button's picture
    const void* bitmapOf = nullptr;
    std::vector<std::wstring> rows;  // the rows the list shows
  };

  void Create(fm::Control& control);
  void Destroy(ControlWindow& entry);
  void PresentControl(ControlWindow& entry);
  void PresentList(ControlWindow& entry);
  void PresentRange(ControlWindow& entry);
  void PresentButtonPicture(ControlWindow& entry);
  void PresentTags(ControlWindow& entry);
  HWND ParentWindow(const fm::Control& control) const;
  RECT ControlRect(const fm::Control& control) const;
  ControlWindow* Entry(HWND window);
  ControlWindow* Entry(const fm::Control* control);
  const ControlWindow* Entry(const fm::Control* control) const;

  // Input, each run guarded (Run) and followed by Present.
  template <typename Action>
  void Run(Action&& action);
  void Command(HWND child, UINT code);
  void Scroll(HWND bar, UINT request);
  bool Accelerator(wchar_t key);
  void Pressed(ControlWindow& entry, UINT message, WPARAM keys, LPARAM point);
  LRESULT Key(ControlWindow& entry, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintPane(HWND window);
  void DrawListRow(const DRAWITEMSTRUCT& item);
  HBRUSH ControlColors(HWND child, HDC dc);
  void ScrollFrame(ControlWindow& entry, UINT request);
  static bool IsPressButtonKind(fm::ControlKind kind);

  fm::UserForm& form_;
  fm::FormInput input_;
  HWND frame_ = nullptr;
  std::vector<ControlWindow> controls_;
  std::map<COLORREF, HBRUSH> brushes_;
  HWND pressed_ = nullptr;
  bool presenting_ = false;
  std::exception_ptr error_;
  long showings_ = 0;
};

}  // namespace kiravel::win32::dialogs
