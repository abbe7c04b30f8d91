#pragma once
// The dialog toolkit on Windows: every loaded form is a real window of class
// "ThunderRT6DFrame" with a child window for each control (form_windows.h), shown modally with
// a message loop of its own. What the windows carry for a person's helper to find and read the
// controls by name is in control_tags.h.

#include <windows.h>

#include <map>
#include <memory>

#include "addin/shared/forms/dialog_toolkit.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel::win32::dialogs {

class FormWindows;

class Win32Toolkit : public kiravel::forms::DialogToolkit {
 public:
  // module: the module the window classes are registered for (the DLL's).
  explicit Win32Toolkit(HINSTANCE module);
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  void Load(kiravel::forms::UserForm& form) override;
  void Show(kiravel::forms::UserForm& form) override;
  void Unload(kiravel::forms::UserForm& form) override;
  void Changed(kiravel::forms::UserForm& form, kiravel::forms::FormChange change) override;
  kiravel::forms::TextExtent MeasureText(const std::string& text, double wrapWidth) const override;
  double ScrollBarWidth() const override;

  // The form's dialog window; nullptr when the form is not loaded.
  HWND WindowOf(const kiravel::forms::UserForm& form) const;

 private:
  FormWindows* Find(const kiravel::forms::UserForm& form) const;
  void CentreOverActiveWindow(kiravel::forms::UserForm& form);

  HINSTANCE module_;
  std::map<const kiravel::forms::UserForm*, std::unique_ptr<FormWindows>> forms_;
  std::map<const kiravel::forms::UserForm*, bool> placed_;
};

}  // namespace kiravel::win32::dialogs
