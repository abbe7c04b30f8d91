#pragma once
// The save-file dialog of picture export: the common Open dialog dressed as a save dialog (one
// file type, the command's title and "保存するファイル名を指定", buttons relabelled "OK" and
// "Cancel" by the file-dialog hook), started in the folder of the path shown; afterwards the
// shortcuts it left in the Recent folder are removed unless they were there before, and a
// zero-length file at the chosen path is deleted.

#include <cstdint>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/tools/picsave/picsave_services.h"

namespace kiravel {

class cls01FileDialog {
 public:
  explicit cls01FileDialog(AddinContext& context) : context_(context) {}

  // True when the person chose a path (in chosenPath). typeDescription "GIF ファイル",
  // extension ".gif".
  bool ShowSaveDialog(PicSaveServices& engine, const std::string& typeDescription,
                      const std::string& extension, std::string& chosenPath,
                      const std::string& currentPath, const std::string& title);

  int32_t ErrorNumber = 0;  // an error of steps 1 to 3

  // A part of a path: the folder before the last "\" (with lastFolderName, that folder's own
  // name), or the text after it. A path without "\" comes back unchanged.
  static std::string SplitPath(const std::string& path, bool folderPart, bool lastFolderName);

 private:
  std::string RunFileDialog(const std::string& initialFolder, const std::string& typeDescription,
                            const std::string& extension, const std::string& initialName,
                            const std::string& title);

  AddinContext& context_;
};

}  // namespace kiravel
