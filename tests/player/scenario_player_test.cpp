#include "player/scenario_player.h"

#include <gtest/gtest.h>

namespace player {
namespace {

using nlohmann::json;

json OneBook(json steps, json sheet = json{{"name", "Sheet1"}}) {
  return {{"workbooks", {{{"name", "Book1.xls"}, {"sheets", {sheet}}}}}, {"steps", steps}};
}

struct Played {
  int status;
  json transcript;
  std::string error;
};

Played Play(const json& scenario) {
  Played run;
  run.status = PlayScenario(scenario, run.transcript, run.error);
  return run;
}

TEST(ScenarioPlayer, AnsweredRefusalCompletesWithTheBoxAndItsAnswer) {
  const Played run = Play(OneBook({{{"click", "塗りわけ(&S)"}}, {{"answer", "OK"}}}));
  ASSERT_EQ(run.status, kCompleted) << run.error;
  EXPECT_TRUE(run.transcript["error"].is_null());
  const json& box = run.transcript["events"][0]["messageBox"];
  EXPECT_EQ(box["text"], "単一セルに対しては実行できません。");
  EXPECT_EQ(box["answer"], "OK");
  EXPECT_EQ(run.transcript["menus"]["Worksheet Menu Bar"].size(), 1u);
}

TEST(ScenarioPlayer, APromptNoStepAnswersEndsWithStatusOneAndTheTranscript) {
  const Played run = Play(OneBook({{{"click", "塗りわけ(&S)"}}}));
  EXPECT_EQ(run.status, kUnfinished);
  EXPECT_NE(run.transcript["error"].get<std::string>().find("単一セルに対しては実行できません。"),
            std::string::npos);
  EXPECT_FALSE(run.transcript["events"][0]["messageBox"].contains("answer"));
  EXPECT_TRUE(run.transcript["excel"]["enableEvents"].get<bool>());
}

TEST(ScenarioPlayer, LeftoverOrMisplacedStepsEndWithStatusOne) {
  for (const json& steps : {json{{{"answer", "OK"}}},
                            json{{{"click", "塗りわけ(&S)"}}, {{"input", "A1"}}},
                            json{{{"click", "Kiravelのヘルプ(&H)"}}, {{"dialog", json::array()}}}}) {
    const Played run = Play(OneBook(steps));
    EXPECT_EQ(run.status, kUnfinished) << steps.dump();
    EXPECT_TRUE(run.transcript["error"].is_string());
  }
}

TEST(ScenarioPlayer, UnknownCaptionsAreNamedInTheError) {
  const Played run = Play(OneBook({{{"click", {"雲形シェイプ作成(&O)", "存在しない(&X)"}}}}));
  EXPECT_EQ(run.status, kUnfinished);
  EXPECT_NE(run.transcript["error"].get<std::string>().find("存在しない(&X)"), std::string::npos);
}

TEST(ScenarioPlayer, MalformedScenariosAreRefusedWithTheJsonPath) {
  struct Case {
    json scenario;
    const char* path;
  };
  for (const Case& c : {
           Case{OneBook({{{"click", "塗りわけ(&S)"}}, {{"answer", "Maybe"}}}), "steps[1].answer"},
           Case{OneBook({{{"press", "x"}}}), "steps[0].press"},
           Case{OneBook({{{"click", 3}}}), "steps[0].click"},
           Case{OneBook({{{"dialog", {"cmdOK"}}}}), "steps[0].dialog[0]"},
           Case{OneBook(json::array(), {{"name", "Sheet1"}, {"cells", {{"B7", {{"bogus", 1}}}}}}),
                "workbooks[0].sheets[0].cells.B7"},
           Case{json{{"workbooks", {{{"sheets", json::array()}}}}}, "workbooks[0]"},
           Case{json{{"settings", {{"PicSave", {{"PicFormat", 3}}}}}},
                "settings.PicSave.PicFormat"},
           Case{OneBook({{{"file", 3}}}), "steps[0].file"},
           Case{json{{"machine", {{"bogus", 1}}}}, "machine.bogus"},
           Case{json{{"machine", {{"drives", {{"A", {{"type", "floppy"}}}}}}}},
                "machine.drives.A.type"},
           Case{json::parse(R"({"machine": {"versions": {"C:\\p.exe": "five"}}})"),
                "machine.versions.C:\\p.exe"},
       }) {
    const Played run = Play(c.scenario);
    EXPECT_EQ(run.status, kInvalidScenario) << c.scenario.dump();
    EXPECT_EQ(run.error.rfind(c.path, 0), 0u) << run.error;
  }
}

TEST(ScenarioPlayer, AFileStepWithNoFileDialogShowingIsLeftOver) {
  const Played run = Play(OneBook({{{"file", "C:\\a.gif"}}}));
  EXPECT_EQ(run.status, kUnfinished);
  EXPECT_NE(run.transcript["error"].get<std::string>().find("file dialog"), std::string::npos);
  // A run that writes no file and starts no program has neither member.
  EXPECT_FALSE(run.transcript.contains("files"));
  EXPECT_FALSE(run.transcript.contains("processes"));
}

TEST(ScenarioPlayer, ConnectAndDisconnectStepsRebuildAndRemoveTheMenus) {
  const Played run = Play(OneBook({{{"disconnect", true}}}));
  ASSERT_EQ(run.status, kCompleted) << run.error;
  EXPECT_TRUE(run.transcript["menus"]["Worksheet Menu Bar"].empty());
  const Played again = Play(OneBook({{{"disconnect", true}}, {{"connect", true}}, {{"connect", true}}}));
  EXPECT_EQ(again.transcript["menus"]["Chart Menu Bar"].size(), 1u);
}

TEST(ScenarioPlayer, SettingsAreLoadedAndWrittenBack) {
  json scenario = OneBook(json::array());
  scenario["settings"] = {{"ColorStripe", {{"VisibleOnly", "False"}}}};
  const Played run = Play(scenario);
  EXPECT_EQ(run.transcript["settings"], scenario["settings"]);
}

}  // namespace
}  // namespace player
