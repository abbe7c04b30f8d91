#include "sim/windows/sim_work_files.h"

#include <cstdio>

#include "addin/core/host_error.h"
#include "addin/shared/win/error_codes.h"
#include "addin/shared/win/file_system.h"

namespace sim::windows {

namespace win = kiravel::win;

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Match(const char* n, const char* p) {
  if (*p == '\0') return *n == '\0';
  if (*p == '*') return Match(n, p + 1) || (*n != '\0' && Match(n + 1, p));
  if (*n == '\0') return false;
  return (*p == '?' || LowerAscii(*p) == LowerAscii(*n)) && Match(n + 1, p + 1);
}

// The folded form of a folder with its separator, that the paths of its files start with.
std::string FolderPrefix(const std::string& folder) {
  std::string prefix = SimFileSystem::Fold(folder);
  if (!prefix.ends_with('\\')) prefix += '\\';
  return prefix;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  if (slash == std::string::npos) return "";
  return slash == 2 ? path.substr(0, 3) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file's folder on disk: the folder that exists, or (for a root) the drive.
bool FolderThere(const SimFileSystem& files, const std::string& folder) {
  return folder.size() == 3 ? true : files.FolderExists(folder);
}

}  // namespace

bool MatchesFilePattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*") return true;
  return Match(name.c_str(), pattern.c_str());
}

void SimWorkFiles::SetEnvironment(const std::string& name, const std::string& value) {
  environment_[Upper(name)] = value;
}

bool SimWorkFiles::IsSet(const std::string& name) const {
  return environment_.contains(Upper(name));
}

void SimWorkFiles::Write(const std::string& path, std::vector<std::uint8_t> data) {
  Allocate(path, data.size());
  files_.WriteFile(path, now_, std::move(data));
}

std::string SimWorkFiles::Environ(const std::string& name) {
  const auto found = environment_.find(Upper(name));
  return found == environment_.end() ? "" : found->second;
}

SimDrive* SimWorkFiles::ReadyDrive(const std::string& path) {
  SimDrive* drive = drives_.Find(path);
  if (!drive) {
    lastError_ = static_cast<Dword>(win::error_code::kPathNotFound);
    return nullptr;
  }
  if (!drive->diskPresent) {
    lastError_ = win::drive_error::kNotReady;
    return nullptr;
  }
  if (!drive->formatted) {
    lastError_ = win::drive_error::kGeneralFailure;
    return nullptr;
  }
  return drive;
}

win::Uint SimWorkFiles::GetTempFileNameA(const std::string& pathName, const std::string& prefix,
                                         Uint unique, std::string& tempFileName) {
  std::string folder = pathName;
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  if (!ReadyDrive(folder) || !FolderThere(files_, folder)) return 0;
  const std::string base = (folder.ends_with('\\') ? folder : folder + "\\") + prefix.substr(0, 3);
  const auto nameFor = [&](Uint n) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", n & 0xFFFF);
    return base + hex + ".TMP";
  };
  Uint used = unique;
  if (unique == 0) {
    while (files_.File(nameFor(nextUnique_))) ++nextUnique_;
    used = nextUnique_++;
    try {
      Write(nameFor(used), {});
    } catch (const kiravel::HostError&) {
      return 0;
    }
  }
  const std::string name = nameFor(used);
  tempFileName.assign(std::max<std::size_t>(tempFileName.size(), name.size() + 1), '\0');
  tempFileName.replace(0, name.size(), name);
  return used;
}

win::Uint SimWorkFiles::GetDriveTypeA(const std::string& rootPathName) {
  const SimDrive* drive = drives_.Find(rootPathName);
  return drive ? drive->type : win::drive_type::kNoRootDir;
}

bool SimWorkFiles::HasProcedure(const std::string& module, const std::string& procedure) {
  return Upper(module).starts_with("KERNEL32") && procedure == "GetDiskFreeSpaceExA" &&
         hasDiskFreeSpaceEx_;
}

bool SimWorkFiles::GetDiskFreeSpaceExA(const std::string& rootPathName, std::uint64_t* freeToCaller,
                                       std::uint64_t* totalBytes, std::uint64_t* totalFree) {
  if (!hasDiskFreeSpaceEx_)
    throw kiravel::HostError(
        453, "DLL エントリ ポイント GetDiskFreeSpaceExA が kernel32 に見つかりません。");
  const SimDrive* drive = ReadyDrive(rootPathName);
  if (!drive) return false;
  if (freeToCaller) *freeToCaller = drive->freeBytes;
  if (totalBytes) *totalBytes = drive->totalBytes;
  if (totalFree) *totalFree = drive->freeBytes;
  return true;
}

