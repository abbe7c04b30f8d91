// The machine of a workbook scenario: loaded from its description, and the files a run writes
// described for the transcript and written out as real files.

#include <gtest/gtest.h>

#include <filesystem>

#include "sim/common/scripted_person.h"
#include "sim/render/encoders.h"
#include "sim/windows/workbook_machine.h"
#include "tests/support/picture_readers.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;
using nlohmann::json;

struct WorkbookMachineTest : ::testing::Test {
  EventLog log;
  ScriptedPerson person;
  SimWindows windows{log, person};
};

TEST_F(WorkbookMachineTest, LoadsDrivesFilesAndWhatTheShellAndRegistryKnow) {
  LoadWorkbookMachine(json::parse(R"({
    "drives": { "A": { "type": "removable", "freeBytes": 1536, "maxFilesPerFolder": 224 },
                "N": { "type": "remote" } },
    "folders": ["C:\\Temp", "C:\\Data"],
    "files": { "C:\\WINDOWS\\system32\\mspaint.exe": { "bytes": 344064 } },
    "environment": { "TMP": "C:\\Temp" },
    "registry": { "HKEY_CLASSES_ROOT\\Paint.Picture\\protocol\\StdFileEditing\\server": {
                    "": "C:\\WINDOWS\\system32\\mspaint.exe" } },
    "specialFolders": { "personal": "C:\\My Documents" },
    "associations": { ".png": "C:\\WINDOWS\\system32\\mspaint.exe" },
    "versions": { "C:\\WINDOWS\\system32\\mspaint.exe": "5.1.2600.0" },
    "missingObjects": ["InternetExplorer.Application"],
    "os": { "platform": 2, "major": 5, "minor": 0 },
    "getDiskFreeSpaceEx": false
  })"),
                      windows);
  EXPECT_EQ(windows.workFiles.GetDriveTypeA("A:\\"), win::drive_type::kRemovable);
  EXPECT_EQ(windows.drives.Find("A:")->freeBytes, 1536u);
  EXPECT_EQ(windows.workFiles.GetDriveTypeA("N:\\"), win::drive_type::kRemote);
  EXPECT_TRUE(windows.files.FolderExists("C:\\Data"));
  EXPECT_EQ(windows.workFiles.Environ("tmp"), "C:\\Temp");
  EXPECT_EQ(windows.com.CreateWshShell()->RegRead(
                "HKCR\\Paint.Picture\\protocol\\StdFileEditing\\server\\"),
            "C:\\WINDOWS\\system32\\mspaint.exe");
  EXPECT_EQ(windows.shell.SpecialFolder(win::csidl::kPersonal), "C:\\My Documents");
  win::Dword handle = 0;
  EXPECT_GT(windows.shell.GetFileVersionInfoSizeA("C:\\WINDOWS\\system32\\mspaint.exe", &handle),
            0u);
  EXPECT_THROW(windows.com.CreateInternetExplorer(), kiravel::HostError);
  win::OsVersionInfoA version;
  windows.system.GetVersionExA(version);
  EXPECT_EQ(version.dwMinorVersion, 0u);
  EXPECT_FALSE(windows.workFiles.HasProcedure("kernel32", "GetDiskFreeSpaceExA"));
  // What the description put there was not written by the run.
  EXPECT_TRUE(windows.files.Written().empty());
}

TEST_F(WorkbookMachineTest, DescribesAndExportsTheFilesARunWrote) {
  windows.files.AddFolder("C:\\Data");
  windows.files.AddFolder("C:\\Temp");
  render::Raster pixels(12, 7);
  windows.workFiles.Write("C:\\Data\\Book_Sheet1_B2-C5.png", render::EncodePng(pixels));
  windows.workFiles.Write("C:\\Temp\\qv1.tmp", {1, 2, 3});
  windows.workFiles.Kill("C:\\Temp\\qv1.tmp");
  const json files = DescribeWrittenFiles(windows);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0]["path"], "C:\\Data\\Book_Sheet1_B2-C5.png");
  EXPECT_EQ(files[0]["format"], "PNG");
  EXPECT_EQ(files[0]["width"], 12);
  EXPECT_EQ(files[0]["height"], 7);
  EXPECT_EQ(files[0]["bytes"], windows.files.File("C:\\Data\\Book_Sheet1_B2-C5.png")->bytes);
  EXPECT_EQ(files[1], (json{{"path", "C:\\Temp\\qv1.tmp"}, {"deleted", true}}));

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "kiravel-files-test";
  std::filesystem::remove_all(folder);
  int written = 0;
  EXPECT_EQ(ExportWrittenFiles(windows, folder.string(), written), "");
  EXPECT_EQ(written, 1);
  const auto bytes =
      kiravel::testing::ReadFileBytes((folder / "C" / "Data" / "Book_Sheet1_B2-C5.png").string());
  EXPECT_EQ(kiravel::testing::DecodePng(bytes).width, 12);
  std::filesystem::remove_all(folder);
}

TEST_F(WorkbookMachineTest, DescribesTheClipboardsPictureAndTheProgramsStarted) {
  auto scene = std::make_shared<render::Scene>();
  scene->width = 40;
  scene->height = 10;
  windows.clipboard.OpenClipboard(0);
  windows.clipboard.EmptyClipboard();
  windows.clipboard.SetClipboardData(win::clipboard_format::kEnhMetafile,
                                     windows.metafiles.Create({30, 7.5, "cells", scene}));
  windows.clipboard.CloseClipboard();
  EXPECT_EQ(
      DescribeClipboardPicture(windows),
      (json{
          {"picture",
           {{"format", "enhancedMetafile"}, {"width", 30}, {"height", 7.5}, {"shows", "cells"}}}}));
  windows.clipboard.OpenClipboard(0);
  windows.clipboard.EmptyClipboard();
  windows.clipboard.SetBitmapData(scene);
  windows.clipboard.CloseClipboard();
  EXPECT_EQ(DescribeClipboardPicture(windows),
            (json{{"picture", {{"format", "bitmap"}, {"width", 40}, {"height", 10}}}}));
  windows.files.AddFile("C:\\WINDOWS\\system32\\mspaint.exe", 0, 1);
  windows.shell.Shell("C:\\WINDOWS\\system32\\mspaint.exe \"C:\\a.png\"", 1);
  auto ie = windows.com.CreateInternetExplorer();
  ie->Navigate("file://C:\\a.gif");
  const json started = DescribeStartedPrograms(windows);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0]["commandLine"], "C:\\WINDOWS\\system32\\mspaint.exe \"C:\\a.png\"");
  EXPECT_EQ(started[1]["internetExplorer"], "file://C:\\a.gif");
}

}  // namespace
}  // namespace sim::windows
