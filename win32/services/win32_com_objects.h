#pragma once
// "WScript.Shell", "Scripting.FileSystemObject" and "InternetExplorer.Application" created by
// their ProgIDs and driven late-bound through IDispatch, as VBA's CreateObject does; error 429
// when one cannot be created.

#include "addin/shared/win/com_objects.h"

namespace kiravel::win32 {

class Win32ComObjects : public win::ComObjects {
 public:
  std::shared_ptr<win::WshShell> CreateWshShell() override;
  std::shared_ptr<win::FileSystemObject> CreateFileSystemObject() override;
  std::shared_ptr<win::InternetExplorer> CreateInternetExplorer() override;
};

}  // namespace kiravel::win32
