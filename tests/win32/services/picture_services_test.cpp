// The services picture export writes its files through, against Wine's real ones: the clipboard
// metafile copied to a file, work files and their drives, the shell's folders, programs and
// version resources, and the script objects.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/core/host_error.h"
#include "tests/win32/support/win32_test_support.h"
#include "win32/services/wide_text.h"
#include "win32/services/win32_com_objects.h"
#include "win32/services/win32_metafiles.h"
#include "win32/services/win32_shell.h"
#include "win32/services/win32_work_files.h"

namespace kiravel::win32 {
namespace {

// The VBA error number a call raised, 0 when it raised none.
template <typename Call>
int32_t RaisedNumber(Call call) {
  try {
    call();
  } catch (const HostError& e) {
    return e.Number();
  }
  return 0;
}

bool FileExists(const std::string& path) {
  return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  unsigned char chunk[4096];
  DWORD read = 0;
  while (::ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  ::CloseHandle(file);
  return bytes;
}

// A small drawing in a memory metafile, as Excel leaves one on the clipboard.
HENHMETAFILE DrawnMetafile() {
  HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ::Rectangle(dc, 10, 10, 120, 60);
  ::MoveToEx(dc, 0, 0, nullptr);
  ::LineTo(dc, 100, 100);
  return ::CloseEnhMetaFile(dc);
}

// A Japanese path reaches the file system as it is spelt: the add-in's UTF-8 goes to the wide
// call, whatever the ANSI code page.
TEST(PictureServicesTest, TheMetafileIsWrittenUnderItsJapaneseName) {
  testing::ScratchFolder folder;
  Win32Metafiles metafiles;
  HENHMETAFILE drawn = DrawnMetafile();
  ASSERT_NE(drawn, nullptr);
  const auto handle = reinterpret_cast<win::Henhmetafile>(drawn);

  const std::string path = folder.Path() + "\\売上_集計_B2-E6.emf";
  const win::Henhmetafile copy = metafiles.CopyEnhMetaFileA(handle, path.c_str());
  ASSERT_NE(copy, 0u);
  EXPECT_TRUE(metafiles.DeleteEnhMetaFile(copy));
  const std::vector<unsigned char> bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 88u);
  EXPECT_EQ(bytes[0], 1);  // EMR_HEADER
  EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), " EMF");

  // In memory without a name; nothing written where the folder is missing.
  const win::Henhmetafile inMemory = metafiles.CopyEnhMetaFileA(handle, nullptr);
  EXPECT_NE(inMemory, 0u);
  EXPECT_TRUE(metafiles.DeleteEnhMetaFile(inMemory));
  EXPECT_EQ(metafiles.CopyEnhMetaFileA(handle, (folder.Path() + "\\無い\\a.emf").c_str()), 0u);
  EXPECT_TRUE(metafiles.DeleteEnhMetaFile(handle));
}

TEST(PictureServicesTest, WorkFilesAreMadeCopiedListedAndDeleted) {
  testing::ScratchFolder folder;
  Win32WorkFiles files;

  std::string name(260, '\0');
  ASSERT_NE(files.GetTempFileNameA(folder.Path(), "qv", 0, name), 0u);
  const std::string work = name.substr(0, name.find('\0'));
  EXPECT_EQ(work.rfind(folder.Path() + "\\qv", 0), 0u) << work;
  EXPECT_EQ(work.substr(work.size() - 4), ".tmp");
  EXPECT_EQ(files.FileLen(work), 0);  // made, empty
  EXPECT_EQ(files.GetTempFileNameA(folder.Path() + "\\無い", "qv", 0, name), 0u);

  const std::string picture = folder.Write("画像.png", std::string(1024, 'p'));
  const std::string destination = folder.Path() + "\\保存先.png";
  files.FileCopy(picture, destination);
  EXPECT_EQ(files.FileLen(destination), 1024);
  files.FileCopy(work, destination);  // over what is there
  EXPECT_EQ(files.FileLen(destination), 0);

  std::vector<std::string> listed = files.Dir(folder.Path() + "\\*.png");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"保存先.png", "画像.png"}));
  EXPECT_TRUE(files.Dir(folder.Path() + "\\無い\\*.*").empty());

  files.Kill(destination);
  EXPECT_FALSE(FileExists(destination));
  EXPECT_EQ(RaisedNumber([&] { files.Kill(destination); }), 53);
  EXPECT_EQ(RaisedNumber([&] { files.FileLen(destination); }), 53);
  EXPECT_EQ(RaisedNumber([&] { files.FileCopy(picture, folder.Path() + "\\無い\\a.png"); }), 76);
}

