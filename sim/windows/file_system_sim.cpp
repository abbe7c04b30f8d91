#include "sim/windows/file_system_sim.h"

#include <algorithm>

#include "addin/core/host_error.h"
#include "addin/shared/win/error_codes.h"
#include "sim/windows/file_system_time.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;

std::string NameOf(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Where a copy of `from` to `to` lands: into a folder under the source's name, else at `to`.
// A folder given with its final separator ("D:\\Backup\\") gets no second one.
std::string CopyTarget(const SimFileSystem& files, const std::string& from, const std::string& to) {
  if (!files.FolderExists(to)) return to;
  const bool separated = to.ends_with('\\') || to.ends_with('/');
  return (separated ? to : to + "\\") + NameOf(from);
}

bool IsAtOrUnder(const std::string& folded, const std::string& area) {
  if (!folded.starts_with(area)) return false;
  return folded.size() == area.size() || area.ends_with('\\') || folded[area.size()] == '\\';
}

}  // namespace

std::string SimFileSystem::Fold(const std::string& path) {
  std::string folded = path;
  for (auto& c : folded) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  while (folded.size() > 3 && folded.back() == '\\') folded.pop_back();
  return folded;
}

void SimFileSystem::AddFile(const std::string& path, std::int64_t localTime,
                            std::uint64_t bytes) {
  files_[Fold(path)] = {path, localTime, bytes, nullptr};
}

void SimFileSystem::WriteFile(const std::string& path, std::int64_t localTime,
                              std::vector<std::uint8_t> data) {
  const std::uint64_t bytes = data.size();
  if (writtenFolded_.insert(Fold(path)).second) written_.push_back(path);
  files_[Fold(path)] = {path, localTime, bytes,
                        std::make_shared<const std::vector<std::uint8_t>>(std::move(data))};
}

void SimFileSystem::AddFolder(const std::string& path) { folders_.insert(Fold(path)); }

void SimFileSystem::RemoveFile(const std::string& path) { files_.erase(Fold(path)); }

bool SimFileSystem::CanWrite(const std::string& path) const {
  const std::string folded = Fold(path);
  return std::none_of(readOnly_.begin(), readOnly_.end(),
                      [&](const std::string& area) { return IsAtOrUnder(folded, area); });
}

const SimFile* SimFileSystem::File(const std::string& path) const {
  const auto found = files_.find(Fold(path));
  return found == files_.end() ? nullptr : &found->second;
}

bool SimFileSystem::FolderExists(const std::string& path) const {
  const std::string folded = Fold(path);
  if (folders_.contains(folded)) return true;
  // A folder exists when something is inside it.
  const std::string inside = folded.ends_with('\\') ? folded : folded + "\\";
  const auto after = files_.lower_bound(inside);
  if (after != files_.end() && after->first.starts_with(inside)) return true;
  return std::any_of(folders_.begin(), folders_.end(),
                     [&](const std::string& folder) { return folder.starts_with(inside); });
}

std::vector<SimFile> SimFileSystem::Files() const {
  std::vector<SimFile> all;
  for (const auto& [folded, file] : files_) all.push_back(file);
  return all;
}

win::Dword SimFileSystem::AttributesOf(const std::string& path) const {
  // A file in a read-only area carries the read-only attribute, as one marked so would.
  const win::Dword readOnly = CanWrite(path) ? 0 : win::file_attribute::kReadOnly;
  return win::file_attribute::kArchive | readOnly;
}

win::Dword SimFileSystem::GetFileAttributesA(const std::string& path) {
  if (File(path)) return AttributesOf(path);
  if (FolderExists(path)) return win::file_attribute::kDirectory;
  return win::file_attribute::kInvalid;
}

bool SimFileSystem::GetFileAttributesExA(const std::string& path,
                                         win::Win32FileAttributeData& data) {
  const SimFile* file = File(path);
  if (!file) return false;
  const std::int64_t utc =
      file->localTime - static_cast<std::int64_t>(utcOffsetMinutes_) * 60 * kTicksPerSecond;
  data = {};
  data.dwFileAttributes = AttributesOf(path);
  data.ftCreationTime = data.ftLastAccessTime = data.ftLastWriteTime = ToFileTime(utc);
  data.nFileSizeHigh = static_cast<win::Dword>(file->bytes >> 32);
  data.nFileSizeLow = static_cast<win::Dword>(file->bytes);
  return true;
}

bool SimFileSystem::FileTimeToLocalFileTime(const win::FileTime& utc, win::FileTime& local) {
  local = ToFileTime(FromFileTime(utc) +
                     static_cast<std::int64_t>(utcOffsetMinutes_) * 60 * kTicksPerSecond);
  return true;
}

