#pragma once
// The COM objects of the simulated machine: "WScript.Shell" reading the simulated registry and
// environment, "Scripting.FileSystemObject" splitting paths, and "InternetExplorer.Application"
// recording what it was shown. Each can be made missing, as on a machine without it.

#include <set>
#include <string>
#include <vector>

#include "addin/shared/win/com_objects.h"
#include "sim/windows/registry_sim.h"
#include "sim/windows/sim_work_files.h"

namespace sim::windows {

inline constexpr const char* kWshShellProgId = "WScript.Shell";
inline constexpr const char* kFileSystemObjectProgId = "Scripting.FileSystemObject";
inline constexpr const char* kInternetExplorerProgId = "InternetExplorer.Application";

// What an Internet Explorer window was asked to do.
struct BrowserWindow {
  bool visible = false;
  std::vector<std::string> navigations;
};

class SimComObjects : public kiravel::win::ComObjects {
 public:
  SimComObjects(SimRegistry& registry, SimWorkFiles& files) : registry_(registry), files_(files) {}

  void SetMissing(const std::string& progId, bool missing);
  // Every Internet Explorer made, in order (shared with the objects handed out).
  const std::vector<std::shared_ptr<BrowserWindow>>& Browsers() const { return browsers_; }

  std::shared_ptr<kiravel::win::WshShell> CreateWshShell() override;
  std::shared_ptr<kiravel::win::FileSystemObject> CreateFileSystemObject() override;
  std::shared_ptr<kiravel::win::InternetExplorer> CreateInternetExplorer() override;

 private:
  void RequireAvailable(const std::string& progId) const;

  SimRegistry& registry_;
  SimWorkFiles& files_;
  std::set<std::string> missing_;
  std::vector<std::shared_ptr<BrowserWindow>> browsers_;
};

}  // namespace sim::windows
