#pragma once
// The drives of the simulated machine: each letter's kind, its space, whether a disk is in it
// and formatted, and how many files a folder of it can hold. Writes take space in sectors of
// 512 bytes; a drive that is not described is no drive (DRIVE_NO_ROOT_DIR).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "addin/shared/win/work_files.h"

namespace sim::windows {

struct SimDrive {
  kiravel::win::Uint type = kiravel::win::drive_type::kFixed;
  std::uint64_t freeBytes = 20ull << 30;
  std::uint64_t totalBytes = 40ull << 30;
  bool diskPresent = true;  // a removable drive may have none
  bool formatted = true;
  std::optional<std::size_t> maxFilesPerFolder;  // a floppy's root holds 224
};

inline constexpr std::uint64_t kSectorBytes = 512;

// The bytes a file of that length takes on a drive: whole sectors.
inline std::uint64_t AllocatedBytes(std::uint64_t length) {
  return (length + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
}

class SimDrives {
 public:
  SimDrives() { drives_['C'] = SimDrive{}; }

  void Set(char letter, SimDrive drive);
  void Remove(char letter);
  // The drive a path starts on ("C:\..." or "c:..."); nullptr for none.
  SimDrive* Find(const std::string& path);
  const SimDrive* Find(const std::string& path) const;
  const std::map<char, SimDrive>& All() const { return drives_; }

 private:
  std::map<char, SimDrive> drives_;  // by upper-case letter
};

}  // namespace sim::windows
