// Drives, free space, temporary files and the VBA file statements of the simulated machine.

#include <gtest/gtest.h>

#include "addin/core/host_error.h"
#include "sim/common/scripted_person.h"
#include "sim/windows/sim_windows.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;

int32_t ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const kiravel::HostError& e) {
    return e.Number();
  }
  return 0;
}

SimDrive Drive(win::Uint type, std::uint64_t freeBytes, bool diskPresent = true,
               bool formatted = true, std::optional<std::size_t> maxFiles = std::nullopt) {
  SimDrive drive;
  drive.type = type;
  drive.freeBytes = freeBytes;
  drive.totalBytes = std::max<std::uint64_t>(freeBytes, 1440 * 1024);
  drive.diskPresent = diskPresent;
  drive.formatted = formatted;
  drive.maxFilesPerFolder = maxFiles;
  return drive;
}

struct WorkFilesTest : ::testing::Test {
  EventLog log;
  ScriptedPerson person;
  SimWindows windows{log, person};
  SimWorkFiles& files = windows.workFiles;

  void SetUp() override {
    windows.files.AddFolder("C:\\Temp");
    windows.files.AddFolder("A:\\");
    windows.files.WriteFile("C:\\Temp\\work.tmp", 0, std::vector<std::uint8_t>(1024, 7));
  }
};

TEST_F(WorkFilesTest, MakesTemporaryFilesInAFolderThatExists) {
  std::string name(260, '\0');
  const win::Uint unique = files.GetTempFileNameA("C:\\Temp", "qv", 0, name);
  ASSERT_NE(unique, 0u);
  const std::string path = name.substr(0, name.find('\0'));
  EXPECT_TRUE(path.starts_with("C:\\Temp\\qv")) << path;
  EXPECT_TRUE(path.ends_with(".TMP")) << path;
  ASSERT_NE(windows.files.File(path), nullptr);  // created empty
  EXPECT_EQ(windows.files.File(path)->bytes, 0u);
  std::string other(260, '\0');
  files.GetTempFileNameA("C:\\Temp\\", "qv", 0, other);
  EXPECT_NE(other, name);
  EXPECT_EQ(files.GetTempFileNameA("C:\\Missing", "qv", 0, other), 0u);
}

TEST_F(WorkFilesTest, TellsDriveKindsAndTheStateOfRemovableDisks) {
  windows.drives.Set('A', Drive(win::drive_type::kRemovable, 1440 * 1024, false));
  windows.drives.Set('F', Drive(win::drive_type::kRemovable, 0, true, false));
  windows.drives.Set('N', Drive(win::drive_type::kRemote, 0));
  EXPECT_EQ(files.GetDriveTypeA("C:\\"), win::drive_type::kFixed);
  EXPECT_EQ(files.GetDriveTypeA("N:\\"), win::drive_type::kRemote);
  EXPECT_EQ(files.GetDriveTypeA("Z:\\"), win::drive_type::kNoRootDir);
  EXPECT_EQ(files.GetFileAttributesA("A:\\"), win::file_attribute::kInvalid);
  EXPECT_EQ(files.GetLastError(), win::drive_error::kNotReady);
  EXPECT_EQ(files.GetFileAttributesA("F:\\"), win::file_attribute::kInvalid);
  EXPECT_EQ(files.GetLastError(), win::drive_error::kGeneralFailure);
  EXPECT_EQ(files.GetFileAttributesA("C:\\"), win::file_attribute::kDirectory);
}

TEST_F(WorkFilesTest, ReportsFreeSpaceBothWays) {
  SimDrive d = Drive(win::drive_type::kFixed, 5ull << 30);
  d.totalBytes = 8ull << 30;
  windows.drives.Set('D', d);
  std::uint64_t free = 0, total = 0, totalFree = 0;
  ASSERT_TRUE(files.HasProcedure("kernel32", "GetDiskFreeSpaceExA"));
  ASSERT_TRUE(files.GetDiskFreeSpaceExA("D:\\", &free, &total, &totalFree));
  EXPECT_EQ(free, 5ull << 30);
  EXPECT_EQ(total, 8ull << 30);
  win::Dword sectors = 0, bytes = 0, clusters = 0, all = 0;
  ASSERT_TRUE(files.GetDiskFreeSpaceA("D:\\", &sectors, &bytes, &clusters, &all));
  // The old call stops at 2 GB.
  EXPECT_LE(std::uint64_t{sectors} * bytes * clusters, 0x7FFFFFFFull);
  files.SetHasDiskFreeSpaceEx(false);
  EXPECT_FALSE(files.HasProcedure("kernel32", "GetDiskFreeSpaceExA"));
}

TEST_F(WorkFilesTest, CopiesFilesUntilTheDiskIsFullOrTheFolderHoldsNoMore) {
  windows.drives.Set('A', Drive(win::drive_type::kRemovable, 1536, true, true, 2));
  EXPECT_EQ(files.FileLen("C:\\Temp\\work.tmp"), 1024);
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\work.tmp", "A:\\a.gif"); }), 0);
  ASSERT_NE(windows.files.File("A:\\a.gif"), nullptr);
  EXPECT_EQ(*windows.files.File("A:\\a.gif")->data, std::vector<std::uint8_t>(1024, 7));
  EXPECT_EQ(windows.drives.Find("A:")->freeBytes, 512u);
  // 1024 bytes more do not fit in 512.
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\work.tmp", "A:\\b.gif"); }), 61);
  EXPECT_EQ(windows.files.File("A:\\b.gif"), nullptr);
  // Overwriting takes the old file's space back.
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\work.tmp", "A:\\a.gif"); }), 0);
  windows.drives.Find("A:")->freeBytes = 1 << 20;
  windows.files.WriteFile("A:\\c.gif", 0, {1});
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\work.tmp", "A:\\d.gif"); }), 67);
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\none.tmp", "C:\\x.gif"); }), 53);
  EXPECT_EQ(ErrorOf([&] { files.FileCopy("C:\\Temp\\work.tmp", "C:\\No\\x.gif"); }), 76);
}

TEST_F(WorkFilesTest, KillsFilesAndListsAFoldersNames) {
  windows.files.WriteFile("C:\\Temp\\a.gif.lnk", 0, {1});
  windows.files.WriteFile("C:\\Temp\\Sub\\b.lnk", 0, {1});
  EXPECT_EQ(files.Dir("C:\\Temp\\*.*"), (std::vector<std::string>{"a.gif.lnk", "work.tmp"}));
  EXPECT_EQ(files.Dir("C:\\Temp\\*.LNK"), (std::vector<std::string>{"a.gif.lnk"}));
  const std::uint64_t before = windows.drives.Find("C:")->freeBytes;
  files.Kill("C:\\Temp\\work.tmp");
  EXPECT_EQ(windows.files.File("C:\\Temp\\work.tmp"), nullptr);
  EXPECT_EQ(windows.drives.Find("C:")->freeBytes, before + 1024);
  EXPECT_EQ(ErrorOf([&] { files.Kill("C:\\Temp\\work.tmp"); }), 53);
}

TEST_F(WorkFilesTest, ReadsTheEnvironmentWithoutRegardToCase) {
  files.SetEnvironment("TMP", "C:\\Temp");
  EXPECT_EQ(files.Environ("tmp"), "C:\\Temp");
  EXPECT_EQ(files.Environ("TEMP"), "");
}

}  // namespace
}  // namespace sim::windows
