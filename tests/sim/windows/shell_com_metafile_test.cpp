// The shell, the COM objects, clipboard metafiles and the file dialog of the simulated machine.

#include <gtest/gtest.h>

#include "addin/core/host_error.h"
#include "addin/shared/win/message_box.h"
#include "sim/common/scripted_person.h"
#include "sim/render/picture_info.h"
#include "sim/windows/sim_windows.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;

struct MachineTest : ::testing::Test {
  EventLog log;
  ScriptedPerson person;
  SimWindows windows{log, person};

  void SetUp() override {
    windows.files.AddFolder("C:\\Temp");
    windows.files.AddFolder("C:\\Pictures");
    windows.files.AddFolder(windows.shell.SpecialFolder(win::csidl::kRecent));
  }
  std::shared_ptr<const render::Scene> Picture() {
    auto scene = std::make_shared<render::Scene>();
    scene->width = 30;
    scene->height = 20;
    scene->Add(render::FillBox{render::Box{0, 0, 10, 10},
                               render::Pattern{1, render::kBlack, render::kWhite}});
    return scene;
  }
};

TEST_F(MachineTest, WritesTheClipboardsMetafileToAnEmfFile) {
  SimClipboard& clipboard = windows.clipboard;
  ASSERT_TRUE(clipboard.OpenClipboard(0));
  clipboard.EmptyClipboard();
  const auto metafile = windows.metafiles.Create({22.5, 15, "a picture", Picture()});
  clipboard.SetClipboardData(win::clipboard_format::kEnhMetafile, metafile);
  clipboard.CloseClipboard();
  EXPECT_TRUE(clipboard.IsClipboardFormatAvailable(win::clipboard_format::kEnhMetafile));
  EXPECT_FALSE(clipboard.IsClipboardFormatAvailable(win::clipboard_format::kBitmap));
  EXPECT_EQ(clipboard.GetClipboardData(win::clipboard_format::kEnhMetafile), 0u);  // not open

  ASSERT_TRUE(clipboard.OpenClipboard(0));
  const std::uintptr_t handle = clipboard.GetClipboardData(win::clipboard_format::kEnhMetafile);
  ASSERT_NE(handle, 0u);
  const win::Henhmetafile copy = windows.metafiles.CopyEnhMetaFileA(handle, "C:\\Temp\\qv1.tmp");
  clipboard.CloseClipboard();
  ASSERT_NE(copy, 0u);
  const SimFile* file = windows.files.File("C:\\Temp\\qv1.tmp");
  ASSERT_NE(file, nullptr);
  const auto info = render::InspectPicture(*file->data);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->format, render::PictureFormat::kEmf);
  EXPECT_EQ(info->width, 30);
  EXPECT_EQ(windows.metafiles.Alive(), 2u) << "the clipboard's and the copy";
  EXPECT_TRUE(windows.metafiles.DeleteEnhMetaFile(copy));
  EXPECT_FALSE(windows.metafiles.DeleteEnhMetaFile(copy));
  EXPECT_EQ(windows.metafiles.CopyEnhMetaFileA(handle, "C:\\Missing\\a.emf"), 0u);
  const auto undrawn = windows.metafiles.Create({10, 10, "known by its size only", nullptr});
  EXPECT_EQ(windows.metafiles.CopyEnhMetaFileA(undrawn, "C:\\Temp\\qv2.tmp"), 0u);
}

TEST_F(MachineTest, FindsSpecialFoldersThroughIdentifierLists) {
  win::Pidl pidl = 0;
  ASSERT_EQ(windows.shell.SHGetSpecialFolderLocation(0, win::csidl::kPersonal, pidl), 0);
  std::string path(260, '\0');
  ASSERT_TRUE(windows.shell.SHGetPathFromIDListA(pidl, path));
  EXPECT_EQ(path.substr(0, path.find('\0')), "C:\\Documents and Settings\\kiravel\\My Documents");
  EXPECT_EQ(path.size(), 260u);
  windows.shell.CoTaskMemFree(pidl);
  EXPECT_EQ(windows.shell.OpenPidls(), 0u);
  EXPECT_NE(windows.shell.SHGetSpecialFolderLocation(0, 99, pidl), 0);
}

