#include "setup/common/setup_checks.h"

#include <gtest/gtest.h>

#include "setup/common/setup_paths.h"
#include "sim/windows/file_system_time.h"
#include "tests/setup/setup_fixture.h"

namespace kiravel::setup::testing {
namespace {

using SetupChecksTest = SetupFixture;

TEST_F(SetupChecksTest, OnlyTheExactNameWithBlanksTrimmedIsNT) {
  struct Case {
    std::optional<std::string> os;
    bool nt;
  };
  const Case cases[] = {
      {"Windows_NT", true},   {" Windows_NT ", true}, {"   Windows_NT", true},
      {"windows_nt", false},  {"Windows_NT2", false}, {"Windows NT", false},
      {"\tWindows_NT", false}, {"", false},           {"   ", false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os.value_or("(not set)"));
    Load(json::object());
    machine->processes.SetEnvironmentVariable("OS", c.os);
    EXPECT_EQ(IsNT(machine->processes), c.nt);
  }
}

TEST_F(SetupChecksTest, AdministratorsGroupIsFoundInTheTokenWithinItsBuffer) {
  Load({{"administrator", true}});
  EXPECT_TRUE(IsAdministrator(machine->processes));
  // Groups that no longer fit the 1024-byte buffer make the token unreadable: not an
  // administrator.
  machine->processes.AddTokenGroups(40);
  EXPECT_FALSE(IsAdministrator(machine->processes));
  Load({{"administrator", false}});
  EXPECT_FALSE(IsAdministrator(machine->processes));
  EXPECT_EQ(machine->processes.OpenHandleCount(), 0u);  // the token is closed again
}

TEST_F(SetupChecksTest, RegistryTestsOpenReadOnlyAndCloseAgain) {
  // A key the user may read but not write still counts as present.
  json description = {{"administrator", false}, {"registry", InstalledKeys()}};
  Load(description);
  EXPECT_TRUE(IsServerRegistered(machine->registry));
  EXPECT_TRUE(IsUserAddinKeyPresent(machine->registry));
  EXPECT_TRUE(IsMachineAddinKeyPresent(machine->registry));
  EXPECT_EQ(machine->registry.OpenHandleCount(), 0u);
  Load(json::object());
  EXPECT_FALSE(IsServerRegistered(machine->registry));
  EXPECT_FALSE(IsUserAddinKeyPresent(machine->registry));
  EXPECT_FALSE(IsMachineAddinKeyPresent(machine->registry));
}

TEST_F(SetupChecksTest, FileDatesCompareAsDosDateTimes) {
  Load({{"files",
         {{"C:\\a", {{"date", "2004-03-01T10:00:00"}}},
          {"C:\\b", {{"date", "2004-03-01T10:00:01"}}},
          {"C:\\c", {{"date", "2004-03-01T10:00:02"}}},
          {"C:\\old", {{"date", "1979-12-31T23:59:59"}}}}}});
  // 2004-03-01 10:00:00: date (24 << 9 | 3 << 5 | 1), time (10 << 11).
  EXPECT_EQ(FileDosDateTime(machine->files, "C:\\a"), (12385u << 16) | 20480u);
  EXPECT_FALSE(IsWrittenEarlier(machine->files, "C:\\a", "C:\\b"));
  EXPECT_TRUE(IsWrittenEarlier(machine->files, "C:\\a", "C:\\c"));
  EXPECT_FALSE(IsWrittenEarlier(machine->files, "C:\\c", "C:\\a"));
  EXPECT_FALSE(FileDosDateTime(machine->files, "C:\\old"));  // before DOS dates begin
  EXPECT_FALSE(FileDosDateTime(machine->files, "C:\\missing"));
}

TEST_F(SetupChecksTest, PathsComeFromTheModuleAndTheSystemDirectory) {
  Load({{"systemDirectory", "D:\\WINNT\\system32"}});
  machine->processes.SetImagePath("E:\\配布\\SetupAddin.exe");
  EXPECT_EQ(ProgramFolder(machine->processes), "E:\\配布\\");
  EXPECT_EQ(SystemDirectory(machine->system), "D:\\WINNT\\system32");
}

}  // namespace
}  // namespace kiravel::setup::testing
