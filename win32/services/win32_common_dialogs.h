#pragma once
// The file dialog over comdlg32 (GetOpenFileNameW, UTF-8 texts). The add-in's hook gets its
// context through a record the dialog keeps as a window property.

#include "addin/shared/win/common_dialog.h"

namespace kiravel::win32 {

class Win32CommonDialogs : public win::CommonDialogs {
 public:
  bool GetOpenFileNameA(win::OpenFileNameA& dialog) override;
};

}  // namespace kiravel::win32
