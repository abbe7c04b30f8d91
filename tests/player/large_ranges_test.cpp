// The largest ranges a scenario or a person gives. Formats as a scenario gives them and as the
// tools lay them down (a border over every column, stripes over most of the sheet, an outline
// around nearly all of it) play to their end and are described in a few entries that load back
// as the same formats; a store that kept formats cell by cell (800 bytes a cell, 22 GB for the
// border) could not run them at all. The selection commands given the whole sheet stop where
// their result can no longer be built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/scenario_player.h"

namespace player {
namespace {

using nlohmann::json;

json Formats(const json& transcript) { return transcript["workbooks"][0]["sheets"][0]["formats"]; }

// The transcript's workbooks played again as a fixture describe themselves the same.
void ExpectTheDescriptionLoadsBack(const json& transcript) {
  json sheet = transcript["workbooks"][0]["sheets"][0];
  for (const char* kept : {"name", "formats"}) ASSERT_TRUE(sheet.contains(kept));
  const json scenario = {{"workbooks", {{{"name", "Book1.xls"}, {"sheets", {{{"name", sheet["name"]}, {"formats", sheet["formats"]}}}}}}}};
  json again;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, again, error), kCompleted) << error;
  EXPECT_EQ(Formats(again), Formats(transcript));
}

TEST(LargeRanges, ABorderOverEveryColumnIsHeldByTheLines) {
  const json side = {{"lineStyle", 1}};
  const json scenario = {
      {"workbooks",
       {{{"name", "Book1.xls"},
         {"sheets",
          {{{"name", "Sheet1"},
            {"formats",
             {{{"range", "A:IV"},
               {"borders", {{"left", side}, {"top", side}, {"right", side}, {"bottom", side},
                            {"diagonalDown", side}, {"diagonalUp", side}}}}}}}}}}}}};
  json transcript;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error;
  const json formats = Formats(transcript);
  EXPECT_LE(formats.size(), 8u) << formats.dump(1);
  ExpectTheDescriptionLoadsBack(transcript);
}

TEST(LargeRanges, StripesOverMostOfTheSheetPlayAndLoadBack) {
  // The colour stripes tool over A1:IU16384 (four million cells): horizontal and vertical
  // stripes, each in two palette colours.
  for (const int pattern : {0, 1}) {
    SCOPED_TRACE(pattern);
    const json scenario = {
        {"workbooks",
         {{{"name", "Book1.xls"}, {"sheets", {{{"name", "Sheet1"}, {"selection", "A1:IU16384"}}}}}}},
        {"steps",
         {{{"click", "塗りわけ(&S)"}},
          {{"dialog",
            {{{"pick", {"cboPattern", pattern}}},
             {{"click", "lblChange1"}},
             {{"click", "lbl003"}},
             {{"click", "lblChange2"}},
             {{"click", "lbl006"}},
             {{"click", "cmdOK"}}}}}}}};
    json transcript;
    std::string error;
    ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error << transcript["error"];
    const json formats = Formats(transcript);
    // Horizontal stripes: the rows of each colour; vertical: one entry a column.
    EXPECT_LE(formats.size(), pattern == 0 ? 4u : 256u) << formats.dump().substr(0, 400);
    ExpectTheDescriptionLoadsBack(transcript);
  }
}

TEST(LargeRanges, VisibleOnlyStripesOverNearlyTheWholeSheetSkipTheHiddenRow) {
  // Horizontal stripes over A1:IU65536 with row 3 hidden: the visible rows alternate, so the
  // first colour goes on row 1 and then on every even row from row 4; row 3 keeps its fill.
  const json scenario = {
      {"workbooks",
       {{{"name", "Book1.xls"},
         {"sheets",
          {{{"name", "Sheet1"},
            {"selection", "A1:IU65536"},
            {"hiddenRows", {3}},
            {"formats", {{{"range", "A3:B3"}, {"interior", {{"colorIndex", 8}}}}}}}}}}}},
      {"steps",
       {{{"click", "塗りわけ(&S)"}},
        {{"dialog",
          {{{"click", "lblChange1"}},
           {{"click", "lbl005"}},
           {{"click", "lblChange2"}},
           {{"click", "lbl000"}},
           {{"click", "cmdOK"}}}}}}}};
  json transcript;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error << transcript["error"];
  std::string firstColourRows = "A1:IU1";
  for (int row = 4; row <= 65536; row += 2) firstColourRows += ",A" + std::to_string(row) + ":IU" + std::to_string(row);
  const json want = {{{"interior", {{"colorIndex", 5}, {"pattern", 1}}}, {"range", firstColourRows}},
                     {{"interior", {{"colorIndex", 8}, {"pattern", 1}}}, {"range", "A3:B3"}}};
  EXPECT_EQ(Formats(transcript), want) << Formats(transcript).dump().substr(0, 400);
}

