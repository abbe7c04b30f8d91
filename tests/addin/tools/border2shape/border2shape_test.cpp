// Border-to-shape conversion from the menu: the lines each mode draws, where they lie and how
// they look, the shape limit, the dialog's counting and options, and the finish.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "addin/core/xl_constants.h"
#include "addin/shared/settings.h"
#include "addin/tools/border2shape/border_stroke.h"
#include "sim/common/event_transcript.h"
#include "sim/forms/dialog_session.h"
#include "tests/addin/addin_fixture.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;

// What a control of the showing dialog shows, in the transcript's form.
nlohmann::json Shown(sim::DialogSession& d, const std::string& name) {
  return sim::ControlShownJson(d.Shows(name));
}

constexpr const char* kMenu = "罫線→シェイプ変換(&B)";
constexpr const char* kTitle = "Kiravel  罫線→シェイプ変換";

// A line as the transcript gives it: from and to, in points.
struct Segment {
  double x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
  bool operator<(const Segment& o) const {
    return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2);
  }
};
void PrintTo(const Segment& s, std::ostream* out) {
  *out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

json Borders(const std::string& range, const json& sides) {
  return {{"range", range}, {"borders", sides}};
}
json Thin() { return {{"lineStyle", xl::xlContinuous}, {"weight", xl::xlThin}}; }
json AllSides(const json& line) {
  return {{"top", line}, {"bottom", line}, {"left", line}, {"right", line}};
}

// Standard geometry: columns 54 pt, rows 13.5 pt; B2's corner is (54, 13.5).
constexpr double kW = 54, kH = 13.5;

class Border2ShapeTest : public AddinFixture {
 protected:
  // Runs the command with the dialog's options set by clicks (each name toggles that box) and
  // OK, and the answers to any message after it.
  void Run(const json& sheet, std::vector<std::string> toggles = {},
           std::vector<std::string> answers = {"OK"}) {
    ClickThroughDialog(
        kMenu, sheet,
        [toggles](sim::DialogSession& d) {
          for (const auto& name : toggles) d.Click(name);
          d.Click("cmdOK");
        },
        answers);
  }
  json Sheet() { return DescribeWorkbooksNow()[0]["sheets"][0]; }
  json DescribeWorkbooksNow() { return sim::excel::DescribeWorkbooks(Excel().Model()); }
  // Every line on the sheet, groups opened, sorted.
  std::vector<Segment> Lines() {
    std::vector<Segment> lines;
    std::function<void(const json&)> collect = [&](const json& shape) {
      if (shape["type"] == "group") {
        for (const auto& member : shape["members"]) collect(member);
      } else if (shape["type"] == "line") {
        lines.push_back({shape["from"][0], shape["from"][1], shape["to"][0], shape["to"][1]});
      }
    };
    const json sheet = Sheet();
    for (const auto& shape : sheet["shapes"]) collect(shape);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  bool CellHasBorder(const std::string& cell, int32_t side) {
    return App().Range(cell)->Borders(side)->LineStyle() != Variant(xl::xlNone);
  }
};

TEST_F(Border2ShapeTest, AThreeByThreeRangeOfThinBordersGivesEightJoinedOrTwentyFourPerCellLines) {
  const json sheet = {
      {"formats", {Borders("B2:D4", AllSides(Thin())), Borders("C3", AllSides(Thin()))}},
      {"selection", "B2:D4"}};
  Run(sheet);
  std::vector<Segment> joined;
  for (int r = 0; r <= 3; ++r) joined.push_back({kW, kH + r * kH, 4 * kW, kH + r * kH});
  for (int c = 0; c <= 3; ++c) joined.push_back({kW + c * kW, kH, kW + c * kW, 4 * kH});
  std::sort(joined.begin(), joined.end());
  EXPECT_EQ(Lines(), joined);
  const json first = Sheet()["shapes"][0];
  EXPECT_EQ(first["line"], json({{"visible", true},
                                 {"style", 1},
                                 {"dashStyle", 1},
                                 {"weight", 0.75},
                                 {"color", "#000000"}}));
  EXPECT_FALSE(CellHasBorder("C3", xl::xlEdgeTop)) << "the borders are removed by default";
  EXPECT_EQ(Sheet()["selection"]["shapes"].size(), 8u) << "the lines are selected, not grouped";
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "処理が終わりました。");
  EXPECT_EQ(boxes[0]["title"], kTitle);

  Run(sheet, {"chkContinue"});
  EXPECT_EQ(Lines().size(), 24u);
  EXPECT_EQ(Excel().Model().settings.statusBar, std::nullopt) << "the status bar goes back";
}

TEST_F(Border2ShapeTest, JoinedRunsEndWhereTheColourChangesOrABorderIsMissing) {
  const json red = {{"lineStyle", xl::xlContinuous}, {"weight", xl::xlThin}, {"colorIndex", 3}};
  const json blue = {{"lineStyle", xl::xlContinuous}, {"weight", xl::xlThin}, {"colorIndex", 5}};
  Run({{"formats",
        {Borders("B2:C2", {{"top", red}}), Borders("D2:E2", {{"top", blue}}),
         Borders("B4:C4", {{"top", red}}), Borders("E4", {{"top", red}}),
         Borders("B2:E4", json::object())}},
       {"cells", {{"E4", 1}}},
       {"selection", "B2:E4"}});
  EXPECT_EQ(Lines(), (std::vector<Segment>{{kW, kH, 3 * kW, kH},
                                           {kW, 3 * kH, 3 * kW, 3 * kH},
                                           {3 * kW, kH, 5 * kW, kH},
                                           {4 * kW, 3 * kH, 5 * kW, 3 * kH}}));
  const json shapes = Sheet()["shapes"];
  EXPECT_EQ(shapes[0]["line"]["color"], "#FF0000");
  EXPECT_EQ(shapes[1]["line"]["color"], "#0000FF");
}

TEST_F(Border2ShapeTest, AMergedBlockTwoColumnsWideIsOneLineInEitherMode) {
  const json sheet = {{"merge", {"B2:C2"}},
                      {"formats", {Borders("B2:C2", {{"top", Thin()}})}},
                      {"selection", "B2:C2"}};
  Run(sheet);
  EXPECT_EQ(Lines(), (std::vector<Segment>{{kW, kH, 3 * kW, kH}}));
  Run(sheet, {"chkContinue"});
  EXPECT_EQ(Lines(), (std::vector<Segment>{{kW, kH, 3 * kW, kH}}));
}

TEST_F(Border2ShapeTest, ABottomBorderAboveTheLastRowIsDrawnAsTheTopOfTheRowBelow) {
  Run({{"formats", {Borders("B2", {{"bottom", Thin()}}), Borders("B2:B4", json::object())}},
       {"cells", {{"B4", 1}}},
       {"selection", "B2:B4"}},
      {"chkContinue"});
  EXPECT_EQ(Lines(), (std::vector<Segment>{{kW, 2 * kH, 2 * kW, 2 * kH}}));
}

TEST_F(Border2ShapeTest, DiagonalsAreDrawnCellByCellCornerToCorner) {
  Run({{"formats",
        {Borders("B2:C2", {{"diagonalUp", Thin()}}), Borders("B3", {{"diagonalDown", Thin()}})}},
       {"selection", "B2:C3"}});
  EXPECT_EQ(Lines(), (std::vector<Segment>{{kW, 2 * kH, 2 * kW, kH},
                                           {kW, 2 * kH, 2 * kW, 3 * kH},
                                           {2 * kW, 2 * kH, 3 * kW, kH}}));
}

TEST(BorderStyles, EachBorderOfThePaletteHasItsLineAndOtherCombinationsNone) {
  struct Case {
    int32_t lineStyle, weight;
    int32_t code, style, dash;
    float lineWeight;
  };
  const Case cases[] = {
      {xl::xlContinuous, xl::xlHairline, 2, xl::msoLineSingle, xl::msoLineSolid, 0.25f},
      {xl::xlDot, xl::xlThin, 3, xl::msoLineSingle, xl::msoLineRoundDot, 0.5f},
      {xl::xlDashDotDot, xl::xlThin, 4, xl::msoLineSingle, xl::msoLineDashDotDot, 0.5f},
      {xl::xlDashDot, xl::xlThin, 5, xl::msoLineSingle, xl::msoLineLongDashDot, 0.5f},
      {xl::xlDash, xl::xlThin, 6, xl::msoLineSingle, xl::msoLineSquareDot, 0.5f},
      {xl::xlContinuous, xl::xlThin, 7, xl::msoLineSingle, xl::msoLineSolid, 0.75f},
      {xl::xlDashDotDot, xl::xlMedium, 8, xl::msoLineSingle, xl::msoLineDashDotDot, 1.25f},
      {xl::xlSlantDashDot, xl::xlMedium, 9, xl::msoLineSingle, xl::msoLineLongDashDot, 1.5f},
      {xl::xlDashDot, xl::xlMedium, 10, xl::msoLineSingle, xl::msoLineLongDashDot, 1.25f},
      {xl::xlDash, xl::xlMedium, 11, xl::msoLineSingle, xl::msoLineDash, 1.25f},
      {xl::xlContinuous, xl::xlMedium, 12, xl::msoLineSingle, xl::msoLineSolid, 1.25f},
      {xl::xlContinuous, xl::xlThick, 13, xl::msoLineSingle, xl::msoLineSolid, 2.0f},
      {xl::xlDouble, xl::xlThick, 14, xl::msoLineThinThin, xl::msoLineSolid, 3.0f},
      {xl::xlDash, xl::xlHairline, 0, 0, 0, 0},
      {xl::xlNone, xl::xlThin, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    BorderStroke stroke;
    stroke.Rgb = 255;
    EXPECT_EQ(BorderStyleCode(c.lineStyle, c.weight, stroke), c.code)
        << c.lineStyle << "/" << c.weight;
    EXPECT_EQ(stroke.LineStyle, c.style) << c.code;
    EXPECT_EQ(stroke.DashStyle, c.dash) << c.code;
    EXPECT_EQ(stroke.Weight, c.lineWeight) << c.code;
    EXPECT_EQ(stroke.Rgb, c.code >= 2 ? 255 : -1) << c.code;
  }
}

TEST_F(Border2ShapeTest, DoubleDottedAndHairlineBordersBecomeTheirLines) {
  Run({{"formats",
        {Borders("B2", {{"top", {{"lineStyle", xl::xlDouble}}}}),
         Borders("C2", {{"top", {{"lineStyle", xl::xlDot}}}}),
         Borders("D2", {{"top", {{"lineStyle", xl::xlContinuous}, {"weight", xl::xlHairline}}}})}},
       {"selection", "B2:D2"}});
  const json shapes = Sheet()["shapes"];
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0]["line"]["style"], xl::msoLineThinThin);
  EXPECT_EQ(shapes[0]["line"]["weight"], 3);
  EXPECT_EQ(shapes[1]["line"]["dashStyle"], xl::msoLineRoundDot);
  EXPECT_EQ(shapes[1]["line"]["weight"], 0.5);
  EXPECT_EQ(shapes[2]["line"]["dashStyle"], xl::msoLineSolid);
  EXPECT_EQ(shapes[2]["line"]["weight"], 0.25);
}

