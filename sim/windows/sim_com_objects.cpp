#include "sim/windows/sim_com_objects.h"

#include "addin/core/host_error.h"
#include "sim/windows/registry_tree.h"

namespace sim::windows {

namespace win = kiravel::win;

namespace {

// WScript.Shell's error for a key or value it cannot read.
constexpr int32_t kRegReadFailed = static_cast<int32_t>(0x80070002u);

std::string RootName(const std::string& root) {
  const std::string folded = FoldCase(root);
  if (folded == "hkcr" || folded == "hkey_classes_root") return "HKEY_CLASSES_ROOT";
  if (folded == "hkcu" || folded == "hkey_current_user") return "HKEY_CURRENT_USER";
  if (folded == "hklm" || folded == "hkey_local_machine") return "HKEY_LOCAL_MACHINE";
  return "";
}

class SimWshShell : public win::WshShell {
 public:
  SimWshShell(SimRegistry& registry, SimWorkFiles& files) : registry_(registry), files_(files) {}

  std::string RegRead(const std::string& name) override {
    const auto fail = [&]() -> std::string {
      throw kiravel::HostError(
          kRegReadFailed, "レジストリ キー \"" + name + "\" を開けません。読み取りできません。");
    };
    RegistryPath path;
    std::size_t start = 0;
    while (start <= name.size()) {
      const auto end = name.find('\\', start);
      path.push_back(
          name.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (path.size() < 2) return fail();
    const std::string valueName = path.back();  // "" after a trailing backslash: the default
    path.pop_back();
    path[0] = RootName(path[0]);
    if (path[0].empty()) return fail();
    const RegistryKey* key = registry_.Tree().Find(path);
    if (!key) return fail();
    const auto value = key->values.find(FoldCase(valueName));
    if (value == key->values.end()) return fail();
    const win::RegData& data = value->second.data;
    if (value->second.type == win::value_type::kDword && data.size() >= 4) {
      return std::to_string(data[0] | (data[1] << 8) | (data[2] << 16) |
                            (win::Dword{data[3]} << 24));
    }
    std::string text(data.begin(), data.end());
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
  }

  std::string ExpandEnvironmentText(const std::string& text) override {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      const auto open = text.find('%', i);
      const auto close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
      if (close == std::string::npos) {
        out += text.substr(i);
        break;
      }
      out += text.substr(i, open - i);
      const std::string name = text.substr(open + 1, close - open - 1);
      // A variable that is not set stays as written, %NAME% and all.
      out += files_.IsSet(name) ? files_.Environ(name) : text.substr(open, close - open + 1);
      i = close + 1;
    }
    return out;
  }

 private:
  SimRegistry& registry_;
  SimWorkFiles& files_;
};

class SimFileSystemObject : public win::FileSystemObject {
 public:
  std::string GetFileName(const std::string& path) override {
    std::string trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    if (trimmed.size() <= 3 && trimmed.size() >= 2 && trimmed[1] == ':') return "";
    const auto slash = trimmed.find_last_of('\\');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  }
  std::string GetParentFolderName(const std::string& path) override {
    std::string trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('\\');
    if (slash == std::string::npos) return "";
    if (trimmed.size() <= 3) return "";
    return slash == 2 ? trimmed.substr(0, 3) : trimmed.substr(0, slash);
  }
};

class SimInternetExplorer : public win::InternetExplorer {
 public:
  explicit SimInternetExplorer(std::shared_ptr<BrowserWindow> window)
      : window_(std::move(window)) {}
  void SetVisible(bool visible) override { window_->visible = visible; }
  void Navigate(const std::string& url) override { window_->navigations.push_back(url); }

 private:
  std::shared_ptr<BrowserWindow> window_;
};

}  // namespace

void SimComObjects::SetMissing(const std::string& progId, bool missing) {
  if (missing) {
    missing_.insert(FoldCase(progId));
  } else {
    missing_.erase(FoldCase(progId));
  }
}

void SimComObjects::RequireAvailable(const std::string& progId) const {
  if (missing_.contains(FoldCase(progId))) kiravel::RaiseError(429);
}

std::shared_ptr<win::WshShell> SimComObjects::CreateWshShell() {
  RequireAvailable(kWshShellProgId);
  return std::make_shared<SimWshShell>(registry_, files_);
}

std::shared_ptr<win::FileSystemObject> SimComObjects::CreateFileSystemObject() {
  RequireAvailable(kFileSystemObjectProgId);
  return std::make_shared<SimFileSystemObject>();
}

std::shared_ptr<win::InternetExplorer> SimComObjects::CreateInternetExplorer() {
  RequireAvailable(kInternetExplorerProgId);
  browsers_.push_back(std::make_shared<BrowserWindow>());
  return std::make_shared<SimInternetExplorer>(browsers_.back());
}

}  // namespace sim::windows