TEST(PictureServicesTest, DrivesFreeSpaceAndTheEnvironment) {
  Win32WorkFiles files;
  EXPECT_EQ(files.GetDriveTypeA("C:\\"), win::drive_type::kFixed);
  EXPECT_EQ(files.GetDriveTypeA("Q:\\"), win::drive_type::kNoRootDir);
  EXPECT_TRUE(files.HasProcedure("kernel32", "GetDiskFreeSpaceExA"));
  EXPECT_FALSE(files.HasProcedure("kernel32", "NoSuchProcedure"));

  std::uint64_t caller = 0, total = 0, free = 0;
  ASSERT_TRUE(files.GetDiskFreeSpaceExA("C:\\", &caller, &total, &free));
  EXPECT_GT(free, 0u);
  EXPECT_GE(total, free);
  win::Dword sectors = 0, bytes = 0, clusters = 0, all = 0;
  EXPECT_TRUE(files.GetDiskFreeSpaceA("C:\\", &sectors, &bytes, &clusters, &all));
  EXPECT_GT(sectors * bytes, 0u);
  EXPECT_FALSE(files.GetDiskFreeSpaceExA("Q:\\", &caller, &total, &free));

  EXPECT_EQ(files.GetFileAttributesA("Q:\\"), 0xFFFFFFFFu);
  EXPECT_NE(files.GetLastError(), 0u);

  ::SetEnvironmentVariableW(L"KIRAVEL_WORK", Wide("C:\\作業").c_str());
  EXPECT_EQ(files.Environ("KIRAVEL_WORK"), "C:\\作業");
  ::SetEnvironmentVariableW(L"KIRAVEL_WORK", nullptr);
  EXPECT_EQ(files.Environ("KIRAVEL_WORK"), "");
  EXPECT_FALSE(files.CurDir().empty());
}

TEST(PictureServicesTest, SpecialFoldersProgramsAndVersionResources) {
  testing::ScratchFolder folder;
  Win32Shell shell;

  win::Pidl pidl = 0;
  ASSERT_EQ(shell.SHGetSpecialFolderLocation(0, win::csidl::kPersonal, pidl), 0);
  std::string documents;
  ASSERT_TRUE(shell.SHGetPathFromIDListA(pidl, documents));
  shell.CoTaskMemFree(pidl);
  EXPECT_EQ(documents.size(), 260u);  // the buffer, cut at its first NUL by the caller
  EXPECT_NE(documents.substr(0, documents.find('\0')).find(":\\"), std::string::npos);

  // A program associates with its own file; an unknown extension with none.
  std::string program;
  const std::string unknown = folder.Write("絵.qvzz", "x");
  EXPECT_LE(shell.FindExecutableA("絵.qvzz", folder.Path(), program), 32);
  EXPECT_EQ(shell.FindExecutableA("無い.txt", folder.Path(), program), win::shell_error::kFileNotFound);

  wchar_t system[MAX_PATH] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  const std::string kernel = Utf8(system) + "\\kernel32.dll";
  win::Dword handle = 1;
  const win::Dword size = shell.GetFileVersionInfoSizeA(kernel, &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<std::uint8_t> block;
  ASSERT_TRUE(shell.GetFileVersionInfoA(kernel, handle, size, block));
  win::FixedFileInfo info;
  ASSERT_TRUE(shell.VerQueryValueA(block, "\\", info));
  EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
  EXPECT_GT(info.dwFileVersionMS >> 16, 0u);
  EXPECT_EQ(shell.GetFileVersionInfoSizeA(unknown, &handle), 0u);
  EXPECT_FALSE(shell.VerQueryValueA({}, "\\", info));

  EXPECT_EQ(RaisedNumber([&] { shell.Shell(folder.Path() + "\\無い.exe", 1); }), 53);
}

TEST(PictureServicesTest, ScriptObjectsReadTheRegistrySplitPathsAndExpandVariables) {
  testing::ScratchKey key("picture services");
  HKEY opened = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Wide(key.Path() + "\\server").c_str(), 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  const std::wstring paint = Wide("%SystemRoot%\\画像\\mspaint.exe");
  ::RegSetValueExW(opened, nullptr, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(paint.c_str()),
                   static_cast<DWORD>((paint.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(opened);

  Win32ComObjects objects;
  const auto wsh = objects.CreateWshShell();
  const std::string read = wsh->RegRead("HKCU\\" + key.Path() + "\\server\\");
  EXPECT_EQ(read.substr(read.size() - std::string("\\画像\\mspaint.exe").size()),
            "\\画像\\mspaint.exe");
  EXPECT_NE(RaisedNumber([&] { wsh->RegRead("HKCU\\" + key.Path() + "\\missing\\"); }), 0);
  const std::string expanded = wsh->ExpandEnvironmentText("%SystemRoot%\\画像");
  EXPECT_EQ(expanded.find('%'), std::string::npos) << expanded;
  EXPECT_EQ(expanded.substr(expanded.size() - std::string("\\画像").size()), "\\画像");

  const auto fso = objects.CreateFileSystemObject();
  EXPECT_EQ(fso->GetFileName("C:\\写真\\a.gif"), "a.gif");
  EXPECT_EQ(fso->GetParentFolderName("C:\\写真\\a.gif"), "C:\\写真");
  EXPECT_EQ(fso->GetParentFolderName("C:\\a.gif"), "C:\\");
}

}  // namespace
}  // namespace kiravel::win32