json ManyShapes(int count) {
  json shapes = json::array();
  for (int i = 1; i <= count; ++i) {
    shapes.push_back({{"name", "Oval " + std::to_string(i)},
                      {"type", "oval"},
                      {"left", 300},
                      {"top", 300},
                      {"width", 5},
                      {"height", 5}});
  }
  return shapes;
}

TEST_F(Border2ShapeTest, AtTheShapeLimitCancelTakesBackEveryLineOfTheRunAndKeepsTheBorders) {
  person.Dialog([](sim::DialogSession& d) {
    EXPECT_EQ(Shown(d, "chkContinue"),
              json({{"caption", "連続する同種同色の罫線は１本の直線に変換する(C)"},
                    {"value", true},
                    {"enabled", false},
                    {"visible", true},
                    {"page", 1}}));
    d.Click("cmdOK");
  });
  person.Answer("Cancel");
  Start(OneSheet({{"shapes", ManyShapes(1999)},
                  {"formats", {Borders("B2", {{"top", Thin()}}), Borders("D2", {{"top", Thin()}})}},
                  {"selection", "B2:D2"}}));
  Click({kMenu});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"],
            "シートの総シェイプ数が2000に達しました。\r\nこれ以上は処理できません。\r\n処理を確定し"
            "て終了しますか？\r\n"
            "(確定した場合、元の罫線は削除されません)");
  EXPECT_EQ(box["icon"], "question");
  EXPECT_EQ(box["buttons"], "OKCancel");
  EXPECT_EQ(box["help"]["context"], 30);
  EXPECT_EQ(Sheet()["shapes"].size(), 1999u);
  EXPECT_TRUE(CellHasBorder("B2", xl::xlEdgeTop));
  EXPECT_TRUE(CellHasBorder("D2", xl::xlEdgeTop));
  EXPECT_FALSE(Excel().Model().settings.statusBar);
  EXPECT_EQ(windows.settings.GetSetting(kSettingsApplication, "Border2Shape", "ContinueLines"),
            std::nullopt)
      << "the disabled box is not stored";
}

