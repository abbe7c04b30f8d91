// The export dialog's rules and the save-file dialog as a person meets them, and the heading
// frame in the pictures it gives.

#include <string>
#include <vector>

#include "addin/shared/win/shell.h"
#include "sim/common/event_transcript.h"
#include "sim/forms/dialog_session.h"
#include "tests/addin/addin_fixture.h"
#include "tests/support/picture_readers.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;

class PicSaveDialogTest : public AddinFixture {
 protected:
  void SetUp() override {
    windows.files.AddFolder("C:\\Data");
    windows.files.AddFolder("C:\\Temp");
    windows.files.AddFolder("C:\\Pictures");
    windows.files.AddFolder(Recent());
    windows.workFiles.SetEnvironment("TMP", "C:\\Temp");
  }
  std::string Recent() { return windows.shell.SpecialFolder(win::csidl::kRecent); }
  void StartBook(const json& sheet, const json& excel = json::object()) {
    json scenario = OneSheet(sheet, {{"name", "Book.xls"}, {"path", "C:\\Data"}});
    if (!excel.empty()) scenario["excel"] = excel;
    Start(scenario);
  }
  static bool Checked(sim::DialogSession& d, const char* name) {
    return d.Shows(name).checked.value_or(false);
  }
  static bool Enabled(sim::DialogSession& d, const char* name) { return d.Shows(name).enabled; }
  static std::string Path(sim::DialogSession& d) { return *d.Shows("lblFile").caption; }
};

TEST_F(PicSaveDialogTest, EmfTakesThePictureFormatAndGifGivesBitmapBackWithoutChoosingIt) {
  StartBook({{"selection", "B2:C3"}});
  person.Dialog([](sim::DialogSession& d) {
    EXPECT_TRUE(Checked(d, "optCopyBitmap"));
    d.Click("optFileEmf");
    EXPECT_FALSE(Enabled(d, "optCopyBitmap"));
    EXPECT_TRUE(Checked(d, "optCopyPicture"));
    EXPECT_EQ(Path(d), "C:\\Data\\Book_Sheet1_B2-C3.emf");
    d.Click("optFileGif");
    EXPECT_TRUE(Enabled(d, "optCopyBitmap"));
    EXPECT_TRUE(Checked(d, "optCopyPicture"));
    EXPECT_EQ(Path(d), "C:\\Data\\Book_Sheet1_B2-C3.gif");
    d.Click("cmdCancel");
  });
  Click({"画像変換(&P)"});
}

TEST_F(PicSaveDialogTest, RefusesHeadingsWithThePictureFormatBeforeAnyQuestion) {
  StartBook({{"selection", "B2:C3"}});
  person
      .Dialog([](sim::DialogSession& d) {
        d.Click("chkHeadings");
        d.Click("optCopyPicture");
        d.Click("cmdOK");
        d.Click("cmdCancel");
      })
      .Answer("OK");
  Click({"画像変換(&P)"});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"], "コピー形式がピクチャの場合、行列番号は出力できません。");
  EXPECT_EQ(box["icon"], "exclamation");
  EXPECT_EQ(box["title"], "Kiravel  画像変換");
}

// A shown comment whose box starts outside the range but covers some of its cells cannot be in
// a framed picture: the person is asked; a hidden one, or one wholly inside, asks nothing.
TEST_F(PicSaveDialogTest, AsksBeforeFramingARangeThatACommentFromOutsideReachesInto) {
  struct Case {
    const char* label;
    double left, top;
    bool visible;
    bool asks;
  };
  // B2:D5 spans 54..216 by 13.5..67.5 points; the comment is 100 by 30.
  const std::vector<Case> cases = {
      {"from A1 into B2", 10, 5, true, true},
      {"hidden", 10, 5, false, false},
      {"inside", 60, 20, true, false},
      {"beside, touching nothing", 250, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    StartBook({{"shapes",
                {{{"name", "Comment 1"}, {"type", "comment"}, {"left", c.left}, {"top", c.top},
                  {"width", 100}, {"height", 30}, {"visible", c.visible}}}},
               {"selection", "B2:D5"}});
    person.Dialog([&](sim::DialogSession& d) {
      if (!Checked(d, "chkHeadings")) d.Click("chkHeadings");
      if (!Checked(d, "chkObject")) d.Click("chkObject");
      d.Click("optFilePng");
      d.Click("cmdOK");
      if (c.asks) d.Click("cmdCancel");  // No left the dialog open
    });
    if (c.asks) {
      person.Answer("No");
    } else {
      person.Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
    }
    Click({"画像変換(&P)"});
    const auto boxes = Boxes();
    if (!c.asks) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_NE(windows.files.File("C:\\Data\\Book_Sheet1_B2-D5.png"), nullptr);
      windows.files.RemoveFile("C:\\Data\\Book_Sheet1_B2-D5.png");
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["text"],
              "選択範囲の左端／上端またはその延長線と一部交差する図形があります。\r\n"
              "行列番号を出力する場合、これらの図形は出力対象となりません。\r\n処理を実行しますか？");
    EXPECT_EQ(boxes[0]["icon"], "question");
    EXPECT_EQ(boxes[0]["buttons"], "YesNo");
    EXPECT_EQ(windows.files.File("C:\\Data\\Book_Sheet1_B2-D5.png"), nullptr);
  }
}

