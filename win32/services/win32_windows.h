#pragma once
// The real Windows services, one of each, bundled as the add-in's WindowsServices and the setup
// programs' SetupServices: the composition roots on Windows (the DLL, the setup programs, the
// tests) make one of these.

#include "addin/shared/win/windows_services.h"
#include "setup/common/setup_services.h"
#include "win32/services/win32_clipboard.h"
#include "win32/services/win32_com_objects.h"
#include "win32/services/win32_common_dialogs.h"
#include "win32/services/win32_desktop.h"
#include "win32/services/win32_file_system.h"
#include "win32/services/win32_help_viewer.h"
#include "win32/services/win32_metafiles.h"
#include "win32/services/win32_processes.h"
#include "win32/services/win32_registry.h"
#include "win32/services/win32_settings_store.h"
#include "win32/services/win32_shell.h"
#include "win32/services/win32_system_info.h"
#include "win32/services/win32_text_codec.h"
#include "win32/services/win32_work_files.h"

namespace kiravel::win32 {

class Win32Windows {
 public:
  Win32Windows() = default;
  Win32Windows(const Win32Windows&) = delete;
  Win32Windows& operator=(const Win32Windows&) = delete;

  win::WindowsServices Services() {
    return {desktop,   help,      system, settings, codec,      clipboard,
            metafiles, workFiles, shell,  com,      fileDialogs};
  }
  setup::SetupServices Setup() { return {desktop, system, registry, files, processes}; }

  Win32HelpViewer help;
  Win32Desktop desktop{help};
  Win32SystemInfo system;
  Win32SettingsStore settings;
  Win32TextCodec codec;
  Win32Clipboard clipboard;
  Win32Metafiles metafiles;
  Win32Registry registry;
  Win32FileSystem files;
  Win32Processes processes;
  // Picture export's work files, shell, COM objects and file dialog.
  Win32WorkFiles workFiles;
  Win32Shell shell;
  Win32ComObjects com;
  Win32CommonDialogs fileDialogs;
};

}  // namespace kiravel::win32