TEST(LargeRanges, AnalysisUnderAFormatOverNearlyTheWholeSheetEndsWithItsMessage) {
  // The report works out the used range more than once, here over sixteen million cells
  // formatted alike (B2:IV65536); the selection holds nothing to report.
  const json scenario = {
      {"workbooks",
       {{{"name", "Book1.xls"},
         {"sheets",
          {{{"name", "Sheet1"},
            {"cells", {{"A1", 1}, {"B1", "=A1+1"}, {"C5", "x"}}},
            {"selection", "A2:C5"},
            {"formats", {{{"range", "B2:IV65536"}, {"font", {{"bold", true}}}}}}}}}}}},
      {"steps", {{{"click", "解析レポート(&A)"}}, {{"answer", "OK"}}}}};
  json transcript;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error << transcript["error"];
  EXPECT_EQ(transcript["events"].back()["messageBox"]["text"], "選択範囲に該当セルがありません。");
  EXPECT_EQ(transcript["workbooks"].size(), 1u);
}

TEST(LargeRanges, AnOutlineAroundNearlyTheWholeSheetVisitsOnlyItsEdges) {
  // Selections of neither whole rows nor whole columns, of sixteen million cells: only the cells
  // at the edges of their areas are looked at. The outline is drawn on them and nowhere inside;
  // two areas make a step where they meet.
  struct Side {
    const char* range;
    std::vector<const char*> sides;
  };
  struct Case {
    const char* selection;
    std::vector<Side> outline;
  };
  const Case cases[] = {
      {"B2:IV65536",
       {{"B2", {"left", "top"}},
        {"C2:IU2", {"top"}},
        {"IV2", {"right", "top"}},
        {"B3:B65535", {"left"}},
        {"IV3:IV65535", {"right"}},
        {"B65536", {"bottom", "left"}},
        {"C65536:IU65536", {"bottom"}},
        {"IV65536", {"bottom", "right"}}}},
      {"A1:IU1000,B1001:IV65536",
       {{"A1", {"left", "top"}},
        {"B1:IT1", {"top"}},
        {"IU1,IV1001", {"right", "top"}},
        {"A2:A999,B1001:B65535", {"left"}},
        {"IU2:IU1000,IV1002:IV65535", {"right"}},
        {"A1000,B65536", {"bottom", "left"}},
        {"C65536:IU65536", {"bottom"}},
        {"IV65536", {"bottom", "right"}}}},
  };
  const json edge = {{"colorIndex", 5}, {"lineStyle", 1}, {"weight", -4138}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    const json scenario = {
        {"workbooks", {{{"name", "Book1.xls"}, {"sheets", {{{"name", "Sheet1"}, {"selection", c.selection}}}}}}},
        {"steps",
         {{{"click", "縁取り罫線(&D)"}},
          {{"dialog", {{{"click", "lblColor05"}}, {{"click", "imgStyle11"}}, {{"click", "cmdOK"}}}}}}}};
    json transcript;
    std::string error;
    ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error << transcript["error"];
    json want = json::array();
    for (const Side& side : c.outline) {
      json borders = json::object();
      for (const char* name : side.sides) borders[name] = edge;
      want.push_back({{"borders", borders}, {"range", side.range}});
    }
    EXPECT_EQ(Formats(transcript), want);
  }
}

TEST(LargeRanges, ReverseSelectionOverTheWholeSheetEndsWhereItsResultCannotBeBuilt) {
  // Every cell of A:IV but the selected A1:B2 would be selected: far more areas than a range can
  // be rebuilt from, so the command says it cannot, without visiting the whole sheet first.
  const json scenario = {
      {"workbooks",
       {{{"name", "Book1.xls"},
         {"sheets", {{{"name", "Sheet1"}, {"selection", "A1:B2"}, {"activeCell", "B2"}}}}}}},
      {"steps", {{{"click", "セル範囲逆転選択(&V)"}}, {{"input", "A:IV"}}, {{"answer", "OK"}}}}};
  json transcript;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error << transcript["error"];
  const json& last = transcript["events"].back()["messageBox"];
  EXPECT_EQ(last["text"], "選択解除できません。");
  EXPECT_EQ(transcript["workbooks"][0]["sheets"][0]["selection"], "A1:B2");
}

// Find and jump pictures the source cell; merged over the rest of the sheet it is a picture
// larger than any canvas, which fails at once (Excel's 1004, told by the tool) instead of
// drawing sixteen million cells.
TEST(LargeRanges, FindAndJumpOnACellMergedOverTheSheetTellsTheFailure) {
  const json scenario = {
      {"workbooks",
       {{{"name", "Book1.xls"},
         {"sheets",
          {{{"name", "Sheet1"},
            {"cells", {{"A1", 1}, {"B1", "=A1+1"}}},
            {"selection", "B1:B4"},
            {"merge", {"B2:IV65536"}}}}}}}},
      {"steps", {{{"click", "検索ジャンプ(&J)"}}, {{"input", "B2"}}, {{"answer", "OK"}}}}};
  json transcript;
  std::string error;
  ASSERT_EQ(PlayScenario(scenario, transcript, error), kCompleted) << error;
  const json& box = transcript["events"].back()["messageBox"];
  EXPECT_EQ(box["icon"], "critical");
  EXPECT_NE(box["text"].get<std::string>().find("1004"), std::string::npos) << box.dump();
}

}  // namespace
}  // namespace player
