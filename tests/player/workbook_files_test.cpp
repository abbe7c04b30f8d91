// Workbook files in scenarios (workbooks[].file, the save step) and `kiravel run` on a file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "player/scenario_player.h"
#include "sim/excel/fixture.h"
#ifdef KIRAVEL_HAVE_XLSX
#include "sim/xlsx/xlsx_import.h"
#endif

namespace player {
namespace {

#ifdef KIRAVEL_HAVE_XLSX

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kFixtures = KIRAVEL_XLSX_FIXTURES;

// The colour stripes dialog set to a chequerboard of red (3) and yellow (6).
const json kStripes = json::parse(R"([{ "pick": ["cboPattern", 3] }, { "click": "lblChange1" },
  { "click": "lbl003" }, { "click": "lblChange2" }, { "click": "lbl006" }, { "click": "cmdOK" }])");

class WorkbookFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kiravel-files-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(kFixtures + "/formats.xlsx", dir / "formats.xlsx");
  }
  void TearDown() override { fs::remove_all(dir); }

  int Play(const json& scenario) {
    PlayOptions options;
    options.scenarioFolder = dir.string();
    return PlayScenario(scenario, transcript, error, options);
  }

  // The sheet "Sheet 2" of the workbook in a saved file, as a transcript describes it.
  static json SavedSheet(const fs::path& file) {
    sim::excel::ExcelModel model;
    sim::xlsx::ImportXlsx(model, file.string());
    return sim::excel::DescribeWorkbooks(model)[0]["sheets"][1];
  }

  fs::path dir;
  json transcript;
  std::string error;
};

TEST_F(WorkbookFilesTest, AScenarioOpensAFileRunsAToolAndSavesTheResult) {
  const json scenario = {
      {"workbooks",
       {{{"file", "formats.xlsx"}, {"activeSheet", "Sheet 2"}, {"selection", "B2:C3"}}}},
      {"steps", {{{"click", "塗りわけ(&S)"}}, {{"dialog", kStripes}}, {{"save", "striped.xlsx"}}}}};
  ASSERT_EQ(Play(scenario), kCompleted) << error << transcript.dump();
  const json& book = transcript["workbooks"][0];
  EXPECT_EQ(book["name"], "formats.xlsx");
  EXPECT_EQ(book["sheets"][0]["cells"]["A1"], "名前");
  const json sheet = book["sheets"][1];
  EXPECT_EQ(sheet["formats"],
            json::parse(R"([{ "interior": { "colorIndex": 3, "pattern": 1 }, "range": "B2,C3" },
                                              { "interior": { "colorIndex": 6, "pattern": 1 }, "range": "C2,B3" }])"));
  const json saved = SavedSheet(dir / "striped.xlsx");
  EXPECT_EQ(saved["formats"], sheet["formats"]);
  EXPECT_EQ(saved["cells"], sheet["cells"]);
}

TEST_F(WorkbookFilesTest, FaultsOfFilesAndSaveStepsAreTold) {
  struct Case {
    json scenario;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {{{"workbooks", {{{"file", "missing.xlsx"}}}}}, kInvalidScenario, "workbooks[0].file: "},
      {{{"workbooks", {{{"file", "formats.xlsx"}, {"sheets", json::array()}}}}},
       kInvalidScenario,
       "workbooks[0].sheets: not a member of a workbook opened from a file"},
      {{{"workbooks", {{{"file", "formats.xlsx"}, {"activeSheet", "Nope"}}}}},
       kInvalidScenario,
       "workbooks[0].activeSheet: the workbook has no sheet of this name"},
      {{{"steps", {{{"save", 3}}}}}, kInvalidScenario, "steps[0].save: a file name"},
      {{{"steps", {{{"save", "x.xlsx"}, {"as", "y"}}}}},
       kInvalidScenario,
       "steps[0].as: not part of a save step"},
      {{{"workbooks", {{{"file", "formats.xlsx"}}}},
        {"steps", {{{"save", "no/such/folder/x.xlsx"}}}}},
       kUnfinished,
       "steps[0]: "},
      {{{"workbooks", {{{"file", "formats.xlsx"}}}},
        {"steps", {{{"save", "x.xlsx"}, {"workbook", "Other.xls"}}}}},
       kUnfinished,
       "steps[0]: no open workbook is named \"Other.xls\""},
  };
  for (const Case& c : cases) {
    transcript = nullptr;
    error.clear();
    EXPECT_EQ(Play(c.scenario), c.status) << c.scenario.dump();
    const std::string told =
        c.status == kInvalidScenario ? error : transcript["error"].get<std::string>();
    EXPECT_TRUE(told.starts_with(c.says)) << told;
  }
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(WorkbookFilesTest, KiravelRunRunsOneToolOnAFile) {
  auto run = [&](const std::string& arguments) {
    const std::string command = std::string("cd '") + dir.string() + "' && '" +
                                KIRAVEL_PLAYER_PATH + "' run " + arguments + " >stdout 2>stderr";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // Set in the dialog: the chequerboard is painted and saved.
  EXPECT_EQ(
      run("formats.xlsx --sheet 'Sheet 2' --select B2:C3 --command '塗りわけ(&S)' --dialog '" +
          kStripes.dump() + "' -o out.xlsx"),
      0)
      << ReadWholeFile(dir / "stderr");
  EXPECT_EQ(SavedSheet(dir / "out.xlsx")["formats"][0]["range"], "B2,C3");
  // Left to its stored settings the dialog refuses two equal colours: the message is printed as
  // read, and nothing is saved.
  EXPECT_EQ(
      run("formats.xlsx --sheet 'Sheet 2' --select B2:C3 --command '塗りわけ(&S)' -o refused.xlsx"),
      1);
  EXPECT_EQ(ReadWholeFile(dir / "stdout"), "[Kiravel  塗りわけ] 塗りわけの色が同じです。 (OK)\n");
  EXPECT_NE(ReadWholeFile(dir / "stderr").find("refused.xlsx is not written"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "refused.xlsx"));
  // A protected sheet: the tool's own refusal, answered with its default button.
  EXPECT_EQ(run("formats.xlsx --select B2:C3 --command '塗りわけ(&S)' -o protected.xlsx"), 0);
  EXPECT_EQ(ReadWholeFile(dir / "stdout"),
            "[Kiravel  塗りわけ] 保護されたシートではこの処理はできません。 (OK)\n");
  // Missing options and unreadable files.
  EXPECT_EQ(run("formats.xlsx --command '塗りわけ(&S)' -o x.xlsx"), 2);
  EXPECT_NE(ReadWholeFile(dir / "stderr").find("--select RANGE is needed"), std::string::npos);
  EXPECT_EQ(run("missing.xlsx --select A1 --command '塗りわけ(&S)' -o x.xlsx"), 2);
  EXPECT_NE(ReadWholeFile(dir / "stderr").find("missing.xlsx: not a readable .xlsx package"),
            std::string::npos);
}

#endif

}  // namespace
}  // namespace player
