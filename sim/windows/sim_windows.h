#pragma once
// The simulated Windows as one piece: the desktop, help viewer, system facts and settings
// store, and the Windows-services bundle the add-in is given.

#include "addin/shared/win/windows_services.h"
#include "sim/windows/file_system_sim.h"
#include "sim/windows/registry_sim.h"
#include "sim/windows/sim_clipboard.h"
#include "sim/windows/sim_com_objects.h"
#include "sim/windows/sim_common_dialogs.h"
#include "sim/windows/sim_desktop.h"
#include "sim/windows/sim_drives.h"
#include "sim/windows/sim_help_viewer.h"
#include "sim/windows/sim_metafiles.h"
#include "sim/windows/sim_settings_store.h"
#include "sim/windows/sim_shell.h"
#include "sim/windows/sim_system_info.h"
#include "sim/windows/sim_text_codec.h"
#include "sim/windows/sim_work_files.h"

namespace sim::windows {

struct SimWindows {
  SimWindows(EventLog& log, Person& person)
      : desktop(log, person),
        help(desktop),
        clipboard(codec, &metafiles),
        workFiles(files, drives),
        shell(files),
        com(registry, workFiles),
        fileDialogs(desktop, workFiles, shell) {
    metafiles.WriteFilesThrough(&workFiles);
  }

  kiravel::win::WindowsServices Services() {
    return kiravel::win::WindowsServices{desktop, help,      system,     settings,
                                         codec,   clipboard, metafiles,  workFiles,
                                         shell,   com,       fileDialogs};
  }

  SimDesktop desktop;
  SimHelpViewer help;
  SimSystemInfo system;
  SimSettingsStore settings;
  SimTextCodec codec;
  SimMetafiles metafiles;
  SimClipboard clipboard;
  // The machine the picture export works on: files with their contents, drives, the registry
  // (read through WScript.Shell), the shell, COM objects and the file dialog.
  SimFileSystem files;
  SimDrives drives;
  SimRegistry registry;
  SimWorkFiles workFiles;
  SimShell shell;
  SimComObjects com;
  SimCommonDialogs fileDialogs;
};

}  // namespace sim::windows
