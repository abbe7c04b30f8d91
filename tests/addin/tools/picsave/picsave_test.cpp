// Picture export from the menu: the files it writes (decoded by the libraries' own readers),
// the refusals and warnings of its checks, the default names, the settings it keeps, the copy
// to the destination and the follow-up choices.

#include <string>
#include <vector>

#include "addin/shared/win/shell.h"
#include "addin/tools/picsave/picsave_files.h"
#include "addin/tools/picsave/picture_target.h"
#include "sim/common/event_transcript.h"
#include "sim/forms/dialog_session.h"
#include "sim/render/picture_info.h"
#include "tests/addin/addin_fixture.h"
#include "tests/support/picture_readers.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;

constexpr const char* kTitle = "Kiravel  画像変換";

class PicSaveTest : public AddinFixture {
 protected:
  void SetUp() override {
    windows.files.AddFolder("C:\\Data");
    windows.files.AddFolder("C:\\Temp");
    windows.files.AddFolder(windows.shell.SpecialFolder(win::csidl::kRecent));
    windows.workFiles.SetEnvironment("TMP", "C:\\Temp");
  }
  // A saved workbook C:\Data\Book.xls with one sheet.
  void StartBook(const json& sheet, const json& excel = json::object()) {
    json scenario = OneSheet(sheet, {{"name", "Book.xls"}, {"path", "C:\\Data"}});
    if (!excel.empty()) scenario["excel"] = excel;
    Start(scenario);
  }
  // The settings page accepted with the actions given, then the follow-up page closed.
  void Save(sim::ScriptedPerson::DialogActions page0) {
    person.Dialog(std::move(page0)).Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
    Click({"画像変換(&P)"});
  }
  const sim::windows::SimFile* File(const std::string& path) { return windows.files.File(path); }
  std::vector<std::string> TempFiles() { return windows.workFiles.Dir("C:\\Temp\\*.*"); }
};

json Table() {
  return {
      {"cells", {{"B2", "品名"}, {"C2", "数量"}, {"B3", "りんご"}, {"C3", 12}}},
      {"formats",
       {{{"range", "B2:C2"}, {"interior", {{"colorIndex", 6}, {"pattern", 1}}}},
        {{"range", "B3:C3"}, {"borders", {{"bottom", {{"lineStyle", 1}, {"weight", -4138}}}}}}}},
      {"selection", "B2:C3"}};
}

TEST_F(PicSaveTest, SavesARangeAsAPngThatShowsItsCellsAndLeavesNoWorkFile) {
  StartBook(Table());
  Save([](sim::DialogSession& d) {
    d.Click("optFilePng");
    d.Click("cmdOK");
  });
  const auto* file = File("C:\\Data\\Book_Sheet1_B2-C3.png");
  ASSERT_NE(file, nullptr);
  const sim::render::Raster png = DecodePng(*file->data);
  EXPECT_EQ(png.width, 145);  // two columns of 72 pixels and the closing gridline
  EXPECT_EQ(png.height, 37);
  EXPECT_EQ(png.At(60, 9), (sim::render::Rgb{255, 255, 0}));     // the yellow header fill
  EXPECT_EQ(png.At(100, 35), sim::render::kBlack);               // the medium bottom border
  EXPECT_EQ(png.At(72, 27), (sim::render::Rgb{192, 192, 192}));  // a gridline
  EXPECT_GT(CountInk(png, 3, 19, 60, 35), 10);                   // "りんご"
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(windows.settings.GetSetting("Quorvane", "PicSave", "PicFormat"), "PNG");
  EXPECT_EQ(windows.settings.GetSetting("Quorvane", "PicSave", "Operation"), "1");
  EXPECT_EQ(App().CutCopyMode(), 0);
}

TEST_F(PicSaveTest, SavesWithoutGridlinesWhenTheyAreUnticked) {
  StartBook(Table());
  Save([](sim::DialogSession& d) {
    d.Click("chkGridLine");
    d.Click("optFileGif");
    d.Click("cmdOK");
  });
  const auto gif = DecodeGif(*File("C:\\Data\\Book_Sheet1_B2-C3.gif")->data);
  EXPECT_EQ(gif.paletteSize, 256);
  EXPECT_EQ(gif.pixels.At(72, 27), sim::render::kWhite);
  // The window's own gridline setting is given back.
  EXPECT_TRUE(App().ActiveWindow()->DisplayGridlines());
}

