#pragma once
// What the add-in holds for one connection: Excel's Application object, the platform it runs
// on, and the little module state it keeps (the help window).

#include <memory>

#include "addin/core/host/application.h"
#include "addin/core/host_error.h"
#include "addin/shared/win/windows_services.h"

namespace kiravel::forms {
class DialogToolkit;
}

namespace kiravel {

struct AddinContext {
  AddinContext(win::WindowsServices windowsServices, forms::DialogToolkit* dialogToolkit)
      : windows(windowsServices), dialogs(dialogToolkit) {}

  std::shared_ptr<host::Application> HostApp;  // set for the time of one connection
  win::WindowsServices windows;
  forms::DialogToolkit* dialogs;
  win::Hwnd HelpWindow = 0;  // the window of the last help call; 0 when none was opened

  // Excel's Application, or an error when the add-in is not connected.
  host::Application& App() const;
  // The toolkit dialogs are shown with, or an error when the platform gave none.
  forms::DialogToolkit& Dialogs() const;
};

// A host object that must be there; an "object variable not set" error when it is not.
template <typename T>
T& Require(const std::shared_ptr<T>& object) {
  if (!object) RaiseError(91);
  return *object;
}

}  // namespace kiravel
