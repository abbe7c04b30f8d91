// The heading frame as the copy puts it on the clipboard: which heading boxes it draws, what
// they say, how the copy's cells show their conditional formats, and which objects and comments
// it keeps.

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "addin/core/host/shapes.h"
#include "addin/core/xl_constants.h"
#include "addin/tools/picsave/heading_frame.h"
#include "addin/tools/picsave/heading_objects.h"
#include "addin/tools/picsave/picture_target.h"
#include "sim/excel/api/picture_clipboard.h"
#include "tests/addin/addin_fixture.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;
namespace render = sim::render;

class HeadingFrameTest : public AddinFixture {
 protected:
  // Copies the selection of the sheet with headings, and answers the picture left on the
  // clipboard.
  render::Scene CopyFramed(const json& sheet, const json& excel = json::object(),
                           bool objects = false) {
    json scenario = OneSheet(sheet, {{"name", "Book.xls"}, {"path", "C:\\Data"}});
    if (!excel.empty()) scenario["excel"] = excel;
    Start(scenario);
    AddinContext& context = addin->Context();
    const picsave::PictureTarget target = picsave::ClassifyTarget(context);
    const picsave::PixelSize pixel = picsave::MeasurePixelSize(context, *target.range);
    picsave::CopyWithHeadings(context, target, 1, true, objects, pixel);
    return Clipboard();
  }

  // The selection of the same sheet copied as a picture without the frame.
  render::Scene CopyPlain(const json& sheet) {
    Start(OneSheet(sheet, {{"name", "Book.xls"}, {"path", "C:\\Data"}}));
    AddinContext& context = addin->Context();
    picsave::CopyTargetPicture(context, picsave::ClassifyTarget(context), 1, xl::xlBitmap, true);
    return Clipboard();
  }

  render::Scene Clipboard() {
    const auto picture = sim::excel::PictureOnClipboard(Excel().Model());
    EXPECT_NE(picture, nullptr);
    return picture ? *picture : render::Scene{};
  }

  static const render::TextRun* RunOf(const render::Scene& scene, const std::string& text) {
    for (const render::Item& item : scene.items) {
      const auto* run = std::get_if<render::TextRun>(&item);
      if (run && run->text == text) return run;
    }
    return nullptr;
  }

  // The texts of the heading boxes: those left of the cell's column (rows) or above its row
  // (columns), in the order drawn.
  struct Labels {
    std::vector<std::string> rows, columns;
  };
  static Labels LabelsBeside(const render::Scene& scene, const render::TextRun& cell) {
    Labels labels;
    for (const render::Item& item : scene.items) {
      const auto* run = std::get_if<render::TextRun>(&item);
      if (!run || run->text.empty()) continue;
      if (run->box.Right() <= cell.box.x + 1) labels.rows.push_back(run->text);
      if (run->box.Bottom() <= cell.box.y + 1) labels.columns.push_back(run->text);
    }
    return labels;
  }

  // The colour of the fill drawn under the point, the last one drawn; white without one.
  static render::Rgb FillAt(const render::Scene& scene, double x, double y) {
    render::Rgb color = render::kWhite;
    for (const render::Item& item : scene.items) {
      const auto* fill = std::get_if<render::FillBox>(&item);
      if (fill && fill->box.x <= x && x < fill->box.Right() && fill->box.y <= y &&
          y < fill->box.Bottom())
        color = fill->fill.back;
    }
    return color;
  }
};