TEST_F(PicSaveTest, RefusesARangeWiderOrTallerThan5000Points) {
  // Twelve rows of 409 points and one of 92 make 5000 points exactly.
  json heights = json::object();
  for (int row = 1; row <= 12; ++row) heights[std::to_string(row)] = 409;
  heights["13"] = 92;
  StartBook({{"rowHeights", heights}, {"selection", "A1:A13"}});
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdCancel"); });
  Click({"画像変換(&P)"});
  EXPECT_TRUE(Boxes().empty());
  heights["13"] = 93;
  StartBook({{"rowHeights", heights}, {"selection", "A1:A13"}});
  person.Answer("OK");
  Click({"画像変換(&P)"});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"], "選択されたセル範囲が大きすぎます。");
  EXPECT_EQ(box["icon"], "critical");
  EXPECT_EQ(box["title"], kTitle);
}

TEST_F(PicSaveTest, RefusesAnObjectWiderThan5000Points) {
  const auto boxesFor = [this](double width) {
    log.Clear();
    StartBook({{"shapes", {{{"name", "Rectangle 1"}, {"type", "rectangle"}, {"width", width},
                            {"height", 20}}}},
               {"selection", {{"shapes", {"Rectangle 1"}}}}});
    if (width <= 5000) {
      person.Dialog([](sim::DialogSession& d) { d.Click("cmdCancel"); });
    } else {
      person.Answer("OK");
    }
    Click({"画像変換(&P)"});
    return Boxes();
  };
  EXPECT_TRUE(boxesFor(5000).empty());
  const auto boxes = boxesFor(5001);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "選択されたオブジェクトが大きすぎます。");
  EXPECT_EQ(boxes[0]["icon"], "critical");
}

TEST_F(PicSaveTest, WarnsOfHeadingObstaclesPast100RowsOr50Columns) {
  StartBook({{"selection", "A1:AX100"}});  // 100 rows, 50 columns: no warning
  person.Dialog([](sim::DialogSession& d) {
    EXPECT_TRUE(d.Shows("chkHeadings").enabled);
    d.Click("cmdCancel");
  });
  Click({"画像変換(&P)"});
  EXPECT_TRUE(Boxes().empty());

  StartBook({{"selection", "A1:AY101"}});
  person.Answer("OK").Dialog([](sim::DialogSession& d) {
    EXPECT_FALSE(d.Shows("chkHeadings").enabled);
    d.Click("cmdCancel");
  });
  Click({"画像変換(&P)"});
  const json box = OnlyBox();
  EXPECT_EQ(box["text"],
            "選択されたセル範囲が100行／50列を超えています。\r\n行列番号は出力できません。\r\n続行"
            "しますか？");
  EXPECT_EQ(box["icon"], "question");
  EXPECT_EQ(box["buttons"], "OKCancel");
}

TEST_F(PicSaveTest, ARangeOnTheLastRowCannotHaveHeadingsAndCancelEndsTheRun) {
  StartBook({{"selection", "A65535:B65536"}});
  person.Answer("Cancel");
  Click({"画像変換(&P)"});
  EXPECT_EQ(OnlyBox()["text"],
            "選択されたセル範囲がシートの最終行／最終列を含んでいます。\r\n行列番号は出力できません"
            "。\r\n続行しますか？");
  EXPECT_TRUE(OfKind(log, "dialog").empty());
}

