#pragma once
// The common file dialog as a person meets it: its title, the folder it opens in, the name it
// offers, its one file type, the texts its two buttons show, and what the person chose.

#include <optional>
#include <string>

namespace sim {

struct FileDialogSeen {
  std::string title;
  std::string folder;
  std::string fileName;
  std::string fileType;  // the type list's entry, "GIF ファイル(*.gif)"
  std::string okText;    // the buttons as shown (a hook may have relabelled them)
  std::string cancelText;
  std::optional<std::string> answer{};  // the path typed; nullopt while open or when cancelled
  bool operator==(const FileDialogSeen&) const = default;
};

// How errors name it: file dialog "TITLE".
std::string Describe(const FileDialogSeen& dialog);

}  // namespace sim
