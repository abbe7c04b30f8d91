#include "sim/windows/sim_common_dialogs.h"

#include "addin/core/host_error.h"

#include "addin/shared/win/message_box.h"
#include "addin/shared/win/shell.h"

namespace sim::windows {

namespace win = kiravel::win;

namespace {

constexpr int32_t kHookChildItem = -1;  // the Explorer-style dialog's child for the hook

std::string UpToNul(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

std::string FolderPart(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  if (slash == std::string::npos) return "";
  return slash == 2 ? path.substr(0, 3) : path.substr(0, slash);
}

std::string NamePart(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PutBuffer(std::string& buffer, const std::string& text, std::size_t capacity) {
  buffer.assign(std::max(capacity, text.size() + 1), '\0');
  buffer.replace(0, text.size(), text);
}

}  // namespace

bool SimCommonDialogs::GetOpenFileNameA(win::OpenFileNameA& ofn) {
  if (ofn.lStructSize != 76 || ofn.nMaxFile == 0) return false;
  FileDialogSeen seen;
  seen.title = ofn.lpstrTitle.empty() ? "ファイルを開く" : ofn.lpstrTitle;
  seen.folder = ofn.lpstrInitialDir.empty() ? files_.CurDir() : ofn.lpstrInitialDir;
  seen.fileName = UpToNul(ofn.lpstrFile);
  seen.fileType = UpToNul(ofn.lpstrFilter);

  const Hwnd window = desktop_.AddWindow(kFileDialogClass, seen.title);
  desktop_.AddDialogItem(window, 1, "開く(&O)");
  desktop_.AddDialogItem(window, 2, "キャンセル");
  const bool hooked = (ofn.Flags & win::open_file_flag::kEnableHook) && ofn.lpfnHook;
  if (hooked) {
    const Hwnd child = desktop_.AddDialogItem(window, kHookChildItem, "");
    ofn.lpfnHook(ofn.hookContext, child, win::window_message::kInitDialog, 0, 0);
  }
  seen.okText = desktop_.DialogItemText(window, 1).value_or("");
  seen.cancelText = desktop_.DialogItemText(window, 2).value_or("");

  std::string extension = ofn.lpstrDefExt;
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  while (true) {
    FileDialogSeen asked = seen;
    asked.answer = desktop_.person().AnswerFileDialog(seen);
    desktop_.Log().Record(asked);
    if (!asked.answer) {
      desktop_.DestroyWindow(window);
      return false;
    }
    std::string path = *asked.answer;
    if (!(path.size() > 1 && path[1] == ':') && !path.starts_with("\\\\")) {
      path = (seen.folder.ends_with('\\') ? seen.folder : seen.folder + "\\") + path;
    }
    if (!extension.empty() && NamePart(path).find('.') == std::string::npos)
      path += "." + extension;
    const std::string folder = FolderPart(path);
    const bool folderThere =
        folder.size() == 3 || files_.GetFileAttributesA(folder) != win::file_attribute::kInvalid;
    if ((ofn.Flags & win::open_file_flag::kPathMustExist) && !folderThere) {
      desktop_.MsgBox(
          NamePart(path) + "\r\nパスが存在しません。\r\nパスが正しいかどうか確認してください。",
          win::vbOKOnly | win::vbExclamation, seen.title);
      continue;
    }
    PutBuffer(ofn.lpstrFile, path, ofn.nMaxFile);
    if (ofn.nMaxFileTitle > 0) PutBuffer(ofn.lpstrFileTitle, NamePart(path), ofn.nMaxFileTitle);
    // Windows remembers the file and its folder among the recent documents.
    const std::string recent = shell_.SpecialFolder(win::csidl::kRecent);
    if (!recent.empty()) {
      for (const std::string& name : {NamePart(path), NamePart(folder)}) {
        if (name.empty()) continue;
        try {
          files_.Write(recent + "\\" + name + ".lnk", std::vector<std::uint8_t>(76, 0x4C));
        } catch (const kiravel::HostError&) {
        }
      }
    }
    desktop_.DestroyWindow(window);
    return true;
  }
}

}  // namespace sim::windows
