#pragma once
// The simulated shell: special folders, file associations, the programs started through it
// (by VBA's Shell, ShellExecuteA or an association) and the version resources of program files.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "addin/shared/win/shell.h"
#include "sim/windows/file_system_sim.h"

namespace sim::windows {

struct ProgramVersion {
  std::uint16_t major = 0, minor = 0, build = 0, revision = 0;
};

// A program the shell started: the command line (Shell), or the file opened (ShellExecuteA)
// with the program its association names.
struct StartedProgram {
  std::string commandLine;
  std::string openedFile;  // ShellExecuteA only
};

class SimShell : public kiravel::win::ShellServices {
 public:
  explicit SimShell(SimFileSystem& files);

  // The folder of a CSIDL (My Documents and Recent are set for a user "kiravel").
  void SetSpecialFolder(int32_t csidl, std::string path) {
    specialFolders_[csidl] = std::move(path);
  }
  std::string SpecialFolder(int32_t csidl) const;
  // The program that opens files of the extension (".png", any case).
  void SetAssociation(const std::string& extension, std::string program);
  void SetVersion(const std::string& program, ProgramVersion version);
  const std::vector<StartedProgram>& Started() const { return started_; }
  // Identifier lists handed out and not yet freed.
  std::size_t OpenPidls() const { return pidls_.size(); }

  kiravel::win::Long SHGetSpecialFolderLocation(kiravel::win::Hwnd owner, int32_t folder,
                                                kiravel::win::Pidl& pidl) override;
  bool SHGetPathFromIDListA(kiravel::win::Pidl pidl, std::string& path) override;
  void CoTaskMemFree(kiravel::win::Pidl pidl) override;
  std::intptr_t FindExecutableA(const std::string& file, const std::string& directory,
                                std::string& result) override;
  std::intptr_t ShellExecuteA(kiravel::win::Hwnd owner, const std::string& operation,
                              const std::string& file, const std::string& parameters,
                              const std::string& directory, int32_t showCommand) override;
  double Shell(const std::string& commandLine, int32_t windowStyle) override;
  kiravel::win::Dword GetFileVersionInfoSizeA(const std::string& file,
                                              kiravel::win::Dword* handle) override;
  bool GetFileVersionInfoA(const std::string& file, kiravel::win::Dword handle,
                           kiravel::win::Dword length, std::vector<std::uint8_t>& data) override;
  bool VerQueryValueA(const std::vector<std::uint8_t>& block, const std::string& subBlock,
                      kiravel::win::FixedFileInfo& info) override;

 private:
  // The file's full path: itself when absolute, else in the folder.
  static std::string FullPath(const std::string& file, const std::string& directory);
  const std::string* AssociationOf(const std::string& file) const;

  SimFileSystem& files_;
  std::map<int32_t, std::string> specialFolders_;
  std::map<std::string, std::string> associations_;  // by lower-case extension
  std::map<std::string, ProgramVersion> versions_;   // by folded path
  std::map<kiravel::win::Pidl, int32_t> pidls_;
  kiravel::win::Pidl nextPidl_ = 0x150000;
  std::vector<StartedProgram> started_;
};

}  // namespace sim::windows
