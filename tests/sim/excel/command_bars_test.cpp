#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

struct CommandBarsTest : ExcelTest {
  void SetUp() override { Load({{"workbooks", {{{"name", "Book1.xls"}}}}}); }

  std::shared_ptr<host::CommandBarControls> MenuBar(const std::string& name = "Worksheet Menu Bar") {
    return app->CommandBars()->Item(name)->Controls();
  }
  // A popup at the end of the bar with one button, as the add-in builds its menu.
  std::shared_ptr<host::CommandBarControl> AddPopupWithButton(const std::string& bar = "Worksheet Menu Bar") {
    auto popup = MenuBar(bar)->Add(xl::msoControlPopup);
    popup->SetCaption("Kiravel(&S)");
    auto button = popup->Controls()->Add(xl::msoControlButton);
    button->SetCaption("塗りわけ(&S)");
    button->SetStyle(xl::msoButtonCaption);
    return button;
  }
};

TEST_F(CommandBarsTest, MenuBarsHoldExcelsOwnMenus) {
  auto worksheetMenu = MenuBar();
  ASSERT_EQ(worksheetMenu->Count(), 9);
  const char* captions[] = {"ファイル(&F)", "編集(&E)",   "表示(&V)",       "挿入(&I)", "書式(&O)",
                            "ツール(&T)",   "データ(&D)", "ウィンドウ(&W)", "ヘルプ(&H)"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(worksheetMenu->Item(i + 1)->Caption(), captions[i]);
  EXPECT_EQ(MenuBar("Chart Menu Bar")->Item(7)->Caption(), "グラフ(&C)");
  EXPECT_EQ(DescribeMenus(excel.Model()), (json{{"Worksheet Menu Bar", json::array()}, {"Chart Menu Bar", json::array()}}));
}

TEST_F(CommandBarsTest, ProbeControlsFollowEditAndDesignMode) {
  auto bars = app->CommandBars();
  auto editProbe = bars->FindControl(xl::kControlIdEditProbe);
  auto designProbe = bars->FindControl(xl::kControlIdDesignMode);
  ASSERT_NE(editProbe, nullptr);
  ASSERT_NE(designProbe, nullptr);
  EXPECT_TRUE(editProbe->Enabled());
  EXPECT_EQ(designProbe->State(), xl::msoButtonUp);

  excel.Model().settings.editMode = true;
  excel.Model().settings.designMode = true;
  EXPECT_FALSE(editProbe->Enabled());
  EXPECT_EQ(designProbe->State(), xl::msoButtonDown);

  // Copies on a temporary bar follow the same state.
  auto temporary = bars->Add(std::nullopt, true);
  auto editCopy = temporary->Controls()->Add(xl::msoControlButton, xl::kControlIdEditProbe);
  auto designCopy = temporary->Controls()->Add(xl::msoControlButton, xl::kControlIdDesignMode);
  EXPECT_EQ(editCopy->Id(), xl::kControlIdEditProbe);
  EXPECT_FALSE(editCopy->Enabled());
  EXPECT_EQ(designCopy->State(), xl::msoButtonDown);
  temporary->Delete();
  EXPECT_EQ(ErrorNumberOf([&] { editCopy->Enabled(); }), -2147221080);
}

TEST_F(CommandBarsTest, AProbeWhoseControlIsGoneFallsBackToATemporaryBar) {
  app->CommandBars()->FindControl(xl::kControlIdEditProbe)->Delete();
  app->CommandBars()->FindControl(xl::kControlIdEditProbe)->Delete();
  EXPECT_EQ(app->CommandBars()->FindControl(xl::kControlIdEditProbe), nullptr);
  auto temporary = app->CommandBars()->Add(std::nullopt, true);
  EXPECT_FALSE(temporary->Name().empty());
  excel.Model().settings.editMode = true;
  EXPECT_FALSE(temporary->Controls()->Add(xl::msoControlButton, xl::kControlIdEditProbe)->Enabled());
  EXPECT_EQ(ErrorNumberOf([&] { temporary->Controls()->Add(xl::msoControlButton, 987654); }), -2147467259);
}

TEST_F(CommandBarsTest, ControlsAreAddedAtTheEndAndFoundByCaption) {
  auto button = AddPopupWithButton();
  auto bar = MenuBar();
  EXPECT_EQ(bar->Count(), 10);
  auto popup = bar->Item(10);
  EXPECT_EQ(popup->Type(), xl::msoControlPopup);
  EXPECT_EQ(bar->Item("Kiravel(&S)")->Controls()->Count(), 1);
  EXPECT_EQ(bar->Item("kiravel(S)")->Caption(), "Kiravel(&S)");  // access keys and case do not count
  EXPECT_EQ(button->Id(), 1);
  EXPECT_EQ(button->Style(), xl::msoButtonCaption);
  EXPECT_EQ(ErrorNumberOf([&] { bar->Item("Nothing(&N)"); }), 5);
  EXPECT_EQ(ErrorNumberOf([&] { popup->Style(); }), 438);
  EXPECT_EQ(ErrorNumberOf([&] { button->Controls(); }), 438);

  // A second popup of the same caption: lookup finds the first, Delete removes only that one.
  bar->Add(xl::msoControlPopup)->SetCaption("Kiravel(&S)");
  bar->Item("Kiravel(&S)")->Delete();
  EXPECT_EQ(bar->Count(), 10);
  EXPECT_EQ(bar->Item("Kiravel(&S)")->Controls()->Count(), 0);
  EXPECT_EQ(ErrorNumberOf([&] { button->Caption(); }), -2147221080);
}

TEST_F(CommandBarsTest, DescribeMenusListsOnlyTheAddInsPopups) {
  AddPopupWithButton();
  auto popup = MenuBar()->Item("Kiravel(&S)");
  auto sub = popup->Controls()->Add(xl::msoControlPopup);
  sub->SetCaption("雲形シェイプ作成(&O)");
  sub->SetBeginGroup(true);
  sub->Controls()->Add(xl::msoControlButton)->SetCaption("選択セル範囲から(&C)");
  const json expected = {{"Worksheet Menu Bar",
                          {{{"caption", "Kiravel(&S)"},
                            {"beginGroup", false},
                            {"controls",
                             {{{"caption", "塗りわけ(&S)"}, {"beginGroup", false}, {"controls", json::array()}},
                              {{"caption", "雲形シェイプ作成(&O)"},
                               {"beginGroup", true},
                               {"controls",
                                {{{"caption", "選択セル範囲から(&C)"}, {"beginGroup", false}, {"controls", json::array()}}}}}}}}}},
                         {"Chart Menu Bar", json::array()}};
  EXPECT_EQ(DescribeMenus(excel.Model()), expected);
}

TEST_F(CommandBarsTest, ClickMenuRunsTheBoundHandlerAndNotAReleasedOne) {
  auto button = AddPopupWithButton();
  int clicks = 0;
  std::string seenCaption;
  auto binding = button->BindClick([&](host::CommandBarControl& control, bool&) {
    ++clicks;
    seenCaption = control.Caption();
  });
  excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", "塗りわけ(&S)"});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seenCaption, "塗りわけ(&S)");

  binding.reset();
  try {
    excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", "塗りわけ(&S)"});
    FAIL() << "a click with nothing bound must be a script error";
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("nothing is bound"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("\"塗りわけ(&S)\""), std::string::npos) << error.what();
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(CommandBarsTest, ClickMenuRefusesUnknownAndDisabledControls) {
  auto button = AddPopupWithButton();
  int clicks = 0;
  auto binding = button->BindClick([&](host::CommandBarControl&, bool&) { ++clicks; });
  EXPECT_THROW(excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", "Missing(&M)"}), ScriptError);
  EXPECT_THROW(excel.ClickMenu("No Such Bar", {"Kiravel(&S)"}), ScriptError);
  EXPECT_THROW(excel.ClickMenu("Chart Menu Bar", {"Kiravel(&S)", "塗りわけ(&S)"}), ScriptError);
  EXPECT_THROW(excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)"}), ScriptError);  // a popup
  button->SetEnabled(false);
  EXPECT_THROW(excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", "塗りわけ(&S)"}), ScriptError);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace sim::excel::testing