bool SimFileSystem::FileTimeToDosDateTime(const win::FileTime& time, std::uint16_t& fatDate,
                                          std::uint16_t& fatTime) {
  const CivilTime t = CivilFromTicks(FromFileTime(time));
  if (t.year < 1980 || t.year > 2107) return false;
  fatDate = static_cast<std::uint16_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
  fatTime = static_cast<std::uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
  return true;
}

win::Handle SimFileSystem::CreateFileA(const std::string& path, win::Dword desiredAccess,
                                       win::Dword /*shareMode*/, win::Dword creationDisposition,
                                       win::Dword flagsAndAttributes) {
  const bool changes = (desiredAccess & (win::file_access::kGenericWrite | win::file_access::kDelete)) != 0;
  const bool deleteOnClose = (flagsAndAttributes & win::file_flag::kDeleteOnClose) != 0;
  // Windows refuses delete-on-close without the right to delete.
  if (deleteOnClose && (desiredAccess & win::file_access::kDelete) == 0) {
    return win::kInvalidHandleValue;
  }
  if (creationDisposition == win::file_creation::kOpenExisting) {
    if (!File(path) || (changes && !CanWrite(path))) return win::kInvalidHandleValue;
  } else if (creationDisposition == win::file_creation::kCreateNew) {
    if (!deleteOnClose) {
      throw kiravel::HostError(kiravel::kErrNotImplemented,
                               "the simulated machine has no clock to date a new file: " + path);
    }
    if (File(path) || FolderExists(path) || !CanWrite(path)) return win::kInvalidHandleValue;
    AddFile(path, 0, 0);
  } else {
    throw kiravel::HostError(kiravel::kErrNotImplemented,
                             "the simulated machine only opens existing files and creates new ones");
  }
  const win::Handle handle = nextHandle_;
  nextHandle_ += 4;
  open_[handle] = {Fold(path), deleteOnClose};
  return handle;
}

bool SimFileSystem::CloseHandle(win::Handle file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return false;
  if (found->second.deleteOnClose) files_.erase(found->second.folded);
  open_.erase(found);
  return true;
}

bool SimFileSystem::DeleteFileA(const std::string& path) {
  return DeleteOne(path) == win::error_code::kSuccess;
}

int32_t SimFileSystem::DeleteOne(const std::string& path) {
  if (!File(path)) return win::error_code::kFileNotFound;
  if (!CanWrite(path)) return win::error_code::kAccessDenied;
  RemoveFile(path);
  return win::error_code::kSuccess;
}

int32_t SimFileSystem::CopyOne(const std::string& from, const std::string& to) {
  const SimFile* source = File(from);
  if (!source) return win::error_code::kFileNotFound;
  const std::string target = CopyTarget(*this, source->path, to);
  if (!CanWrite(target)) return win::error_code::kAccessDenied;
  SimFile copy = *source;
  const SimFile* existing = File(target);
  copy.path = existing ? existing->path : target;
  files_[Fold(target)] = copy;
  return win::error_code::kSuccess;
}

int32_t SimFileSystem::SHFileOperationA(win::ShFileOpStructA& operation) {
  operation.fAnyOperationsAborted = false;
  const auto from = SplitDoubleNulList(operation.pFrom);
  if (!from || from->empty()) return win::error_code::kInvalidParameter;
  for (const auto& path : *from) {
    if (path.find_first_of("*?") != std::string::npos) {
      throw kiravel::HostError(kiravel::kErrNotImplemented,
                               "the simulated shell does not expand wildcards: " + path);
    }
  }
  if (operation.wFunc == win::file_operation::kDelete) {
    for (const auto& path : *from) {
      if (const int32_t status = DeleteOne(path); status != win::error_code::kSuccess) return status;
    }
    return win::error_code::kSuccess;
  }
  if (operation.wFunc != win::file_operation::kCopy) {
    throw kiravel::HostError(kiravel::kErrNotImplemented,
                             "the simulated shell only copies and deletes files");
  }
  const auto to = SplitDoubleNulList(operation.pTo);
  if (!to || to->size() != 1) return win::error_code::kInvalidParameter;
  if ((operation.fFlags & win::file_operation::kNoConfirmation) == 0 &&
      std::any_of(from->begin(), from->end(), [&](const std::string& path) {
        return File(CopyTarget(*this, path, to->front())) != nullptr;
      })) {
    throw kiravel::HostError(kiravel::kErrNotImplemented,
                             "the simulated shell cannot ask whether to replace a file");
  }
  for (const auto& path : *from) {
    if (const int32_t status = CopyOne(path, to->front()); status != win::error_code::kSuccess) {
      return status;
    }
  }
  return win::error_code::kSuccess;
}

std::optional<std::vector<std::string>> SplitDoubleNulList(const std::string& list) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (true) {
    const auto end = list.find('\0', start);
    if (end == std::string::npos) return std::nullopt;
    if (end == start) return paths;
    paths.push_back(list.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace sim::windows
