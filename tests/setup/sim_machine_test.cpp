#include "sim/windows/machine.h"

#include <gtest/gtest.h>

#include "sim/common/scripted_person.h"

namespace sim::windows {
namespace {

using nlohmann::json;

class SimMachineTest : public ::testing::Test {
 protected:
  EventLog log;
  ScriptedPerson person;
  SimMachine machine{log, person};
};

TEST_F(SimMachineTest, BuildsTheDescribedStateAndWritesItBack) {
  const json description = json::parse(R"({
    "os": "Windows_NT",
    "administrator": false,
    "systemDirectory": "C:\\WINNT\\system32",
    "windows": [ { "class": "XLMAIN", "caption": "Microsoft Excel - Book1" } ],
    "files": {
      "C:\\Setup\\Quorvane.chm": { "date": "2004-03-01T10:00:00", "bytes": 20480 },
      "C:\\WINNT\\system32\\regsvr32.exe": null
    },
    "registry": {
      "HKEY_CLASSES_ROOT\\Quorvane.dsrAddin\\Clsid": {},
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\Excel\\Addins\\Quorvane.dsrAddin":
        { "LoadBehavior": 3, "FriendlyName": "Kiravel" }
    },
    "readOnly": [ "HKEY_CURRENT_USER\\Software\\Locked", "C:\\Setup" ],
    "mutexes": [ "Quorvane_RegisterServer" ]
  })");
  LoadMachine(description, machine);
  EXPECT_NE(machine.desktop.FindWindowA("XLMAIN", std::nullopt), 0u);
  EXPECT_TRUE(machine.processes.MutexExists("Quorvane_RegisterServer"));
  EXPECT_FALSE(machine.registry.CanWrite({"HKEY_LOCAL_MACHINE", "SOFTWARE"}));
  EXPECT_FALSE(machine.registry.CanWrite({"HKEY_CURRENT_USER", "Software", "Locked", "x"}));
  EXPECT_TRUE(machine.registry.CanWrite({"HKEY_CURRENT_USER", "Software", "Open"}));
  EXPECT_FALSE(machine.files.CanWrite("c:\\setup\\new.txt"));
  std::string buffer(260, '\0');
  EXPECT_EQ(machine.system.GetSystemDirectoryA(buffer), 17u);
  const json saved = SaveMachine(machine);
  EXPECT_EQ(saved["files"],
            (json{{"C:\\Setup\\Quorvane.chm", {{"date", "2004-03-01T10:00:00"}, {"bytes", 20480}}}}));
  EXPECT_EQ(saved["registry"], description["registry"]);
}

TEST_F(SimMachineTest, TheSystemFolderHoldsRegsvr32UnlessTheDescriptionRemovesIt) {
  LoadMachine(json::object(), machine);
  const json saved = SaveMachine(machine);
  EXPECT_TRUE(saved["files"].contains("C:\\WINDOWS\\system32\\regsvr32.exe"));
}

TEST_F(SimMachineTest, MalformedDescriptionsNameTheFaultyMember) {
  struct Case {
    const char* description;
    const char* path;
  };
  const Case cases[] = {
      {R"({"administrator": "yes"})", "machine.administrator"},
      {R"({"colour": 1})", "machine.colour"},
      {R"({"files": {"C:\\a": {"date": "yesterday"}}})", "machine.files.C:\\a.date"},
      {R"({"files": {"C:\\a": {"bytes": -1}}})", "machine.files.C:\\a.bytes"},
      {R"({"files": {"relative.txt": {}}})", "machine.files.relative.txt"},
      {R"({"registry": {"HKEY_NOWHERE\\A": {}}})", "machine.registry.HKEY_NOWHERE\\A"},
      {R"({"registry": {"HKEY_CURRENT_USER\\A": {"V": 4294967296}}})",
       "machine.registry.HKEY_CURRENT_USER\\A.V"},
      {R"({"registry": {"HKEY_CURRENT_USER\\A": {"V": true}}})",
       "machine.registry.HKEY_CURRENT_USER\\A.V"},
      {R"({"readOnly": ["somewhere"]})", "machine.readOnly[0]"},
      {R"({"windows": [{"caption": "x"}]})", "machine.windows[0].class"},
      {R"({"mutexes": [1]})", "machine.mutexes[0]"},
      {R"({"systemDirectory": "system32"})", "machine.systemDirectory"},
      {R"([])", "machine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EventLog caseLog;
    SimMachine fresh(caseLog, person);
    try {
      LoadMachine(json::parse(c.description), fresh);
      ADD_FAILURE() << "accepted";
    } catch (const MachineFormatError& e) {
      EXPECT_EQ(e.Path(), c.path);
    }
  }
}

}  // namespace
}  // namespace sim::windows