TEST_F(PicSaveDialogTest, RefusesAPathOfMoreThan255AnsiBytes) {
  // C:\Pictures\ (12 bytes), a name of full-width characters (2 bytes each) and ".gif".
  const auto pathOf = [](int bytes) {
    std::string path = "C:\\Pictures\\";
    int left = bytes - 12 - 4;
    while (left >= 2) {
      path += "画";
      left -= 2;
    }
    if (left == 1) path += "a";
    return path + ".gif";
  };
  for (int bytes : {255, 256}) {
    StartBook({{"selection", "B2:C3"}});
    log.Clear();
    person.Dialog([](sim::DialogSession& d) { d.Click("cmdFile"); })
        .File(pathOf(bytes))
        .Dialog([](sim::DialogSession& d) {
          d.Click("cmdOK");
          if (d.Showing()) d.Click("cmdCancel");
        });
    if (bytes == 256) person.Answer("OK");
    if (bytes == 255) person.Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
    Click({"画像変換(&P)"});
    const auto boxes = Boxes();
    if (bytes == 255) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_NE(windows.files.File(pathOf(255)), nullptr);
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0]["text"],
                "ファイル名はパスも含めて255文字(全角は2文字換算)\r\nまでで設定して下さい。");
    }
  }
}

TEST_F(PicSaveDialogTest, TheFileDialogStartsInTheShownFolderWithItsButtonsRelabelled) {
  StartBook({{"selection", "B2:C3"}});
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdFile"); })
      .File("C:\\Pictures\\a.gif")
      .Dialog([](sim::DialogSession& d) {
        EXPECT_EQ(Path(d), "C:\\Pictures\\a.gif");
        // Another format shows the default name again.
        d.Click("optFilePng");
        EXPECT_EQ(Path(d), "C:\\Data\\Book_Sheet1_B2-C3.png");
        d.Click("cmdCancel");
      });
  Click({"画像変換(&P)"});
  const auto shown = OfKind(log, "fileDialog");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["title"], "Kiravel  画像変換 - 保存するファイル名を指定");
  EXPECT_EQ(shown[0]["folder"], "C:\\Data");
  EXPECT_EQ(shown[0]["fileName"], "Book_Sheet1_B2-C3.gif");
  EXPECT_EQ(shown[0]["fileType"], "GIF ファイル(*.gif)");
  EXPECT_EQ(shown[0]["ok"], "OK");
  EXPECT_EQ(shown[0]["cancel"], "Cancel");
}

TEST_F(PicSaveDialogTest, OnlyTheShortcutsThatWereNotThereBeforeAreRemoved) {
  // The Recent folder already holds a.gif.lnk, not Pictures.lnk.
  windows.files.WriteFile(Recent() + "\\a.gif.lnk", 0, {1});
  StartBook({{"selection", "B2:C3"}});
  person
      .Dialog([](sim::DialogSession& d) {
        d.Click("cmdFile");
        d.Click("cmdCancel");
      })
      .File("C:\\Pictures\\a.gif");
  Click({"画像変換(&P)"});
  EXPECT_NE(windows.files.File(Recent() + "\\a.gif.lnk"), nullptr);
  EXPECT_EQ(windows.files.File(Recent() + "\\Pictures.lnk"), nullptr);
}