// Each obstacle on its own: one row or one column past the limit, the sheet's last row or last
// column; the warning names it and the run goes on to the dialog with headings disabled.
TEST_F(PicSaveTest, EachHeadingObstacleAloneWarnsAndDisablesHeadings) {
  struct Case {
    const char* selection;
    const char* obstacle;
    json shapes = json::array();
  };
  // A shown comment whose box ends in the last column (the sheet is 13824 points wide).
  const json lastColumnComment = {{"name", "Comment 1"}, {"type", "comment"}, {"left", 13790},
                                  {"top", 5},           {"width", 34},        {"height", 20},
                                  {"visible", true}};
  const std::vector<Case> cases = {
      {"A1:AX101", "選択されたセル範囲が100行／50列を超えています。"},
      {"A1:AY100", "選択されたセル範囲が100行／50列を超えています。"},
      {"A65536", "選択されたセル範囲がシートの最終行／最終列を含んでいます。"},
      {"IV1", "選択されたセル範囲がシートの最終行／最終列を含んでいます。"},
      {"B2:C3", "シートの最終行／最終列と重複するオブジェクトが存在します。", {lastColumnComment}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    log.Clear();
    StartBook({{"selection", c.selection}, {"shapes", c.shapes}});
    bool headingsEnabled = true;
    person.Answer("OK").Dialog([&](sim::DialogSession& d) {
      headingsEnabled = d.Shows("chkHeadings").enabled;
      d.Click("cmdCancel");
    });
    Click({"画像変換(&P)"});
    EXPECT_EQ(OnlyBox()["text"],
              std::string(c.obstacle) + "\r\n行列番号は出力できません。\r\n続行しますか？");
    EXPECT_FALSE(headingsEnabled);
  }
}

TEST_F(PicSaveTest, NamesTheFileAfterTheRangeInTheReferenceStyleAndAfterSeveralObjects) {
  const auto pathShown = [this](const json& sheet, const json& excel) {
    std::string caption;
    StartBook(sheet, excel);
    person.Dialog([&](sim::DialogSession& d) {
      caption = *d.Shows("lblFile").caption;
      d.Click("cmdCancel");
    });
    Click({"画像変換(&P)"});
    return caption;
  };
  EXPECT_EQ(pathShown({{"selection", "B2:C5"}}, json::object()), "C:\\Data\\Book_Sheet1_B2-C5.gif");
  EXPECT_EQ(pathShown({{"selection", "R2C2:R5C3"}}, {{"referenceStyle", "R1C1"}}),
            "C:\\Data\\Book_Sheet1_R2C2-R5C3.gif");
  // The command takes one area; the name of several loses the commas between them.
  StartBook({{"selection", "B2:C5,E7"}});
  EXPECT_EQ(picsave::DefaultBaseName(addin->Context(), picsave::ClassifyTarget(addin->Context())),
            "C:\\Data\\Book_Sheet1_B2-C5E7");
  const json ovals = {
      {{"name", "Oval 1"}, {"type", "oval"}, {"width", 20}, {"height", 20}},
      {{"name", "Oval 2"}, {"type", "oval"}, {"left", 30}, {"width", 20}, {"height", 20}},
      {{"name", "Oval 3"}, {"type", "oval"}, {"left", 60}, {"width", 20}, {"height", 20}}};
  EXPECT_EQ(
      pathShown({{"shapes", ovals}, {"selection", {{"shapes", {"Oval 1", "Oval 2", "Oval 3"}}}}},
                json::object()),
      "C:\\Data\\Book_Sheet1_Oval 1_+2.gif");
}

TEST_F(PicSaveTest, NeedsMoreFreeBytesThanTheWorkFileTakesInWholeSectors) {
  const auto saveTo = [this](std::uint64_t freeBytes) {
    sim::windows::SimDrive drive;
    drive.type = win::drive_type::kRemovable;
    drive.freeBytes = freeBytes;
    windows.drives.Set('A', drive);
    windows.files.AddFolder("A:\\");
    StartBook(Table());
    person
        .Dialog([](sim::DialogSession& d) {
          d.Click("optFilePng");
          d.Click("cmdFile");
          d.Click("cmdOK");
        })
        .File("A:\\t.png");
  };
  // A first run measures the picture's size on a large disk.
  saveTo(1 << 20);
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
  Click({"画像変換(&P)"});
  const std::uint64_t bytes = File("A:\\t.png")->bytes;
  const std::uint64_t required = (bytes / 512 + 1) * 512;
  windows.files.RemoveFile("A:\\t.png");
  log.Clear();
  windows.settings.SaveSetting("Quorvane", "PicSave", "Operation", "3");
  saveTo(required);
  person.Answer("OK");
  Click({"画像変換(&P)"});
  EXPECT_EQ(File("A:\\t.png"), nullptr);
  const auto boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back()["text"],
            "ドライブの空き容量が足りないため\r\nファイルを保存できませんでした。");
  EXPECT_EQ(boxes.back()["icon"], "critical");
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(windows.settings.GetSetting("Quorvane", "PicSave", "Operation"), "3");  // not written
  // One byte more and the picture is saved.
  saveTo(required + 1);
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdOpen"); });
  Click({"画像変換(&P)"});
  EXPECT_NE(File("A:\\t.png"), nullptr);
}