TEST_F(Border2ShapeTest, ConfirmingAtTheLimitKeepsTheLinesAndTheBorders) {
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdOK"); });
  person.Answer("OK");
  person.Answer("OK");
  Start(OneSheet({{"shapes", ManyShapes(1998)},
                  {"formats", {Borders("B2:C2", {{"top", Thin()}, {"bottom", Thin()}})}},
                  {"selection", "B2:C2"}}));
  Click({kMenu});
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1]["text"], "処理が終わりました。");
  EXPECT_EQ(Sheet()["shapes"].size(), 2000u);
  EXPECT_TRUE(CellHasBorder("B2", xl::xlEdgeTop));
}

TEST_F(Border2ShapeTest, TheDialogRefusesASheetFullOfShapesCountedWithGroupsDissolved) {
  json shapes = ManyShapes(1998);
  shapes.push_back({{"name", "Group 9001"},
                    {"type", "group"},
                    {"members",
                     {{{"name", "Line 9002"}, {"type", "line"}},
                      {{"name", "Group 9005"},
                       {"type", "group"},
                       {"members",
                        {{{"name", "Line 9003"}, {"type", "line"}},
                         {{"name", "Line 9004"}, {"type", "line"}}}}}}}});
  person.Answer("OK");
  Start(OneSheet(
      {{"shapes", shapes}, {"formats", {Borders("B2", {{"top", Thin()}})}}, {"selection", "B2"}}));
  Click({kMenu});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"], "シートにシェイプが2000個以上存在します。\r\n実行できません。");
  EXPECT_EQ(box["icon"], "exclamation");
  EXPECT_EQ(box["help"]["context"], 30);
  EXPECT_EQ(App().Workbooks()->Count(), 1) << "the copy that counted is closed";
  EXPECT_EQ(Sheet()["shapes"].size(), 1999u);
  EXPECT_EQ(OfKind(log, "dialog").size(), 1u) << "the options page never showed";
}

