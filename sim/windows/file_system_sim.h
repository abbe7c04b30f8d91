#pragma once
// The simulated file system behind the file contract: files with their local write times and
// sizes, folders implied by the files in them (plus any declared), read-only areas, files
// opened to learn whether they may be changed, and the shell's copy and delete. Paths are
// compared without regard to ASCII case. No other program holds files open, so share modes
// never refuse an open.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "addin/shared/win/file_system.h"

namespace sim::windows {

struct SimFile {
  std::string path;         // as first written
  std::int64_t localTime;   // ticks of the last write, machine-local time
  std::uint64_t bytes = 0;
  // The contents, for files written with WriteFile (pictures, work files); null for files
  // known by their size only.
  std::shared_ptr<const std::vector<std::uint8_t>> data;
};

class SimFileSystem : public kiravel::win::FileSystem {
 public:
  // The machine's local time is this many minutes ahead of UTC (Japan: 540).
  void SetUtcOffsetMinutes(int minutes) { utcOffsetMinutes_ = minutes; }
  void AddFile(const std::string& path, std::int64_t localTime, std::uint64_t bytes);
  // Writes a file with its contents (its size is theirs), replacing one of that path.
  void WriteFile(const std::string& path, std::int64_t localTime, std::vector<std::uint8_t> data);
  // The paths written with WriteFile, each once, in the order first written (deleted ones too).
  const std::vector<std::string>& Written() const { return written_; }
  void ForgetWritten() { written_.clear(); }
  void AddFolder(const std::string& path);
  void RemoveFile(const std::string& path);
  // A file or folder at or under this path cannot be created, changed or deleted.
  void AddReadOnly(const std::string& path) { readOnly_.push_back(Fold(path)); }
  bool CanWrite(const std::string& path) const;

  const SimFile* File(const std::string& path) const;
  bool FolderExists(const std::string& path) const;
  // Every file, ordered by folded path.
  std::vector<SimFile> Files() const;

  kiravel::win::Dword GetFileAttributesA(const std::string& path) override;
  bool GetFileAttributesExA(const std::string& path,
                            kiravel::win::Win32FileAttributeData& data) override;
  bool FileTimeToLocalFileTime(const kiravel::win::FileTime& utc,
                               kiravel::win::FileTime& local) override;
  bool FileTimeToDosDateTime(const kiravel::win::FileTime& time, std::uint16_t& fatDate,
                             std::uint16_t& fatTime) override;
  kiravel::win::Handle CreateFileA(const std::string& path, kiravel::win::Dword desiredAccess,
                                   kiravel::win::Dword shareMode,
                                   kiravel::win::Dword creationDisposition,
                                   kiravel::win::Dword flagsAndAttributes) override;
  bool CloseHandle(kiravel::win::Handle file) override;
  bool DeleteFileA(const std::string& path) override;
  int32_t SHFileOperationA(kiravel::win::ShFileOpStructA& operation) override;

  // Files opened with CreateFileA and not closed yet.
  size_t OpenHandleCount() const { return open_.size(); }

  // Backslashes for slashes, no trailing separator, ASCII lower case.
  static std::string Fold(const std::string& path);

 private:
  int32_t CopyOne(const std::string& from, const std::string& to);
  int32_t DeleteOne(const std::string& path);
  kiravel::win::Dword AttributesOf(const std::string& path) const;

  struct OpenFile {
    std::string folded;
    bool deleteOnClose = false;
  };

  std::map<std::string, SimFile> files_;  // by folded path
  std::vector<std::string> written_;
  std::set<std::string> writtenFolded_;
  std::set<std::string> folders_;         // folded, declared explicitly
  std::vector<std::string> readOnly_;     // folded
  std::map<kiravel::win::Handle, OpenFile> open_;
  kiravel::win::Handle nextHandle_ = 0x400;
  int utcOffsetMinutes_ = 540;
};

// Splits a double-NUL-terminated list of paths; nullopt when the list is not terminated so.
std::optional<std::vector<std::string>> SplitDoubleNulList(const std::string& list);

}  // namespace sim::windows