// The destination needs more free bytes than the work file's whole sectors and one more: 1024
// bytes need more than 1536.
TEST(PicSaveSpaceTest, RequiredBytesAreWholeSectorsAndOneMore) {
  const std::vector<std::pair<std::int64_t, std::uint64_t>> cases = {
      {0, 512}, {1, 512}, {511, 512}, {512, 1024}, {1023, 1024}, {1024, 1536}, {1025, 1536}};
  for (const auto& [length, required] : cases) {
    EXPECT_EQ(picsave::RequiredDestinationBytes(length), required) << length;
  }
}

TEST_F(PicSaveTest, CancellingLeavesNoWorkFileAndWritesNoSetting) {
  StartBook(Table());
  person.Dialog([](sim::DialogSession& d) {
    d.Click("optFileJpeg");
    d.Click("cmdCancel");
  });
  Click({"画像変換(&P)"});
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(windows.settings.GetSetting("Quorvane", "PicSave", "PicFormat"), std::nullopt);
  EXPECT_TRUE(windows.files.Written().empty());
}

TEST_F(PicSaveTest, UnderExcel2000AStoredEmfBecomesGifWhenTheMetafileTestFails) {
  windows.settings.SaveSetting("Quorvane", "PicSave", "PicFormat", "EMF");
  StartBook({{"selection", "A1:AE2"}}, {{"version", "9.0"}});  // 31 columns: 2233 pixels
  person.Answer("OK").Dialog([](sim::DialogSession& d) {
    EXPECT_TRUE(*d.Shows("optFileGif").checked);
    EXPECT_FALSE(d.Shows("optFileEmf").enabled);
    d.Click("cmdCancel");
  });
  Click({"画像変換(&P)"});
  EXPECT_EQ(OnlyBox()["text"],
            "選択されたセル範囲の大きさではEMF形式では出力できません。\r\n続行しますか？");
}

TEST_F(PicSaveTest,
       OffersPaintFromVersion51ForPngInternetExplorerOnlyForGifAndJpegAndNeverEmfToPaint) {
  const std::string paint = "C:\\WINDOWS\\system32\\mspaint.exe";
  const auto offered = [&](const char* format, const char* version) {
    for (const std::string& written : windows.files.Written()) windows.files.RemoveFile(written);
    windows.files.AddFile(paint, 0, 1);
    windows.shell.SetVersion(
        paint, sim::windows::ProgramVersion{static_cast<std::uint16_t>(version[0] - '0'),
                                            static_cast<std::uint16_t>(version[2] - '0'), 0, 0});
    windows.registry.Tree().SetValue(
        {"HKEY_CLASSES_ROOT", "Paint.Picture", "protocol", "StdFileEditing", "server"}, "",
        win::value_type::kSz, win::RegSzData(paint));
    StartBook(Table());
    std::pair<bool, bool> shown;
    person
        .Dialog([&](sim::DialogSession& d) {
          d.Click(format);
          d.Click("cmdOK");
        })
        .Dialog([&](sim::DialogSession& d) {
          shown = {d.Shows("optOpenPaint").enabled, d.Shows("optOpenIE").enabled};
          d.Click("cmdOpen");
        });
    Click({"画像変換(&P)"});
    return shown;
  };
  EXPECT_EQ(offered("optFilePng", "5.1"), (std::pair{true, false}));
  EXPECT_EQ(offered("optFilePng", "5.0"), (std::pair{false, false}));
  EXPECT_EQ(offered("optFileGif", "5.0"), (std::pair{true, true}));
  EXPECT_EQ(offered("optFileJpeg", "4.9"), (std::pair{false, true}));
  EXPECT_EQ(offered("optFileEmf", "6.1"), (std::pair{false, false}));
}

