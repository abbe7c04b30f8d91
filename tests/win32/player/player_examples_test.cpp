// The player built for Windows over the examples under examples/, each held to its reviewed
// transcript (the Linux player's):
// - ThroughCom: every workbook example played through the real Quorvane.dll (kiravel.exe play
//   EXAMPLE --com): the DLL registered by regsvr32, created by its ProgID, connected to the
//   simulated Excel through the dispatch bridge, its message boxes and dialogs real windows
//   read and used by name with real input. The differences that stay (docs/windows.md): paths
//   in the system folder are the prefix's (C:\windows\system32), not the simulation's
//   (C:\WINDOWS\system32); a box over a dialog is where the real box went (its size is the
//   system's); a picture Excel made of cells is on the simulated clipboard, which the DLL's
//   real one does not have, so the dialog that shows it shows none.
// - ThroughDispatch: every workbook example, dialogs included, with the add-in in the player
//   but its host reached through IDispatch (kiravel.exe play EXAMPLE --dispatch): the
//   simulated Excel served by the dispatch bridge and taken back by the add-in's host adapters,
//   every member the examples use crossing a real IDispatch call. No difference stays.
// - InTheSimulation: every example, setup scenarios included, played by kiravel.exe without
//   either: the simulation itself built for Windows.

#include <gtest/gtest.h>
#include <windows.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win32/support/source_tree.h"
#include "tests/win32/support/win32_test_support.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::testing {
namespace {

using nlohmann::json;

constexpr char kSimulatedSystemFolder[] = "C:\\WINDOWS\\system32";

struct Example {
  std::string name;  // "examples_cellsoperation_remove_last_area"
  std::string path;
  std::string expected;
  bool setup = false;
  bool dialog = false;  // the reviewed transcript shows a dialog
  bool pictures = false;  // the run writes picture files, which only the Linux build draws
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.path; }

void Collect(const std::string& folder, const std::string& name, std::vector<Example>& into) {
  WIN32_FIND_DATAW entry{};
  HANDLE search = ::FindFirstFileW(Wide(folder + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string file = Utf8(entry.cFileName);
    if (file == "." || file == ".." || file == "expected") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      Collect(folder + "\\" + file, name + "_" + file, into);
    } else if (file.size() > 5 && file.substr(file.size() - 5) == ".json") {
      Example example{name + "_" + file.substr(0, file.size() - 5), folder + "\\" + file,
                      folder + "\\expected\\" + file};
      std::replace(example.name.begin(), example.name.end(), '-', '_');
      example.setup = ReadJson(example.path).contains("run");
      const json expected = ReadJson(example.expected);
      for (const auto& event : expected["events"]) {
        example.dialog = example.dialog || event.contains("dialog");
      }
      example.pictures = !example.setup && expected.contains("files");
      into.push_back(std::move(example));
    }
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
}

std::vector<Example> AllExamples() {
  static const std::vector<Example> examples = [] {
    std::vector<Example> found;
    Collect(SourceFolder() + "\\examples", "examples", found);
    std::sort(found.begin(), found.end(),
              [](const Example& a, const Example& b) { return a.name < b.name; });
    return found;
  }();
  return examples;
}

std::vector<Example> WorkbookExamples() {
  std::vector<Example> chosen;
  for (const auto& example : AllExamples()) {
    if (!example.setup) chosen.push_back(example);
  }
  return chosen;
}

// The workbook examples a --com run can play: not those that make the clipboard fail, as the
// real clipboard cannot be made to.
std::vector<Example> ExamplesThroughCom() {
  std::vector<Example> chosen;
  for (const auto& example : WorkbookExamples()) {
    if (!ReadJson(example.path).value("clipboard", json::object()).value("heldByAnotherWindow", false)) {
      chosen.push_back(example);
    }
  }
  return chosen;
}

size_t ExamplesWithDialogs(const std::vector<Example>& examples) {
  return static_cast<size_t>(std::count_if(examples.begin(), examples.end(),
                                           [](const Example& example) { return example.dialog; }));
}

// The reviewed transcript as a --com run must give it: a message box over a dialog is where the
// real box (of the system's size) went, and an image shows no picture Excel made of cells.
json AsThroughCom(json expected, const json& transcript) {
  if (!expected.contains("events") || !transcript.contains("events")) return expected;
  auto& events = expected["events"];
  const auto& seen = transcript["events"];
  for (size_t at = 0; at < events.size() && at < seen.size(); ++at) {
    json& event = events[at];
    if (event.contains("messageBox") && event["messageBox"].contains("position") &&
        seen[at].contains("messageBox") && seen[at]["messageBox"].contains("position")) {
      event["messageBox"]["position"] = seen[at]["messageBox"]["position"];
    }
    if (event.contains("dialog")) {
      for (auto& [name, control] : event["dialog"]["controls"].items()) {
        const std::string picture = control.value("picture", "");
        if (picture.find(" as shown on the screen") != std::string::npos ||
            picture.find(" as printed") != std::string::npos) {
          control.erase("picture");
        }
      }
    }
  }
  return expected;
}

std::string SystemFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetSystemDirectoryW(path, MAX_PATH);
  return Utf8(path);
}

// Every text of the transcript with the simulation's system folder spelt as this machine's.
json WithSystemFolder(const json& value, const std::string& folder) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    const std::string from = kSimulatedSystemFolder;
    for (auto at = text.find(from); at != std::string::npos;
         at = text.find(from, at + folder.size())) {
      text.replace(at, from.size(), folder);
    }
    return text;
  }
  if (value.is_array() || value.is_object()) {
    json copy = value;
    for (auto& item : copy) item = WithSystemFolder(item, folder);
    return copy;
  }
  return value;
}