TEST_F(MachineTest, FindsAndStartsTheProgramsOfAssociatedFiles) {
  windows.files.WriteFile("C:\\Pictures\\a.png", 0, {1});
  windows.files.WriteFile("C:\\Pictures\\a.emf", 0, {1});
  windows.shell.SetAssociation(".PNG", "C:\\WINDOWS\\system32\\mspaint.exe");
  std::string program(260, '\0');
  EXPECT_GT(windows.shell.FindExecutableA("a.png", "C:\\Pictures", program), 32);
  EXPECT_EQ(program.substr(0, program.find('\0')), "C:\\WINDOWS\\system32\\mspaint.exe");
  EXPECT_EQ(windows.shell.FindExecutableA("a.emf", "C:\\Pictures", program),
            win::shell_error::kNoAssociation);
  EXPECT_EQ(windows.shell.FindExecutableA("b.png", "C:\\Pictures", program),
            win::shell_error::kFileNotFound);
  EXPECT_GT(windows.shell.ShellExecuteA(0, "open", "C:\\Pictures\\a.png", "", "", 1), 32);
  EXPECT_EQ(windows.shell.ShellExecuteA(0, "open", "C:\\Pictures\\a.emf", "", "", 1),
            win::shell_error::kNoAssociation);
  ASSERT_EQ(windows.shell.Started().size(), 1u);
  EXPECT_EQ(windows.shell.Started()[0].openedFile, "C:\\Pictures\\a.png");
}

TEST_F(MachineTest, StartsProgramsByCommandLineAndReadsTheirVersions) {
  const std::string paint = "C:\\WINDOWS\\system32\\mspaint.exe";
  windows.files.AddFile(paint, 0, 344064);
  windows.shell.SetVersion(paint, ProgramVersion{5, 1, 2600, 2180});
  EXPECT_NO_THROW(
      windows.shell.Shell(paint + " \"C:\\Pictures\\a.png\"", win::show_command::kNormalFocus));
  EXPECT_THROW(windows.shell.Shell("C:\\none.exe x", 1), kiravel::HostError);
  win::Dword handle = 7;
  const win::Dword size = windows.shell.GetFileVersionInfoSizeA(paint, &handle);
  ASSERT_GT(size, 0u);
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(windows.shell.GetFileVersionInfoA(paint, handle, size, data));
  win::FixedFileInfo info;
  ASSERT_TRUE(windows.shell.VerQueryValueA(data, "\\", info));
  EXPECT_EQ(info.dwFileVersionMS >> 16, 5u);
  EXPECT_EQ(info.dwFileVersionMS & 0xFFFF, 1u);
  EXPECT_EQ(windows.shell.GetFileVersionInfoSizeA("C:\\WINDOWS\\notepad.exe", &handle), 0u);
}

TEST_F(MachineTest, WshShellReadsTheRegistryAndExpandsVariables) {
  windows.registry.Tree().SetValue(
      {"HKEY_CLASSES_ROOT", "Paint.Picture", "protocol", "StdFileEditing", "server"}, "",
      win::value_type::kExpandSz, win::RegSzData("%SystemRoot%\\system32\\mspaint.exe"));
  windows.workFiles.SetEnvironment("SystemRoot", "C:\\WINDOWS");
  auto shell = windows.com.CreateWshShell();
  const std::string read =
      shell->RegRead("HKCR\\Paint.Picture\\protocol\\StdFileEditing\\server\\");
  EXPECT_EQ(read, "%SystemRoot%\\system32\\mspaint.exe");
  EXPECT_EQ(shell->ExpandEnvironmentText(read), "C:\\WINDOWS\\system32\\mspaint.exe");
  EXPECT_EQ(shell->ExpandEnvironmentText("%NOPE%\\x"), "%NOPE%\\x");
  EXPECT_THROW(shell->RegRead("HKCU\\Control Panel\\Appearance\\NewCurrent"), kiravel::HostError);
}

TEST_F(MachineTest, SplitsPathsAndMakesBrowsersUnlessTheyAreMissing) {
  auto fso = windows.com.CreateFileSystemObject();
  EXPECT_EQ(fso->GetFileName("C:\\Pictures\\a.gif"), "a.gif");
  EXPECT_EQ(fso->GetParentFolderName("C:\\Pictures\\a.gif"), "C:\\Pictures");
  EXPECT_EQ(fso->GetParentFolderName("C:\\a.gif"), "C:\\");
  auto ie = windows.com.CreateInternetExplorer();
  ie->SetVisible(true);
  ie->Navigate("file://C:\\Pictures\\a.gif");
  ASSERT_EQ(windows.com.Browsers().size(), 1u);
  EXPECT_TRUE(windows.com.Browsers()[0]->visible);
  EXPECT_EQ(windows.com.Browsers()[0]->navigations[0], "file://C:\\Pictures\\a.gif");
  windows.com.SetMissing("InternetExplorer.Application", true);
  try {
    windows.com.CreateInternetExplorer();
    FAIL();
  } catch (const kiravel::HostError& e) {
    EXPECT_EQ(e.Number(), 429);
  }
}

