#include "sim/windows/processes_regsvr32.h"

#include "addin/core/host_error.h"
#include "sim/windows/processes_command_line.h"
#include "sim/windows/registry_tree.h"

namespace sim::windows {
namespace {

bool IsAddinDll(const std::string& path) {
  const std::string folded = FoldCase(path);
  return folded.ends_with(".dll") || folded.ends_with(".dl_");
}

}  // namespace

Program MakeRegsvr32(SimFileSystem& files, RegistrationEntry entry) {
  return [&files, entry = std::move(entry)](const ProgramRun& run) -> kiravel::win::Dword {
    bool silent = false;
    bool unregister = false;
    std::string dll;
    for (const auto& word : run.arguments) {
      if (word.starts_with('/') || word.starts_with('-')) {
        const std::string flag = FoldCase(word.substr(1));
        if (flag == "s") {
          silent = true;
        } else if (flag == "u") {
          unregister = true;
        } else {
          return kRegsvr32BadArguments;
        }
      } else if (dll.empty()) {
        dll = FullPath(word, run.currentDirectory);
      } else {
        return kRegsvr32BadArguments;
      }
    }
    if (!silent) {
      throw kiravel::HostError(kiravel::kErrNotImplemented,
                               "the simulated regsvr32 shows no result box; run it with /s");
    }
    if (dll.empty()) return kRegsvr32BadArguments;
    const SimFile* file = files.File(dll);
    if (!file) return kRegsvr32LoadFailed;
    if (!IsAddinDll(file->path) || !entry) return kRegsvr32NoEntryPoint;
    return entry(file->path, unregister) < 0 ? kRegsvr32RegistrationFailed : kRegsvr32Ok;
  };
}

}  // namespace sim::windows
