#include "sim/windows/registry_sim.h"

#include <gtest/gtest.h>

namespace sim::windows {
namespace {

namespace win = kiravel::win;

class SimRegistryTest : public ::testing::Test {
 protected:
  win::Long Create(win::Hkey root, const std::string& path, win::RegSam access = win::KEY_WRITE) {
    win::Hkey key = 0;
    const win::Long status = registry.RegCreateKeyExA(root, path, 0, access, key, nullptr);
    if (key) registry.RegCloseKey(key);
    return status;
  }
  win::Long Open(win::Hkey root, const std::string& path, win::RegSam access = win::KEY_READ) {
    win::Hkey key = 0;
    const win::Long status = registry.RegOpenKeyExA(root, path, 0, access, key);
    if (key) registry.RegCloseKey(key);
    return status;
  }
  SimRegistry registry;
};

TEST_F(SimRegistryTest, RightsFollowTheUserAndTheReadOnlyEntries) {
  struct Case {
    bool administrator;
    win::Hkey root;
    const char* path;
    win::Long expected;
  };
  const Case cases[] = {
      {false, win::HKEY_CURRENT_USER, "Software\\A", win::ERROR_SUCCESS},
      {false, win::HKEY_LOCAL_MACHINE, "SOFTWARE\\A", win::ERROR_ACCESS_DENIED},
      {false, win::HKEY_CLASSES_ROOT, "A.B", win::ERROR_ACCESS_DENIED},
      {true, win::HKEY_LOCAL_MACHINE, "SOFTWARE\\A", win::ERROR_SUCCESS},
      {true, win::HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked", win::ERROR_ACCESS_DENIED},
      {true, win::HKEY_LOCAL_MACHINE, "software\\locked\\Below", win::ERROR_ACCESS_DENIED},
      {true, win::HKEY_LOCAL_MACHINE, "SOFTWARE\\LockedNot", win::ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    registry = SimRegistry();
    registry.AddReadOnly({"HKEY_LOCAL_MACHINE", "SOFTWARE", "Locked"});
    registry.SetAdministrator(c.administrator);
    EXPECT_EQ(Create(c.root, c.path), c.expected);
    EXPECT_EQ(Open(c.root, c.path) == win::ERROR_SUCCESS, c.expected == win::ERROR_SUCCESS);
  }
}

TEST_F(SimRegistryTest, ReadOnlyKeysCanBeReadButNotChanged) {
  registry.Tree().SetValue({"HKEY_LOCAL_MACHINE", "SOFTWARE", "X"}, "V", win::REG_DWORD,
                           win::RegDwordData(7));
  EXPECT_EQ(Open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\X"), win::ERROR_SUCCESS);
  EXPECT_EQ(Open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", win::KEY_ALL_ACCESS),
            win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(Create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", win::KEY_READ), win::ERROR_SUCCESS);
  EXPECT_EQ(registry.RegDeleteKeyA(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\X"),
            win::ERROR_ACCESS_DENIED);
  // A handle opened for reading cannot write either.
  win::Hkey key = 0;
  ASSERT_EQ(registry.RegOpenKeyExA(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, win::KEY_READ, key),
            win::ERROR_SUCCESS);
  EXPECT_EQ(registry.RegSetValueExA(key, "V", win::REG_DWORD, win::RegDwordData(8)),
            win::ERROR_ACCESS_DENIED);
  win::RegData data;
  EXPECT_EQ(registry.RegQueryValueExA(key, "v", nullptr, &data), win::ERROR_SUCCESS);
  EXPECT_EQ(data, win::RegDwordData(7));
  registry.RegCloseKey(key);
}

TEST_F(SimRegistryTest, KeysFollowWindowsNaming) {
  registry.SetAdministrator(true);
  // Creating refuses a leading backslash; opening and deleting skip one.
  EXPECT_EQ(Create(win::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\A"), win::ERROR_BAD_PATHNAME);
  ASSERT_EQ(Create(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B"), win::ERROR_SUCCESS);
  EXPECT_EQ(Open(win::HKEY_LOCAL_MACHINE, "\\software\\a\\b"), win::ERROR_SUCCESS);
  EXPECT_EQ(Open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\\\A"), win::ERROR_BAD_PATHNAME);
  EXPECT_EQ(Open(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\C"), win::ERROR_FILE_NOT_FOUND);
  // A key with sub-keys cannot be deleted; its leaf can.
  EXPECT_EQ(registry.RegDeleteKeyA(win::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\A"),
            win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.RegDeleteKeyA(win::HKEY_LOCAL_MACHINE, "\\SOFTWARE\\A\\B"),
            win::ERROR_SUCCESS);
  EXPECT_EQ(registry.RegDeleteKeyA(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B"),
            win::ERROR_FILE_NOT_FOUND);
}

TEST_F(SimRegistryTest, AHandleToADeletedKeyFails) {
  win::Hkey key = 0;
  ASSERT_EQ(registry.RegCreateKeyExA(win::HKEY_CURRENT_USER, "Software\\Gone", 0,
                                     win::KEY_ALL_ACCESS, key, nullptr),
            win::ERROR_SUCCESS);
  ASSERT_EQ(registry.RegDeleteKeyA(win::HKEY_CURRENT_USER, "Software\\Gone"), win::ERROR_SUCCESS);
  EXPECT_EQ(registry.RegSetValueExA(key, "", win::REG_SZ, win::RegSzData("x")),
            win::ERROR_KEY_DELETED);
  EXPECT_EQ(registry.RegCloseKey(key), win::ERROR_SUCCESS);
  EXPECT_EQ(registry.RegCloseKey(key), win::ERROR_INVALID_HANDLE);
}

TEST_F(SimRegistryTest, TranscriptListsKeysWithValuesAndLeaves) {
  registry.Tree().SetValue({"HKEY_CURRENT_USER", "Software", "A"}, "Name", win::REG_SZ,
                           win::RegSzData("テキスト"));
  registry.Tree().SetValue({"HKEY_CURRENT_USER", "Software", "A"}, "", win::REG_DWORD,
                           win::RegDwordData(0xFFFFFFFFu));
  registry.Tree().Create({"HKEY_CLASSES_ROOT", "Empty"});
  registry.Tree().SetValue({"HKEY_CLASSES_ROOT", "Bin"}, "B", win::REG_BINARY, {0x01, 0xab});
  EXPECT_EQ(registry.Tree().ToJson(),
            (nlohmann::json{{"HKEY_CURRENT_USER\\Software\\A", {{"Name", "テキスト"}, {"", 4294967295u}}},
                            {"HKEY_CLASSES_ROOT\\Empty", nlohmann::json::object()},
                            {"HKEY_CLASSES_ROOT\\Bin", {{"B", {{"type", 3}, {"hex", "01ab"}}}}}}));
}

}  // namespace
}  // namespace sim::windows
