// The heading frame as the copy puts it on the clipboard: which heading boxes it draws, what
// they say, and how the copy's cells show their conditional formats.

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "addin/tools/picsave/heading_frame.h"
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
  render::Scene CopyFramed(const json& sheet, const json& excel = json::object()) {
    json scenario = OneSheet(sheet, {{"name", "Book.xls"}, {"path", "C:\\Data"}});
    if (!excel.empty()) scenario["excel"] = excel;
    Start(scenario);
    AddinContext& context = addin->Context();
    const picsave::PictureTarget target = picsave::ClassifyTarget(context);
    const picsave::PixelSize pixel = picsave::MeasurePixelSize(context, *target.range);
    picsave::CopyWithHeadings(context, target, 1, true, false, pixel);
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

}  // namespace
}  // namespace kiravel::testing
