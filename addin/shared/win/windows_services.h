#pragma once
// The Windows-services contract: every Windows facility the add-in reaches, grouped by area.
// A composition root (the player, a test, the Windows DLL) fills it with one implementation.

#include "addin/shared/win/clipboard.h"
#include "addin/shared/win/com_objects.h"
#include "addin/shared/win/common_dialog.h"
#include "addin/shared/win/desktop.h"
#include "addin/shared/win/help_viewer.h"
#include "addin/shared/win/metafiles.h"
#include "addin/shared/win/settings_store.h"
#include "addin/shared/win/shell.h"
#include "addin/shared/win/system_info.h"
#include "addin/shared/win/text_codec.h"
#include "addin/shared/win/work_files.h"

namespace kiravel::win {

struct WindowsServices {
  Desktop& desktop;
  HelpViewer& help;
  SystemInfo& system;
  SettingsStore& settings;
  TextCodec& codec;
  Clipboard& clipboard;
  // Picture export: metafiles, work files and drives, the shell, COM objects, the file dialog.
  Metafiles& metafiles;
  WorkFiles& files;
  ShellServices& shell;
  ComObjects& com;
  CommonDialogs& fileDialogs;
};

}  // namespace kiravel::win
