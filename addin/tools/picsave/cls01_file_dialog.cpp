#include "addin/tools/picsave/cls01_file_dialog.h"

#include <set>

#include "addin/core/host_error.h"
#include "addin/shared/dialog_support.h"
#include "addin/shared/win/common_dialog.h"
#include "addin/shared/win/file_system.h"
#include "addin/shared/win/shell.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel {

std::string cls01FileDialog::SplitPath(const std::string& path, bool folderPart,
                                       bool lastFolderName) {
  const auto slash = path.find_last_of('\\');
  if (path.empty() || slash == std::string::npos) return path;
  if (!folderPart) return path.substr(slash + 1);
  const std::string folder = path.substr(0, slash);
  if (!lastFolderName) return folder;
  const auto inner = folder.find_last_of('\\');
  return inner == std::string::npos ? folder : folder.substr(inner + 1);
}

std::string cls01FileDialog::RunFileDialog(const std::string& initialFolder,
                                           const std::string& typeDescription,
                                           const std::string& extension,
                                           const std::string& initialName,
                                           const std::string& title) {
  win::OpenFileNameA ofn;
  ofn.lStructSize = 76;
  ofn.hwndOwner = context_.windows.desktop.GetActiveWindow();
  ofn.hInstance = 0;
  ofn.lpstrFilter = typeDescription + "(*" + extension + ")" + std::string(1, '\0') + "*" +
                    extension + std::string(2, '\0');
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = initialName + std::string(260, '\0');
  ofn.nMaxFile = 260;
  ofn.lpstrFileTitle = std::string(260, '\0');
  ofn.nMaxFileTitle = 260;
  ofn.lpstrInitialDir = initialFolder;
  ofn.lpstrTitle = title + picsave_text::kFileDialogTitleTail;
  ofn.Flags = win::open_file_flag::kExplorer | win::open_file_flag::kNoNetworkButton |
              win::open_file_flag::kPathMustExist | win::open_file_flag::kExtensionDifferent |
              win::open_file_flag::kEnableHook | win::open_file_flag::kNoChangeDir |
              win::open_file_flag::kHideReadOnly;
  ofn.lpstrDefExt = extension;
  ofn.lpfnHook = FileDialogHook;
  ofn.hookContext = &context_;
  if (!context_.windows.fileDialogs.GetOpenFileNameA(ofn)) return "";
  return ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0'));
}

bool cls01FileDialog::ShowSaveDialog(PicSaveServices& engine, const std::string& typeDescription,
                                     const std::string& extension, std::string& chosenPath,
                                     const std::string& currentPath, const std::string& title) {
  auto& files = context_.windows.files;
  std::string recent;
  std::set<std::string>
      before;  // the Recent folder's entries before the dialog ("Scripting.Dictionary")
  try {
    recent = engine.GetSpecialFolder(win::csidl::kRecent) + "\\";
    for (const std::string& name : files.Dir(recent + "*.*")) before.insert(name);
    const std::string folder = engine.CheckSaveDrive(currentPath)
                                   ? engine.GetSpecialFolder(win::csidl::kPersonal)
                                   : SplitPath(currentPath, true, false);
    chosenPath = RunFileDialog(folder, typeDescription, extension,
                               SplitPath(currentPath, false, false), title);
    IgnoreErrors([&] { context_.windows.desktop.DoEvents(); });
  } catch (const HostError& error) {
    ErrorNumber = error.Number();
    return false;
  }
  if (chosenPath.empty()) return false;
  WaitMilliseconds(context_, 100, -1);
  const std::string shortcuts[] = {SplitPath(chosenPath, false, false) + ".lnk",
                                   SplitPath(chosenPath, true, true) + ".lnk"};
  for (const std::string& shortcut : shortcuts) {
    if (before.empty() || !before.contains(shortcut))
      IgnoreErrors([&] { files.Kill(recent + shortcut); });
  }
  IgnoreErrors([&] {
    const win::Dword attributes = files.GetFileAttributesA(chosenPath);
    if (attributes != win::file_attribute::kInvalid && files.FileLen(chosenPath) == 0)
      files.Kill(chosenPath);
  });
  return true;
}

}  // namespace kiravel
