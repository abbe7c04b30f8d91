#include "player/setup_scenario.h"

#include <gtest/gtest.h>

#include "player/scenario_player.h"

namespace player {
namespace {

using nlohmann::json;

json FreshInstall() {
  return json::parse(R"({
    "machine": { "os": "Windows_NT", "administrator": true,
                 "files": { "C:\\Setup\\Quorvane.chm": {}, "C:\\Setup\\Quorvane.dl_": {} } },
    "run": "SetupAddin",
    "steps": [ { "answer": "OK" }, { "answer": "OK" } ]
  })");
}

TEST(SetupScenario, ATranscriptShowsBoxesProcessesAndTheMachineAfterwards) {
  json transcript;
  std::string error;
  ASSERT_EQ(PlaySetupScenario(FreshInstall(), transcript, error), kCompleted) << error;
  ASSERT_EQ(transcript["events"].size(), 2u);
  EXPECT_EQ(transcript["events"][1]["messageBox"]["text"], "登録処理が完了しました。");
  EXPECT_EQ(transcript["processes"][0]["executable"], "C:\\WINDOWS\\system32\\regsvr32.exe");
  EXPECT_TRUE(transcript["machine"]["files"].contains("C:\\WINDOWS\\system32\\Quorvane.dll"));
  // The program itself lies in the folder it was started from.
  EXPECT_TRUE(transcript["machine"]["files"].contains("C:\\Setup\\SetupAddin.exe"));
  EXPECT_TRUE(transcript["machine"]["registry"].contains(
      "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Excel\\Addins\\Quorvane.dsrAddin"));
  EXPECT_TRUE(transcript["error"].is_null());
}

TEST(SetupScenario, TheFormatsOwnExampleEndsSilentlyWithItsAnswerLeftOver) {
  // The machine of the scenario format's example: a setup program already holds the mutex.
  const json scenario = json::parse(R"({
    "machine": {
      "os": "Windows_NT", "administrator": false, "systemDirectory": "C:\\WINDOWS\\system32",
      "windows": [ { "class": "XLMAIN", "caption": "Microsoft Excel - Book1" } ],
      "files": {
        "C:\\Setup\\SetupAddin.exe": {},
        "C:\\Setup\\Quorvane.chm":   { "date": "2004-03-01T10:00:00", "bytes": 20480 },
        "C:\\Setup\\Quorvane.dl_":   { "date": "2004-03-01T10:00:00", "bytes": 98304 },
        "C:\\WINDOWS\\system32\\Quorvane.dll": { "date": "2004-05-01T10:00:00", "bytes": 98304 }
      },
      "registry": {
        "HKEY_CLASSES_ROOT\\Quorvane.dsrAddin\\Clsid": {},
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\Excel\\Addins\\Quorvane.dsrAddin": { "LoadBehavior": 3 }
      },
      "readOnly": [ "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\Excel\\Addins" ],
      "mutexes": [ "Quorvane_RegisterServer" ]
    },
    "run": "SetupAddin",
    "from": "C:\\Setup",
    "steps": [ { "answer": "OK" } ]
  })");
  json transcript;
  std::string error;
  EXPECT_EQ(PlaySetupScenario(scenario, transcript, error), kUnfinished);
  EXPECT_EQ(transcript["events"], json::array());
  EXPECT_EQ(transcript["processes"], json::array());
  EXPECT_EQ(transcript["machine"]["registry"], scenario["machine"]["registry"]);
  EXPECT_EQ(transcript["error"].get<std::string>().substr(0, 8), "steps[0]");
}

TEST(SetupScenario, UnansweredPromptsAndLeftoverStepsAreUnfinished) {
  struct Case {
    json steps;
    const char* errorPart;
  };
  const Case cases[] = {
      {json::array({{{"answer", "OK"}}}), "no step is left"},
      {json::array({{{"answer", "OK"}}, {{"answer", "OK"}}, {{"answer", "OK"}}}),
       "steps[2] is left over"},
      {json::array({{{"answer", "Yes"}}}), "not a button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.dump());
    json scenario = FreshInstall();
    scenario["steps"] = c.steps;
    json transcript;
    std::string error;
    EXPECT_EQ(PlaySetupScenario(scenario, transcript, error), kUnfinished);
    ASSERT_TRUE(transcript["error"].is_string());
    EXPECT_NE(transcript["error"].get<std::string>().find(c.errorPart), std::string::npos)
        << transcript["error"];
  }
}

TEST(SetupScenario, MalformedScenariosNameThePlaceOfTheFault) {
  struct Case {
    const char* member;
    json value;
    const char* path;
  };
  const Case cases[] = {
      {"run", "Uninstall", "run"},
      {"run", 1, "run"},
      {"from", "", "from"},
      {"workbooks", json::array(), "workbooks"},
      {"steps", json::array({{{"click", "画像変換(&P)"}}}), "steps[0].click"},
      {"steps", json::array({{{"answer", "Later"}}}), "steps[0].answer"},
      {"machine", {{"files", {{"C:\\a", {{"date", "soon"}}}}}}, "machine.files.C:\\a.date"},
      {"machine", {{"registry", {{"HKEY_CURRENT_USER\\A", {{"V", -1}}}}}},
       "machine.registry.HKEY_CURRENT_USER\\A.V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    json scenario = FreshInstall();
    scenario[c.member] = c.value;
    json transcript;
    std::string error;
    EXPECT_EQ(PlaySetupScenario(scenario, transcript, error), kInvalidScenario);
    EXPECT_EQ(error.substr(0, error.find(": ")), c.path) << error;
  }
}

}  // namespace
}  // namespace player
