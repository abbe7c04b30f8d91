#include "addin/core/addin_context.h"

#include "addin/core/host_error.h"

namespace kiravel {

host::Application& AddinContext::App() const { return Require(HostApp); }

}  // namespace kiravel
