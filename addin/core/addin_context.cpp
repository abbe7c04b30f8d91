#include "addin/core/addin_context.h"

#include "addin/core/host_error.h"

namespace kiravel {

host::Application& AddinContext::App() const { return Require(HostApp); }

forms::DialogToolkit& AddinContext::Dialogs() const {
  if (!dialogs) RaiseError(91);
  return *dialogs;
}

}  // namespace kiravel