TEST_F(Border2ShapeTest, NoBordersIsSaidBeforeOrByTheDialog) {
  // A selection outside the used range: before the dialog.
  person.Answer("OK");
  Start(OneSheet({{"cells", {{"A1", 1}}}, {"selection", "C5:D6"}}));
  Click({kMenu});
  EXPECT_EQ(OnlyBox()["text"], "選択範囲に罫線がありません。");
  EXPECT_TRUE(OfKind(log, "dialog").empty());
  // Cells in use without a border: the dialog says so and closes.
  log.Clear();
  person.Answer("OK");
  Start(OneSheet({{"cells", {{"B2", 1}, {"C3", 2}}}, {"selection", "B2:C3"}}));
  Click({kMenu});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"], "選択範囲に罫線がありません。");
  EXPECT_EQ(box["title"], kTitle);
  EXPECT_TRUE(box.contains("position")) << "shown over the dialog";
  EXPECT_TRUE(Sheet()["shapes"].empty());
}

TEST_F(Border2ShapeTest, OptionsGroupAndKeepBordersAndAreRemembered) {
  const json sheet = {{"formats", {Borders("B2:C3", AllSides(Thin()))}}, {"selection", "B2:C3"}};
  Run(sheet, {"chkDelBorder", "chkGroup"});
  const json shapes = Sheet()["shapes"];
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]["type"], "group");
  EXPECT_EQ(shapes[0]["members"].size(), 6u);
  EXPECT_EQ(Sheet()["selection"], json({{"shapes", {shapes[0]["name"]}}}));
  EXPECT_TRUE(CellHasBorder("B2", xl::xlEdgeTop));
  auto setting = [&](const char* key) {
    return windows.settings.GetSetting(kSettingsApplication, "Border2Shape", key);
  };
  EXPECT_EQ(setting("DeleteBorderLines"), "False");
  EXPECT_EQ(setting("GroupLines"), "True");
  EXPECT_EQ(setting("ContinueLines"), "True");
  // The next run starts from what was stored.
  person.Dialog([](sim::DialogSession& d) {
    EXPECT_EQ(Shown(d, "chkDelBorder")["value"], false);
    EXPECT_EQ(Shown(d, "chkGroup")["value"], true);
    d.Click("cmdCancel");
  });
  App().Range("B2:C3")->Select();
  Click({kMenu});
  EXPECT_EQ(Sheet()["shapes"].size(), 1u);
}