// The transcript kiravel.exe writes for the example, with the option given ("--com",
// "--dispatch") or none.
json Play(const Example& example, const std::string& option, long& exitCode) {
  const ScratchFolder folder;
  const std::string out = folder.Path() + "\\transcript.json";
  std::vector<std::string> arguments = {"play", example.path, "--out", out};
  if (!option.empty()) arguments.push_back(option);
  exitCode = RunProgram(BuiltFolder() + "\\kiravel.exe", arguments);
  return ::GetFileAttributesW(Wide(out).c_str()) == INVALID_FILE_ATTRIBUTES ? json()
                                                                            : ReadJson(out);
}

void Regsvr32(const std::string& arguments) {
  const std::string program = SystemFolder() + "\\regsvr32.exe";
  std::wstring commandLine = L"\"" + Wide(program) + L"\" " + Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               0, nullptr, nullptr, &startup, &process));
  ::WaitForSingleObject(process.hProcess, 60000);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

// Wine loads its own HTML Help for a file named hhctrl.ocx unless told otherwise: the player's
// stand-in is to be taken as it is (on Windows it is, without being told).
constexpr wchar_t kPlayerOverrides[] = L"Software\\Wine\\AppDefaults\\kiravel.exe\\DllOverrides";

class ThroughCom : public ::testing::TestWithParam<Example> {
 protected:
  static void SetUpTestSuite() {
    Regsvr32("/s \"" + BuiltFolder() + "\\Quorvane.dll\"");
    if (UnderWine()) {
      HKEY key = nullptr;
      ::RegCreateKeyExW(HKEY_CURRENT_USER, kPlayerOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr);
      const wchar_t native[] = L"native";
      ::RegSetValueExW(key, L"hhctrl.ocx", 0, REG_SZ, reinterpret_cast<const BYTE*>(native),
                       sizeof native);
      ::RegCloseKey(key);
    }
  }
  static void TearDownTestSuite() {
    Regsvr32("/s /u \"" + BuiltFolder() + "\\Quorvane.dll\"");
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Office\\Excel\\Addins\\Quorvane.dsrAddin");
    if (UnderWine()) ::RegDeleteKeyW(HKEY_CURRENT_USER, kPlayerOverrides);
  }
};

TEST_P(ThroughCom, TheRealDllGivesTheLinuxPlayersTranscript) {
  const Example& example = GetParam();
  // Its machine (drives, files, programs) is the simulation's, and the simulation built for
  // Windows draws no pictures.
  if (example.pictures) GTEST_SKIP() << "the simulation built for Windows draws no pictures";
  long exitCode = 0;
  const json transcript = Play(example, "--com", exitCode);
  EXPECT_EQ(exitCode, 0) << transcript.value("error", json()).dump();
  EXPECT_EQ(transcript,
            AsThroughCom(WithSystemFolder(ReadJson(example.expected), SystemFolder()), transcript))
      << transcript.dump(2);
}

INSTANTIATE_TEST_SUITE_P(Examples, ThroughCom, ::testing::ValuesIn(ExamplesThroughCom()),
                         [](const ::testing::TestParamInfo<Example>& example) {
                           return example.param.name;
                         });

class ThroughDispatch : public ::testing::TestWithParam<Example> {};

TEST_P(ThroughDispatch, TheAdaptersOverTheBridgeGiveTheLinuxPlayersTranscript) {
  const Example& example = GetParam();
  if (example.pictures) GTEST_SKIP() << "the simulation built for Windows draws no pictures";
  long exitCode = 0;
  const json transcript = Play(example, "--dispatch", exitCode);
  EXPECT_EQ(exitCode, 0) << transcript.value("error", json()).dump();
  EXPECT_EQ(transcript, ReadJson(example.expected)) << transcript.dump(2);
}

INSTANTIATE_TEST_SUITE_P(Examples, ThroughDispatch, ::testing::ValuesIn(WorkbookExamples()),
                         [](const ::testing::TestParamInfo<Example>& example) {
                           return example.param.name;
                         });

class InTheSimulation : public ::testing::TestWithParam<Example> {};

TEST_P(InTheSimulation, ThePlayerBuiltForWindowsGivesTheReviewedTranscript) {
  const Example& example = GetParam();
  if (example.pictures) GTEST_SKIP() << "the simulation built for Windows draws no pictures";
  long exitCode = 0;
  const json transcript = Play(example, "", exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(transcript, ReadJson(example.expected)) << transcript.dump(2);
}

INSTANTIATE_TEST_SUITE_P(Examples, InTheSimulation, ::testing::ValuesIn(AllExamples()),
                         [](const ::testing::TestParamInfo<Example>& example) {
                           return example.param.name;
                         });

// Guards the suites themselves: with the source tree out of sight they would find nothing.
TEST(PlayerExamples, AreFound) {
  EXPECT_GE(AllExamples().size(), 50u);
  EXPECT_GE(ExamplesThroughCom().size(), 45u);
  EXPECT_GE(ExamplesWithDialogs(ExamplesThroughCom()), 30u);
}

}  // namespace
}  // namespace kiravel::win32::testing