TEST_F(PicSaveDialogTest, WithAnEmptyRecentFolderBothShortcutsGoAndAnEmptyFileTooButNotAFullOne) {
  windows.files.WriteFile("C:\\Pictures\\empty.gif", 0, {});
  windows.files.WriteFile("C:\\Pictures\\full.gif", 0, {1, 2});
  StartBook({{"selection", "B2:C3"}});
  person
      .Dialog([](sim::DialogSession& d) {
        d.Click("cmdFile");
        d.Click("cmdFile");
        d.Click("cmdCancel");
      })
      .File("C:\\Pictures\\empty.gif")
      .Answer("No")  // the path shown is not the default one: not back to it
      .File("C:\\Pictures\\full.gif");
  Click({"画像変換(&P)"});
  EXPECT_TRUE(windows.workFiles.Dir(Recent() + "\\*.*").empty());
  EXPECT_EQ(windows.files.File("C:\\Pictures\\empty.gif"), nullptr);
  EXPECT_NE(windows.files.File("C:\\Pictures\\full.gif"), nullptr);
}

TEST_F(PicSaveDialogTest, ACurrentPathOnANetworkDriveStartsTheDialogInMyDocuments) {
  sim::windows::SimDrive network;
  network.type = win::drive_type::kRemote;
  windows.drives.Set('N', network);
  Start(OneSheet({{"selection", "B2:C3"}}, {{"name", "Book.xls"}, {"path", "N:\\Share"}}));
  person
      .Dialog([](sim::DialogSession& d) {
        d.Click("cmdFile");
        d.Click("cmdCancel");
      })
      .File(std::nullopt);
  Click({"画像変換(&P)"});
  EXPECT_EQ(OfKind(log, "fileDialog").at(0)["folder"],
            windows.shell.SpecialFolder(win::csidl::kPersonal));
}

TEST_F(PicSaveDialogTest, TheHeadingFrameSkipsHiddenRowsAndAddsAHeadingRowAndColumn) {
  // Windows XP with its own visual style: Excel 2003 draws its headings in its own colours.
  windows.registry.Tree().SetValue({"HKEY_CURRENT_USER", "Control Panel", "Appearance"},
                                   "NewCurrent", win::value_type::kSz, win::RegSzData(""));
  json sheet = {{"cells", {{"B2", "a"}, {"B3", "b"}, {"B4", "c"}}},
                {"hiddenRows", {3}},
                {"selection", "B2:C4"}};
  const auto save = [&](const json& excel, std::vector<std::string> answers) {
    sheet["selection"] = excel.empty() ? "B2:C4" : "R2C2:R4C3";
    StartBook(sheet, excel);
    person.Dialog([](sim::DialogSession& d) {
      if (!Checked(d, "chkHeadings")) d.Click("chkHeadings");  // kept from the run before
      d.Click("optFilePng");
      d.Click("cmdOK");
    });
    for (const auto& answer : answers) person.Answer(answer);
    person.Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
    Click({"画像変換(&P)"});
    return DecodePng(
        *windows.files
             .File("C:\\Data\\" + std::string(excel.empty() ? "Book_Sheet1_B2-C4.png"
                                                            : "Book_Sheet1_R2C2-R4C3.png"))
             ->data);
  };
  const sim::render::Raster a1 = save(json::object(), {});
  // Two visible rows and the heading row; two columns and the heading column (for "100").
  EXPECT_EQ(a1.height, 3 * 18 + 1);
  EXPECT_GT(a1.width, 2 * 72 + 1);
  // The heading cells are drawn in Excel 2003's face colour.
  EXPECT_EQ(a1.At(1, 9), (sim::render::Rgb{239, 235, 222}));
  EXPECT_GT(CountInk(a1, 0, 19, 29, 36), 5);  // "2"
  const sim::render::Raster r1c1 = save({{"referenceStyle", "R1C1"}}, {"Yes"});
  EXPECT_EQ(r1c1.height, 3 * 18 + 1);
  // Without the style (or on older Windows) the headings take the system's button colours.
  windows.registry.Tree()
      .Find({"HKEY_CURRENT_USER", "Control Panel", "Appearance"})
      ->values.clear();
  const sim::render::Raster classic = save(json::object(), {"Yes"});  // overwriting the A1 picture
  EXPECT_EQ(classic.At(1, 9), (sim::render::Rgb{236, 233, 216}));
}

}  // namespace
}  // namespace kiravel::testing