TEST_F(PicSaveTest, OpensTheFileInPaintAndRemembersTheChoice) {
  const std::string paint = "C:\\WINDOWS\\system32\\mspaint.exe";
  windows.files.AddFile(paint, 0, 1);
  windows.shell.SetVersion(paint, sim::windows::ProgramVersion{5, 1, 2600, 0});
  windows.registry.Tree().SetValue(
      {"HKEY_CLASSES_ROOT", "Paint.Picture", "protocol", "StdFileEditing", "server"}, "",
      win::value_type::kSz, win::RegSzData(paint));
  StartBook(Table());
  person.Dialog([](sim::DialogSession& d) { d.Click("cmdOK"); }).Dialog([](sim::DialogSession& d) {
    d.Click("optOpenPaint");
    d.Click("cmdOpen");
  });
  Click({"画像変換(&P)"});
  ASSERT_EQ(windows.shell.Started().size(), 1u);
  EXPECT_EQ(windows.shell.Started()[0].commandLine, paint + " \"C:\\Data\\Book_Sheet1_B2-C3.gif\"");
  EXPECT_EQ(windows.settings.GetSetting("Quorvane", "PicSave", "Operation"), "2");
}

TEST_F(PicSaveTest, SavesSeveralObjectsAChartObjectAndAChartSheet) {
  const json chart = {{"type", "column"},
                      {"categories", {"東", "西"}},
                      {"series", {{{"name", "売上"}, {"values", {3, 5}}}}}};
  StartBook({{"shapes",
              {{{"name", "Chart 1"},
                {"type", "chart"},
                {"left", 10},
                {"top", 10},
                {"width", 240},
                {"height", 160},
                {"chart", chart}}}},
             {"selection", {{"shapes", {"Chart 1"}}}}});
  Save([](sim::DialogSession& d) {
    EXPECT_FALSE(d.Shows("optCopyPicture").enabled);
    d.Click("optFileJpeg");
    d.Click("cmdOK");
  });
  const auto* jpeg = File("C:\\Data\\Book_Sheet1_Chart 1.jpg");
  ASSERT_NE(jpeg, nullptr);
  const sim::render::Raster pixels = DecodeJpeg(*jpeg->data);
  EXPECT_EQ(pixels.width, 309);  // the chart area: 232 x 152 points
  EXPECT_EQ(pixels.height, 203);
  EXPECT_FALSE(windows.settings.GetSetting("Quorvane", "PicSave", "CopyFormat").has_value());

  Start(
      {{"workbooks",
        {{{"name", "Book.xls"},
          {"path", "C:\\Data"},
          {"activeSheet", "グラフ1"},
          {"sheets",
           {{{"name", "Sheet1"}}, {{"name", "グラフ1"}, {"type", "chart"}, {"chart", chart}}}}}}}});
  Save([](sim::DialogSession& d) {
    EXPECT_EQ(*d.Shows("lblCaption").caption, "選択したグラフシートを画像変換して保存します。");
    for (const char* name :
         {"chkGridLine", "chkObject", "chkHeadings", "optCopyPicture", "optCopyBitmap"}) {
      EXPECT_FALSE(d.Shows(name).enabled) << name;
    }
    d.Click("optFileEmf");
    d.Click("cmdOK");
  });
  const auto* emf = File("C:\\Data\\Book_グラフ1.emf");
  ASSERT_NE(emf, nullptr);
  const EmfFile records = ReadEmf(*emf->data);
  EXPECT_EQ(records.boundsRight, 906);  // 680 points
  EXPECT_EQ(records.headerRecords, records.records.size());
  const auto texts = records.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "東"), texts.end());
}

}  // namespace
}  // namespace kiravel::testing