TEST_F(Border2ShapeTest, GroupingOneLineSelectsItAlone) {
  Run({{"formats", {Borders("B2", {{"top", Thin()}})}}, {"selection", "B2"}}, {"chkGroup"});
  const json shapes = Sheet()["shapes"];
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]["type"], "line");
  EXPECT_EQ(Sheet()["selection"], json({{"shapes", {shapes[0]["name"]}}}));
}

TEST_F(Border2ShapeTest, TheDialogCountsOnItsFirstPageForHalfASecondAndCancelChangesNothing) {
  person.Dialog([&](sim::DialogSession& d) {
    EXPECT_EQ(d.Form().Controls<forms::MultiPage>("mpgBase").Value(), 1);
    EXPECT_EQ(d.Snapshot().focus, "cmdOK");
    d.Click("cmdCancel");
  });
  Start(OneSheet({{"formats", {Borders("B2", {{"top", Thin()}})}}, {"selection", "B2"}}));
  const auto before = windows.desktop.GetTickCount();
  Click({kMenu});
  EXPECT_GE(windows.desktop.GetTickCount() - before, 500u);
  const auto dialogs = OfKind(log, "dialog");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["page"], 0);
  EXPECT_EQ(dialogs[0]["controls"]["lblFix3"]["caption"], "罫線をチェックしています...");
  EXPECT_EQ(dialogs[1]["page"], 1);
  EXPECT_EQ(dialogs[1]["controls"]["lblFix1"]["bold"], true);
  EXPECT_TRUE(Boxes().empty()) << "no completion message after a cancel";
  EXPECT_TRUE(Sheet()["shapes"].empty());
  EXPECT_TRUE(CellHasBorder("B2", xl::xlEdgeTop));
}

}  // namespace
}  // namespace kiravel::testing
