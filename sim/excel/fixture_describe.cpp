// Describing the model back in the transcript's shapes.

#include "sim/excel/fixture.h"
#include "sim/excel/fixture_cells.h"
#include "sim/excel/fixture_formats.h"
#include "sim/excel/fixture_rules.h"
#include "sim/excel/fixture_shapes.h"
#include "sim/excel/fixture_vocabulary.h"
#include "sim/excel/grid/address.h"

namespace sim::excel {

namespace {

using nlohmann::json;

std::string A1(const Area& area) { return FormatArea(area, {false, false, RefStyle::A1, {1, 1}}); }

// Runs of consecutive lines: a single one as its number (rows) or letters (columns), a run as
// "3:5" / "D:F".
json DescribeLines(const std::set<int>& lines, bool rows) {
  json list = json::array();
  auto name = [&](int line) { return rows ? std::to_string(line) : ColumnLetters(line); };
  for (auto it = lines.begin(); it != lines.end();) {
    const int first = *it;
    int last = first;
    while (++it != lines.end() && *it == last + 1) last = *it;
    if (first == last) {
      list.push_back(rows ? json(first) : json(name(first)));
    } else {
      list.push_back(name(first) + ":" + name(last));
    }
  }
  return list;
}

void DescribeGrid(const SheetModel& sheet, RefStyle style, json& described) {
  described["cells"] = DescribeCells(sheet);

  described["formats"] = DescribeCellFormats(sheet);

  if (!sheet.conditionalFormats.Empty())
    described["conditionalFormats"] = DescribeConditionalFormats(sheet);
  if (!sheet.validation.Empty()) described["validation"] = DescribeValidation(sheet);
  if (sheet.autoFilterMode) described["autoFilterMode"] = true;

  json merge = json::array();
  for (const auto& area : sheet.MergedAreas()) merge.push_back(A1(area));
  described["merge"] = merge;

  const SheetLayout& layout = sheet.layout;
  if (!layout.HiddenRows().empty()) described["hiddenRows"] = DescribeLines(layout.HiddenRows(), true);
  if (!layout.HiddenColumns().empty()) described["hiddenColumns"] = DescribeLines(layout.HiddenColumns(), false);
  if (!layout.CustomRowHeights().empty()) {
    json heights = json::object();
    for (const auto& [row, height] : layout.CustomRowHeights()) heights[std::to_string(row)] = NumberJson(height);
    described["rowHeights"] = heights;
  }
  if (!layout.CustomColumnWidths().empty()) {
    json widths = json::object();
    for (const auto& [column, width] : layout.CustomColumnWidths()) widths[ColumnLetters(column)] = NumberJson(width);
    described["columnWidths"] = widths;
  }

  // Selection and active cell as a person types them in the workbook's reference style.
  const AddressOptions typed = style == RefStyle::A1 ? AddressOptions{false, false, RefStyle::A1, {1, 1}}
                                                     : AddressOptions{true, true, RefStyle::R1C1, {1, 1}};
  if (sheet.selection.ShapesSelected()) {
    described["selection"] = {{"shapes", sheet.selection.shapes}};
  } else {
    described["selection"] = FormatAreas(sheet.selection.cells, typed, std::string::npos);
  }
  const CellPos active = sheet.selection.activeCell;
  described["activeCell"] = FormatArea(Area::Cell(active.row, active.column), typed);
  if (sheet.rememberedLastCell) {
    described["lastCell"] = A1(Area::Cell(sheet.rememberedLastCell->row, sheet.rememberedLastCell->column));
  }

  described["shapes"] = DescribeShapes(sheet);
}

json DescribeSheet(const SheetModel& sheet, RefStyle style) {
  json described{{"name", sheet.Name()},
                 {"type", ValueWord(SheetKindWords(), static_cast<int32_t>(sheet.Kind()))},
                 {"protected", sheet.protectContents}};
  if (sheet.enableSelection != EnableSelection::Normal) {
    described["enableSelection"] = ValueWord(EnableSelectionWords(), static_cast<int32_t>(sheet.enableSelection));
  }
  if (HasCells(sheet.Kind())) {
    DescribeGrid(sheet, style, described);
  } else if (!sheet.shapes.Empty()) {
    described["shapes"] = DescribeShapes(sheet);
    if (sheet.selection.ShapesSelected()) described["selection"] = {{"shapes", sheet.selection.shapes}};
  }
  return described;
}

json DescribeWorkbook(const ExcelModel& model, const WorkbookModel& workbook) {
  const RefStyle style = model.settings.referenceStyle == kiravel::xl::xlR1C1 ? RefStyle::R1C1 : RefStyle::A1;
  json window{{"state", ValueWord(WindowStateWords(), workbook.window.state)},
              {"displayGridlines", workbook.window.displayGridlines}};
  if (workbook.window.caption != workbook.Name()) window["caption"] = workbook.window.caption;
  json selected = json::array();
  for (const auto* sheet : workbook.window.selectedSheets) selected.push_back(sheet->Name());
  json sheets = json::array();
  for (const auto& sheet : workbook.Sheets()) sheets.push_back(DescribeSheet(*sheet, style));
  json described{{"name", workbook.Name()},
                 {"path", workbook.Path()},
                 {"hidden", workbook.hidden},
                 {"shared", workbook.shared},
                 {"saved", workbook.saved},
                 {"displayDrawingObjects", ValueWord(DisplayDrawingObjectWords(), workbook.displayDrawingObjects)},
                 {"window", std::move(window)},
                 {"activeSheet", workbook.window.activeSheet ? json(workbook.window.activeSheet->Name()) : json()},
                 {"selectedSheets", std::move(selected)},
                 {"sheets", std::move(sheets)}};
  if (model.ActiveWorkbook() == &workbook) described["active"] = true;
  if (workbook.protectStructure) described["protectStructure"] = true;
  if (json colors = DescribePalette(workbook); !colors.empty()) described["colors"] = colors;
  return described;
}

json DescribeControls(const ControlList& list, bool addInOnly) {
  json controls = json::array();
  for (const auto& control : list.items) {
    if (addInOnly && control->builtIn) continue;
    controls.push_back({{"caption", control->caption},
                        {"beginGroup", control->beginGroup},
                        {"controls", control->children ? DescribeControls(*control->children, false) : json::array()}});
  }
  return controls;
}

}  // namespace

json DescribeWorkbooks(const ExcelModel& model) {
  json workbooks = json::array();
  for (const auto& workbook : model.Workbooks()) workbooks.push_back(DescribeWorkbook(model, *workbook));
  return workbooks;
}

json DescribeExcelSettings(const ExcelModel& model) {
  const ApplicationSettings& s = model.settings;
  return {{"calculation", ValueWord(CalculationWords(), s.calculation)},
          {"copyObjectsWithCells", s.copyObjectsWithCells},
          {"enableEvents", s.enableEvents},
          {"displayAlerts", s.displayAlerts},
          {"displayStatusBar", s.displayStatusBar},
          {"screenUpdating", s.screenUpdating},
          {"statusBar", s.statusBar ? json(*s.statusBar) : json(false)},
          {"cutCopyMode", s.cutCopyMode == 0 ? json(false) : json(ValueWord(CutCopyModeWords(), s.cutCopyMode))},
          {"cursor", s.cursor},
          {"referenceStyle", ValueWord(ReferenceStyleWords(), s.referenceStyle)}};
}

json DescribeMenus(const ExcelModel& model) {
  json menus = json::object();
  for (const char* name : {"Worksheet Menu Bar", "Chart Menu Bar"}) {
    auto bar = model.commandBars.Find(name);
    menus[name] = bar ? DescribeControls(*bar->controls, true) : json::array();
  }
  return menus;
}

}  // namespace sim::excel
