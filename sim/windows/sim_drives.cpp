#include "sim/windows/sim_drives.h"

namespace sim::windows {

namespace {

std::optional<char> DriveLetter(const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return std::nullopt;
  const char c = path[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c;
  return std::nullopt;
}

}  // namespace

void SimDrives::Set(char letter, SimDrive drive) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  drives_[letter] = drive;
}

void SimDrives::Remove(char letter) { drives_.erase(letter); }

SimDrive* SimDrives::Find(const std::string& path) {
  const auto letter = DriveLetter(path);
  if (!letter) return nullptr;
  const auto found = drives_.find(*letter);
  return found == drives_.end() ? nullptr : &found->second;
}

const SimDrive* SimDrives::Find(const std::string& path) const {
  return const_cast<SimDrives*>(this)->Find(path);
}

}  // namespace sim::windows