TEST_F(HeadingFrameTest, AHiddenRowGetsNoBoxAndTheOthersKeepTheirNumbersInBothStyles) {
  json sheet = {{"cells", {{"B2", "a"}, {"B3", "b"}, {"B4", "c"}}}, {"hiddenRows", {3}}};
  struct Case {
    json excel;
    const char* selection;
    std::vector<std::string> columns;
  };
  const std::vector<Case> cases = {
      {json::object(), "B2:C4", {"B", "C"}},
      // R1C1: the columns are numbered too.
      {{{"referenceStyle", "R1C1"}}, "R2C2:R4C3", {"2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    sheet["selection"] = c.selection;
    const render::Scene scene = CopyFramed(sheet, c.excel);
    const render::TextRun* first = RunOf(scene, "a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RunOf(scene, "b"), nullptr);  // on the hidden row
    const Labels labels = LabelsBeside(scene, *first);
    EXPECT_EQ(labels.rows, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(labels.columns, c.columns);
  }
}

TEST_F(HeadingFrameTest, AMetConditionShowsAsAPlainFormatAndAnUnmetOneLeavesTheCellsOwn) {
  const json sheet = {
      {"cells", {{"B2", 7}, {"B3", 1}}},
      {"formats", {{{"range", "B3"}, {"interior", {{"colorIndex", 6}, {"pattern", 1}}}}}},
      {"conditionalFormats",
       {{{"range", "B2:B3"},
         {"conditions",
          {{{"type", 1}, {"operator", 5}, {"formula1", "=5"}, {"interior", {{"colorIndex", 3}}}}}}}}},
      {"selection", "B2:C3"}};
  const render::Scene scene = CopyFramed(sheet);
  const render::TextRun* met = RunOf(scene, "7");
  const render::TextRun* unmet = RunOf(scene, "1");
  ASSERT_NE(met, nullptr);
  ASSERT_NE(unmet, nullptr);
  const auto middle = [](const render::TextRun& run) {
    return std::pair{run.box.x + 3, run.box.y + run.box.height / 2};
  };
  const auto [metX, metY] = middle(*met);
  const auto [unmetX, unmetY] = middle(*unmet);
  EXPECT_EQ(FillAt(scene, metX, metY), (render::Rgb{255, 0, 0}));
  EXPECT_EQ(FillAt(scene, unmetX, unmetY), (render::Rgb{255, 255, 0}));
}

json Comment(const char* name, double left, double top, bool visible, const char* text = "") {
  return {{"name", name}, {"type", "comment"}, {"left", left}, {"top", top},  {"width", 60},
          {"height", 30},  {"visible", visible}, {"text", text}};
}

json Rectangle(const char* name, double left, double top) {
  return {{"name", name}, {"type", "rectangle"}, {"left", left}, {"top", top}, {"width", 20},
          {"height", 10}};
}

// Columns are 54 pt wide and rows 13.5 pt high, so B2:D5 spans 54..216 by 13.5..67.5.
TEST_F(HeadingFrameTest, ObjectsOutsideTheCopyRangeGoAndShownCommentsInsideFloatFree) {
  struct Expected {
    std::string name;
    bool visible;
    int32_t placement;
  };
  struct Case {
    const char* label;
    json shapes;
    bool objects;
    std::vector<Expected> left;  // the shapes still on the sheet
    std::vector<std::string> kept;
  };
  const json all = {Rectangle("Rectangle 1", 60, 20), Rectangle("Rectangle 2", 5, 2),
                    Comment("Comment 3", 120, 30, true), Comment("Comment 4", 250, 100, true),
                    Comment("Comment 5", 60, 20, false)};
  const std::vector<Case> cases = {
      {"objects included",
       all,
       true,
       {{"Rectangle 1", true, xl::xlMove},
        {"Comment 3", true, xl::xlFreeFloating},
        {"Comment 4", false, xl::xlMoveAndSize},
        {"Comment 5", false, xl::xlMoveAndSize}},
       {"Comment 3"}},
      {"objects left out",
       all,
       false,
       {{"Comment 3", true, xl::xlMoveAndSize},
        {"Comment 4", true, xl::xlMoveAndSize},
        {"Comment 5", false, xl::xlMoveAndSize}},
       {}},
      // Comments are objects too, though not drawing objects.
      {"comments only",
       {Comment("Comment 1", 120, 30, true), Comment("Comment 2", 250, 100, true)},
       true,
       {{"Comment 1", true, xl::xlFreeFloating}, {"Comment 2", false, xl::xlMoveAndSize}},
       {"Comment 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(OneSheet({{"shapes", c.shapes}}));
    const auto sheet = host::As<host::Worksheet>(Excel().Application()->ActiveSheet());
    ASSERT_NE(sheet, nullptr);
    const auto kept = picsave::PrepareObjectsOnCopy(*Excel().Application(), *sheet,
                                                    sheet->Range("B2:D5"), c.objects);
    const auto shapes = sheet->Shapes();
    std::vector<Expected> left;
    for (int32_t i = 1; i <= shapes->Count(); ++i) {
      const auto shape = shapes->Item(i);
      left.push_back({shape->Name(), shape->Visible(), shape->Placement()});
    }
    ASSERT_EQ(left.size(), c.left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(left[i].name, c.left[i].name);
      EXPECT_EQ(left[i].visible, c.left[i].visible) << left[i].name;
      EXPECT_EQ(left[i].placement, c.left[i].placement) << left[i].name;
    }
    std::vector<std::string> keptNames;
    for (const auto& comment : kept) keptNames.push_back(comment.name);
    EXPECT_EQ(keptNames, c.kept);
  }
}

TEST_F(HeadingFrameTest, AShownCommentInsideIsDrawnAtItsPlaceOverTheCellsAndOneOutsideIsNot) {
  // Comment 2 starts in A1 and reaches over B2: without hiding it would show in the frame.
  const json sheet = {{"cells", {{"B2", "x"}}},
                      {"shapes",
                       {Comment("Comment 1", 120, 30, true, "note"),
                        Comment("Comment 2", 5, 2, true, "away"), Rectangle("Rectangle 3", 5, 40)}},
                      {"selection", "B2:D5"}};
  const auto offset = [](const render::Scene& scene) {
    const render::TextRun* cell = RunOf(scene, "x");
    const render::TextRun* note = RunOf(scene, "note");
    EXPECT_NE(cell, nullptr);
    EXPECT_NE(note, nullptr);
    return cell && note ? std::pair{note->box.x - cell->box.x, note->box.y - cell->box.y}
                        : std::pair{0.0, 0.0};
  };
  const auto plain = offset(CopyPlain(sheet));
  const render::Scene scene = CopyFramed(sheet, json::object(), true);
  const auto framed = offset(scene);
  EXPECT_NEAR(framed.first, plain.first, 1);
  EXPECT_NEAR(framed.second, plain.second, 1);
  EXPECT_EQ(RunOf(scene, "away"), nullptr);
  // The comment's box: Excel's pale yellow.
  const bool yellowBox = std::any_of(scene.items.begin(), scene.items.end(), [](const auto& item) {
    const auto* path = std::get_if<render::Path>(&item);
    return path && path->fill == render::Rgb{255, 255, 225};
  });
  EXPECT_TRUE(yellowBox);
}

}  // namespace
}  // namespace kiravel::testing