std::intptr_t RelabelButtons(void* context, win::Hwnd window, win::Dword message, std::uintptr_t,
                             std::intptr_t) {
  auto& desktop = *static_cast<SimDesktop*>(context);
  if (message == win::window_message::kInitDialog) {
    const win::Hwnd parent = desktop.GetParent(window);
    desktop.SetDlgItemTextA(parent, 1, "OK");
    desktop.SetDlgItemTextA(parent, 2, "Cancel");
  }
  return 0;
}

win::OpenFileNameA SaveDialog(SimDesktop& desktop) {
  win::OpenFileNameA ofn;
  ofn.lpstrFilter = std::string("GIF ファイル(*.gif)\0*.gif\0\0", 27);
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = "a.gif" + std::string(260, '\0');
  ofn.nMaxFile = 260;
  ofn.lpstrFileTitle = std::string(260, '\0');
  ofn.nMaxFileTitle = 260;
  ofn.lpstrInitialDir = "C:\\Pictures";
  ofn.lpstrTitle = "Kiravel  画像変換 - 保存するファイル名を指定";
  ofn.Flags = 0xA0C2C;
  ofn.lpstrDefExt = ".gif";
  ofn.lpfnHook = RelabelButtons;
  ofn.hookContext = &desktop;
  return ofn;
}

TEST_F(MachineTest, TheFileDialogShowsItsHooksButtonsAndTakesATypedName) {
  person.File("b");
  win::OpenFileNameA ofn = SaveDialog(windows.desktop);
  ASSERT_TRUE(windows.fileDialogs.GetOpenFileNameA(ofn));
  EXPECT_EQ(ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0')), "C:\\Pictures\\b.gif");
  const auto shown = log.Of<FileDialogSeen>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Kiravel  画像変換 - 保存するファイル名を指定");
  EXPECT_EQ(shown[0].folder, "C:\\Pictures");
  EXPECT_EQ(shown[0].fileName, "a.gif");
  EXPECT_EQ(shown[0].fileType, "GIF ファイル(*.gif)");
  EXPECT_EQ(shown[0].okText, "OK");
  EXPECT_EQ(shown[0].cancelText, "Cancel");
  EXPECT_EQ(shown[0].answer, "b");
  // Windows keeps shortcuts to the file and its folder among the recent documents.
  const std::string recent = windows.shell.SpecialFolder(win::csidl::kRecent);
  EXPECT_NE(windows.files.File(recent + "\\b.gif.lnk"), nullptr);
  EXPECT_NE(windows.files.File(recent + "\\Pictures.lnk"), nullptr);
  EXPECT_EQ(windows.desktop.FindWindowA(std::string(kFileDialogClass), std::nullopt), 0u);
}

TEST_F(MachineTest, TheFileDialogRefusesAMissingFolderAndCanBeCancelled) {
  person.File("C:\\Nowhere\\x.gif").Answer("OK").File(std::nullopt);
  win::OpenFileNameA ofn = SaveDialog(windows.desktop);
  EXPECT_FALSE(windows.fileDialogs.GetOpenFileNameA(ofn));
  const auto boxes = log.Of<MessageBoxSeen>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("パスが存在しません。"), std::string::npos);
  EXPECT_EQ(boxes[0].icon, "exclamation");
  EXPECT_EQ(log.Of<FileDialogSeen>().size(), 2u);
  EXPECT_TRUE(person.Finished());
}

TEST_F(MachineTest, LocksDrawingOfOneWindowAtATime) {
  SimDesktop& desktop = windows.desktop;
  EXPECT_TRUE(desktop.LockWindowUpdate(desktop.GetDesktopWindow()));
  EXPECT_EQ(desktop.LockedWindow(), SimDesktop::kDesktopWindow);
  EXPECT_FALSE(desktop.LockWindowUpdate(desktop.GetDesktopWindow()));
  EXPECT_TRUE(desktop.LockWindowUpdate(0));
  EXPECT_EQ(desktop.LockedWindow(), 0u);
  win::OsVersionInfoA version;
  ASSERT_TRUE(windows.system.GetVersionExA(version));
  EXPECT_EQ(version.dwPlatformId, win::platform_id::kWin32Nt);
  EXPECT_EQ(version.dwMinorVersion, 1u);
  version.dwOSVersionInfoSize = 156;
  EXPECT_FALSE(windows.system.GetVersionExA(version));
}

}  // namespace
}  // namespace sim::windows
