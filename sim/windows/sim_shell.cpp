#include "sim/windows/sim_shell.h"

#include <cstring>

#include "addin/core/host_error.h"

namespace sim::windows {

namespace win = kiravel::win;

namespace {

constexpr std::size_t kVersionValueOffset = 40;  // after VS_VERSIONINFO's header and key
constexpr win::Dword kVersionResourceBytes = 512;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void PutBuffer(std::string& buffer, const std::string& text, std::size_t capacity) {
  buffer.assign(std::max(capacity, text.size() + 1), '\0');
  buffer.replace(0, text.size(), text);
}

// The program of a command line: a quoted path, or the text up to the first blank.
std::string ProgramOf(const std::string& commandLine) {
  if (!commandLine.empty() && commandLine[0] == '"') {
    const auto close = commandLine.find('"', 1);
    return commandLine.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return commandLine.substr(0, commandLine.find(' '));
}

}  // namespace

SimShell::SimShell(SimFileSystem& files) : files_(files) {
  specialFolders_[win::csidl::kPersonal] = "C:\\Documents and Settings\\kiravel\\My Documents";
  specialFolders_[win::csidl::kRecent] = "C:\\Documents and Settings\\kiravel\\Recent";
}

std::string SimShell::SpecialFolder(int32_t csidl) const {
  const auto found = specialFolders_.find(csidl);
  return found == specialFolders_.end() ? "" : found->second;
}

void SimShell::SetAssociation(const std::string& extension, std::string program) {
  associations_[LowerAscii(extension)] = std::move(program);
}

void SimShell::SetVersion(const std::string& program, ProgramVersion version) {
  versions_[SimFileSystem::Fold(program)] = version;
}

win::Long SimShell::SHGetSpecialFolderLocation(win::Hwnd, int32_t folder, win::Pidl& pidl) {
  pidl = 0;
  if (!specialFolders_.contains(folder)) return static_cast<win::Long>(0x80004005u);  // E_FAIL
  pidl = nextPidl_++;
  pidls_[pidl] = folder;
  return 0;
}

bool SimShell::SHGetPathFromIDListA(win::Pidl pidl, std::string& path) {
  const auto found = pidls_.find(pidl);
  if (found == pidls_.end()) return false;
  PutBuffer(path, SpecialFolder(found->second), path.size());
  return true;
}

void SimShell::CoTaskMemFree(win::Pidl pidl) { pidls_.erase(pidl); }

std::string SimShell::FullPath(const std::string& file, const std::string& directory) {
  if (file.size() > 1 && file[1] == ':') return file;
  if (directory.empty()) return file;
  return (directory.ends_with('\\') ? directory : directory + "\\") + file;
}

const std::string* SimShell::AssociationOf(const std::string& file) const {
  const auto dot = file.find_last_of('.');
  const auto slash = file.find_last_of('\\');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  const auto found = associations_.find(LowerAscii(file.substr(dot)));
  return found == associations_.end() ? nullptr : &found->second;
}

std::intptr_t SimShell::FindExecutableA(const std::string& file, const std::string& directory,
                                        std::string& result) {
  const std::string path = FullPath(file, directory);
  PutBuffer(result, "", result.size());
  if (!directory.empty() && !files_.FolderExists(directory) && directory.size() > 3) {
    return win::shell_error::kPathNotFound;
  }
  if (!files_.File(path)) return win::shell_error::kFileNotFound;
  const std::string* program = AssociationOf(path);
  if (!program) return win::shell_error::kNoAssociation;
  PutBuffer(result, *program, result.size());
  return 42;
}

std::intptr_t SimShell::ShellExecuteA(win::Hwnd, const std::string& operation,
                                      const std::string& file, const std::string&,
                                      const std::string& directory, int32_t) {
  const std::string path = FullPath(file, directory);
  if (!files_.File(path)) return win::shell_error::kFileNotFound;
  const std::string* program = AssociationOf(path);
  if (!program || LowerAscii(operation) != "open") return win::shell_error::kNoAssociation;
  started_.push_back({"\"" + *program + "\" \"" + path + "\"", path});
  return 42;
}

double SimShell::Shell(const std::string& commandLine, int32_t) {
  if (!files_.File(ProgramOf(commandLine))) kiravel::RaiseError(53);
  started_.push_back({commandLine, ""});
  return 3000.0 + static_cast<double>(started_.size());
}

win::Dword SimShell::GetFileVersionInfoSizeA(const std::string& file, win::Dword* handle) {
  if (handle) *handle = 0;
  if (!files_.File(file) || !versions_.contains(SimFileSystem::Fold(file))) return 0;
  return kVersionResourceBytes;
}

bool SimShell::GetFileVersionInfoA(const std::string& file, win::Dword, win::Dword length,
                                   std::vector<std::uint8_t>& data) {
  const auto found = versions_.find(SimFileSystem::Fold(file));
  if (found == versions_.end() || !files_.File(file) ||
      length < kVersionValueOffset + sizeof(win::FixedFileInfo)) {
    return false;
  }
  win::FixedFileInfo info;
  info.dwFileVersionMS = (win::Dword{found->second.major} << 16) | found->second.minor;
  info.dwFileVersionLS = (win::Dword{found->second.build} << 16) | found->second.revision;
  info.dwProductVersionMS = info.dwFileVersionMS;
  info.dwProductVersionLS = info.dwFileVersionLS;
  data.assign(length, 0);
  std::memcpy(data.data() + kVersionValueOffset, &info, sizeof info);
  return true;
}

bool SimShell::VerQueryValueA(const std::vector<std::uint8_t>& block, const std::string& subBlock,
                              win::FixedFileInfo& info) {
  if (subBlock != "\\" || block.size() < kVersionValueOffset + sizeof(win::FixedFileInfo))
    return false;
  win::FixedFileInfo read;
  std::memcpy(&read, block.data() + kVersionValueOffset, sizeof read);
  if (read.dwSignature != 0xFEEF04BD) return false;
  info = read;
  return true;
}

}  // namespace sim::windows