bool SimWorkFiles::GetDiskFreeSpaceA(const std::string& rootPathName, Dword* sectorsPerCluster,
                                     Dword* bytesPerSector, Dword* freeClusters,
                                     Dword* totalClusters) {
  const SimDrive* drive = ReadyDrive(rootPathName);
  if (!drive) return false;
  // The old call counts at most 2 GB, in clusters of 64 sectors.
  const std::uint64_t cluster = 64 * kSectorBytes;
  const std::uint64_t cap = 0x7FFFFFFFull;
  if (sectorsPerCluster) *sectorsPerCluster = 64;
  if (bytesPerSector) *bytesPerSector = static_cast<Dword>(kSectorBytes);
  if (freeClusters) *freeClusters = static_cast<Dword>(std::min(drive->freeBytes, cap) / cluster);
  if (totalClusters)
    *totalClusters = static_cast<Dword>(std::min(drive->totalBytes, cap) / cluster);
  return true;
}

win::Uint SimWorkFiles::SetErrorMode(Uint mode) {
  const Uint previous = errorMode_;
  errorMode_ = mode;
  return previous;
}

win::Dword SimWorkFiles::GetFileAttributesA(const std::string& path) {
  if (!ReadyDrive(path)) return win::file_attribute::kInvalid;
  if (path.size() <= 3) return win::file_attribute::kDirectory;
  const Dword attributes = files_.GetFileAttributesA(path);
  if (attributes == win::file_attribute::kInvalid) {
    lastError_ = static_cast<Dword>(win::error_code::kFileNotFound);
  }
  return attributes;
}

std::int64_t SimWorkFiles::FileLen(const std::string& path) {
  const SimFile* file = files_.File(path);
  if (!file) kiravel::RaiseError(53);
  return static_cast<std::int64_t>(file->bytes);
}

void SimWorkFiles::Allocate(const std::string& path, std::uint64_t length) {
  SimDrive* drive = drives_.Find(path);
  if (!drive) kiravel::RaiseError(76);
  if (!drive->diskPresent || !drive->formatted) kiravel::RaiseError(75);
  const std::string folder = FolderOf(path);
  if (folder.empty() || !FolderThere(files_, folder)) kiravel::RaiseError(76);
  if (!files_.CanWrite(path)) kiravel::RaiseError(70);
  const SimFile* existing = files_.File(path);
  if (!existing && drive->maxFilesPerFolder) {
    std::size_t inFolder = 0;
    const std::string prefix = FolderPrefix(folder);
    for (const SimFile& file : files_.Files()) {
      const std::string folded = SimFileSystem::Fold(file.path);
      inFolder +=
          folded.starts_with(prefix) && folded.find('\\', prefix.size()) == std::string::npos;
    }
    if (inFolder >= *drive->maxFilesPerFolder) kiravel::RaiseError(67);
  }
  const std::uint64_t freed = existing ? AllocatedBytes(existing->bytes) : 0;
  const std::uint64_t needed = AllocatedBytes(length);
  if (needed > drive->freeBytes + freed) kiravel::RaiseError(61);
  drive->freeBytes = drive->freeBytes + freed - needed;
}

void SimWorkFiles::FileCopy(const std::string& source, const std::string& destination) {
  const SimFile* file = files_.File(source);
  if (!file) kiravel::RaiseError(53);
  const SimFile copy = *file;
  Allocate(destination, copy.bytes);
  if (copy.data) {
    files_.WriteFile(destination, copy.localTime, *copy.data);
  } else {
    files_.AddFile(destination, copy.localTime, copy.bytes);
  }
}

void SimWorkFiles::Kill(const std::string& path) {
  const SimFile* file = files_.File(path);
  if (!file) kiravel::RaiseError(53);
  if (!files_.CanWrite(path)) kiravel::RaiseError(75);
  if (SimDrive* drive = drives_.Find(path)) drive->freeBytes += AllocatedBytes(file->bytes);
  files_.RemoveFile(path);
}

std::vector<std::string> SimWorkFiles::Dir(const std::string& pathPattern) {
  const std::string folder = FolderOf(pathPattern);
  const std::string pattern = NameOf(pathPattern);
  std::vector<std::string> names;
  const std::string prefix = FolderPrefix(folder);
  for (const SimFile& file : files_.Files()) {
    const std::string folded = SimFileSystem::Fold(file.path);
    if (!folded.starts_with(prefix) || folded.find('\\', prefix.size()) != std::string::npos)
      continue;
    const std::string name = NameOf(file.path);
    if (MatchesFilePattern(name, pattern)) names.push_back(name);
  }
  return names;
}

}  // namespace sim::windows
