// Loading the scenario's "excel" and "workbooks" objects into the model.

#include <algorithm>
#include <charconv>

#include "addin/core/host_error.h"
#include "sim/excel/fixture.h"
#include "sim/excel/fixture_cells.h"
#include "sim/excel/fixture_charts.h"
#include "sim/excel/fixture_formats.h"
#include "sim/excel/fixture_node.h"
#include "sim/excel/fixture_rules.h"
#include "sim/excel/fixture_shapes.h"
#include "sim/excel/fixture_vocabulary.h"
#include "sim/excel/format/cell_text.h"
#include "sim/excel/grid/address.h"
#include "sim/excel/grid/area_algebra.h"

namespace sim::excel {

namespace {

int32_t ReadWord(const FixtureNode& node, const Vocabulary& words) {
  auto value = WordValue(words, node.String());
  if (!value) node.Fail("expected " + WordChoices(words));
  return *value;
}

void LoadSettings(ApplicationSettings& settings, const FixtureNode& excel) {
  excel.ExpectKeys({"version", "referenceStyle", "calculation", "copyObjectsWithCells", "editMode", "designMode",
                    "enableEvents", "displayAlerts", "displayStatusBar", "screenUpdating", "statusBar",
                    "cutCopyMode", "cursor", "caption"});
  if (auto version = excel.Find("version")) {
    settings.version = version->String();
    if (settings.version != "9.0" && settings.version != "10.0" && settings.version != "11.0") {
      version->Fail("expected \"9.0\", \"10.0\" or \"11.0\"");
    }
  }
  if (auto style = excel.Find("referenceStyle")) settings.referenceStyle = ReadWord(*style, ReferenceStyleWords());
  if (auto calculation = excel.Find("calculation")) settings.calculation = ReadWord(*calculation, CalculationWords());
  settings.copyObjectsWithCells = excel.BoolOr("copyObjectsWithCells", settings.copyObjectsWithCells);
  settings.editMode = excel.BoolOr("editMode", settings.editMode);
  settings.designMode = excel.BoolOr("designMode", settings.designMode);
  settings.enableEvents = excel.BoolOr("enableEvents", settings.enableEvents);
  settings.displayAlerts = excel.BoolOr("displayAlerts", settings.displayAlerts);
  settings.displayStatusBar = excel.BoolOr("displayStatusBar", settings.displayStatusBar);
  settings.screenUpdating = excel.BoolOr("screenUpdating", settings.screenUpdating);
  settings.caption = excel.StringOr("caption", settings.caption);
  if (auto statusBar = excel.Find("statusBar")) {
    if (statusBar->Json() == false) {
      settings.statusBar.reset();
    } else {
      settings.statusBar = statusBar->String();
    }
  }
  if (auto mode = excel.Find("cutCopyMode")) {
    settings.cutCopyMode = mode->Json() == false ? 0 : ReadWord(*mode, CutCopyModeWords());
  }
  if (auto cursor = excel.Find("cursor")) settings.cursor = cursor->Integer(-32768, 32767);
}

// A reference of any length split at the commas between areas (outside quoted sheet names)
// into pieces short enough for Excel's parser, since a transcript's selection may run past
// the 255 characters a person could type in one go.
std::vector<std::string> ReferencePieces(const std::string& text) {
  if (text.size() <= kMaxAddressLength) return {text};
  std::vector<std::string> pieces{""};
  bool quoted = false;
  std::string area;
  auto flush = [&] {
    if (!pieces.back().empty() && pieces.back().size() + 1 + area.size() > kMaxAddressLength) pieces.emplace_back();
    if (!pieces.back().empty()) pieces.back() += ',';
    pieces.back() += area;
    area.clear();
  };
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (c == ',' && !quoted) {
      flush();
    } else {
      area += c;
    }
  }
  flush();
  return pieces;
}

// A reference in the given style on this sheet alone.
AreaList ReadAreas(const FixtureNode& node, RefStyle style, CellPos relativeTo, const std::string& sheetName) {
  AreaList areas;
  for (const std::string& piece : ReferencePieces(node.String())) {
    ParsedReference parsed;
    try {
      parsed = ParseReference(piece, style, relativeTo);
    } catch (const ReferenceSyntaxError& error) {
      node.Fail(std::string("not a reference in ") + (style == RefStyle::A1 ? "A1" : "R1C1") + " style: " + error.what());
    }
    if (!parsed.workbook.empty() || (!parsed.sheet.empty() && !SameName(parsed.sheet, sheetName))) {
      node.Fail("names another sheet");
    }
    areas.insert(areas.end(), parsed.areas.begin(), parsed.areas.end());
  }
  return areas;
}

Area ReadArea(const FixtureNode& node, RefStyle style, const std::string& sheetName) {
  AreaList areas = ReadAreas(node, style, {1, 1}, sheetName);
  if (areas.size() != 1) node.Fail("expected one area");
  return areas.front();
}

CellPos ReadCell(const FixtureNode& node, RefStyle style, CellPos relativeTo, const std::string& sheetName) {
  AreaList areas = ReadAreas(node, style, relativeTo, sheetName);
  if (areas.size() != 1 || areas.front().CellCount() != 1) node.Fail("expected one cell");
  return areas.front().TopLeft();
}

// A row: 3, or rows "3:5". A column: "D", "D:F" or its number.
std::pair<int, int> ReadLines(const FixtureNode& node, bool rows, const std::string& sheetName) {
  if (node.Json().is_number()) {
    const int line = node.Integer(1, rows ? kMaxRows : kMaxColumns);
    return {line, line};
  }
  std::string text = node.String();
  if (text.find(':') == std::string::npos) text += ":" + text;
  const Area area = ReadArea(FixtureNode(nlohmann::json(text), node.Path()), RefStyle::A1, sheetName);
  if (rows ? !area.IsWholeRows() : !area.IsWholeColumns()) node.Fail(rows ? "expected rows" : "expected columns");
  return rows ? std::pair{area.top, area.bottom} : std::pair{area.left, area.right};
}

int ReadLineKey(const FixtureNode& parent, const std::string& key, bool rows, const std::string& sheetName) {
  const nlohmann::json keyText(key);
  const FixtureNode keyNode(keyText, parent.Path() + "." + key);
  int number = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  if (rows) {
    if (error != std::errc() || end != key.data() + key.size() || number < 1 || number > kMaxRows) {
      keyNode.Fail("expected a row number");
    }
    return number;
  }
  const auto [first, last] = ReadLines(keyNode, false, sheetName);
  if (first != last) keyNode.Fail("expected one column");
  return first;
}

void LoadSelection(SheetModel& sheet, const FixtureNode& node, RefStyle style) {
  const auto selection = node.Find("selection");
  const auto activeCell = node.Find("activeCell");
  std::optional<CellPos> active;
  if (activeCell) active = ReadCell(*activeCell, style, {1, 1}, sheet.Name());

  if (selection && selection->IsObject()) {
    LoadShapeSelection(sheet, *selection);
    if (active) sheet.selection.cells = {Area::Cell(active->row, active->column)};
  } else if (selection) {
    sheet.selection.cells = ReadAreas(*selection, style, active.value_or(CellPos{1, 1}), sheet.Name());
  } else if (active) {
    sheet.selection.cells = {Area::Cell(active->row, active->column)};
  }
  sheet.selection.activeCell = active.value_or(sheet.selection.cells.front().TopLeft());
  const Area activeArea = Area::Cell(sheet.selection.activeCell.row, sheet.selection.activeCell.column);
  if (!Intersects(sheet.selection.cells, {activeArea})) activeCell->Fail("the active cell lies outside the selection");
}

// A number format is refused where it is set, as Excel refuses it.
// Excel keeps number format codes of at most 255 characters.
constexpr size_t kMaxNumberFormatLength = 255;

void RefuseUnreadableFormat(const FixtureNode& numberFormat) {
  const std::string code = numberFormat.String();
  const auto characters = std::count_if(code.begin(), code.end(), [](char c) { return (c & 0xC0) != 0x80; });
  if (static_cast<size_t>(characters) > kMaxNumberFormatLength) {
    numberFormat.Fail("a number format has at most 255 characters");
  }
  try {
    CheckNumberFormat(code);
  } catch (const kiravel::HostError& error) {
    numberFormat.Fail(error.Description());
  }
}

// Cells are loaded once every workbook is open (LoadCells), so that formulas can name any sheet.
void LoadGrid(SheetModel& sheet, const FixtureNode& node, RefStyle style) {
  if (auto formats = node.Find("formats")) {
    for (size_t i = 0; i < formats->Size(); ++i) {
      const FixtureNode entry = formats->At(i);
      entry.ExpectKeys({"range", "interior", "font", "borders", "horizontalAlignment", "verticalAlignment",
                        "numberFormat", "wrapText", "locked", "formulaHidden", "orientation", "indentLevel",
                        "shrinkToFit"});
      if (auto numberFormat = entry.Find("numberFormat")) RefuseUnreadableFormat(*numberFormat);
      const FixtureNode range = entry.Required("range");
      const AreaList areas = ReadAreas(range, RefStyle::A1, {1, 1}, sheet.Name());
      LoadCellFormats(sheet, entry, areas);
    }
  }
  if (auto conditions = node.Find("conditionalFormats")) LoadConditionalFormats(sheet, *conditions);
  if (auto validation = node.Find("validation")) LoadValidation(sheet, *validation);
  sheet.autoFilterMode = node.BoolOr("autoFilterMode", false);
  if (auto merge = node.Find("merge")) {
    for (size_t i = 0; i < merge->Size(); ++i) {
      const Area area = ReadArea(merge->At(i), RefStyle::A1, sheet.Name());
      if (area.CellCount() < 2) merge->At(i).Fail("a merged area has more than one cell");
      if (!sheet.Merge(area)) merge->At(i).Fail("overlaps another merged area");
    }
  }
  if (auto rows = node.Find("hiddenRows")) {
    for (size_t i = 0; i < rows->Size(); ++i) {
      const auto [first, last] = ReadLines(rows->At(i), true, sheet.Name());
      sheet.layout.SetRowsHidden(first, last, true);
    }
  }
  if (auto columns = node.Find("hiddenColumns")) {
    for (size_t i = 0; i < columns->Size(); ++i) {
      const auto [first, last] = ReadLines(columns->At(i), false, sheet.Name());
      sheet.layout.SetColumnsHidden(first, last, true);
    }
  }
  if (auto heights = node.Find("rowHeights")) {
    if (!heights->IsObject()) heights->Fail("expected an object of heights by row number");
    for (const auto& [key, value] : heights->Json().items()) {
      const FixtureNode height(value, heights->Path() + "." + key);
      const double points = height.Number();
      if (points < 0 || points > 409) height.Fail("a row height is from 0 to 409 points");
      sheet.layout.SetRowHeight(ReadLineKey(*heights, key, true, sheet.Name()), points);
    }
  }
  if (auto widths = node.Find("columnWidths")) {
    if (!widths->IsObject()) widths->Fail("expected an object of widths by column letters");
    for (const auto& [key, value] : widths->Json().items()) {
      const FixtureNode width(value, widths->Path() + "." + key);
      const double characters = width.Number();
      if (characters < 0 || characters > 255) width.Fail("a column width is from 0 to 255 characters");
      sheet.layout.SetColumnWidth(ReadLineKey(*widths, key, false, sheet.Name()), characters);
    }
  }
  if (auto lastCell = node.Find("lastCell")) sheet.rememberedLastCell = ReadCell(*lastCell, RefStyle::A1, {1, 1}, sheet.Name());
  if (auto shapes = node.Find("shapes")) {
    LoadShapes(sheet, *shapes);
    LoadEmbeddedCharts(sheet, *shapes);
  }
  LoadSelection(sheet, node, style);
}

bool ValidSheetName(const std::string& name) {
  const auto characters = std::ranges::count_if(name, [](char c) { return (c & 0xC0) != 0x80; });
  return characters >= 1 && characters <= 31 && name.find_first_of(":\\/?*[]") == std::string::npos;
}

void LoadSheet(WorkbookModel& workbook, const FixtureNode& node, RefStyle style) {
  node.ExpectKeys({"name", "type", "protected", "enableSelection", "cells", "formats", "merge",
                   "hiddenRows", "hiddenColumns", "rowHeights", "columnWidths", "selection",
                   "activeCell", "lastCell", "shapes", "conditionalFormats", "validation",
                   "autoFilterMode", "chart"});
  const FixtureNode name = node.Required("name");
  if (!ValidSheetName(name.String())) name.Fail("not a sheet name Excel accepts");
  if (workbook.FindSheet(name.String())) name.Fail("another sheet of the workbook has this name");
  SheetKind kind = SheetKind::Worksheet;
  if (auto type = node.Find("type")) kind = static_cast<SheetKind>(ReadWord(*type, SheetKindWords()));
  SheetModel& sheet = workbook.AddSheet(name.String(), kind);
  sheet.protectContents = node.BoolOr("protected", false);
  if (auto selection = node.Find("enableSelection")) {
    sheet.enableSelection = static_cast<EnableSelection>(ReadWord(*selection, EnableSelectionWords()));
  }
  if (HasCells(kind)) {
    LoadGrid(sheet, node, style);
    return;
  }
  for (const char* key :
       {"cells", "formats", "merge", "hiddenRows", "hiddenColumns", "rowHeights", "columnWidths",
        "activeCell", "lastCell", "conditionalFormats", "validation", "autoFilterMode"}) {
    if (auto found = node.Find(key)) found->Fail("a " + node.Required("type").String() + " sheet has no cells");
  }
  if (kind == SheetKind::Chart) {
    LoadChartSheet(sheet, node.Find("chart"));
  } else if (auto chart = node.Find("chart")) {
    chart->Fail("only a chart sheet has a chart");
  }
  // Drawing objects can lie on a chart sheet too (over its chart), and be selected there.
  if (auto shapes = node.Find("shapes")) LoadShapes(sheet, *shapes);
  if (auto selection = node.Find("selection")) {
    if (!selection->IsObject()) selection->Fail("a " + node.Required("type").String() + " sheet has no cells");
    LoadShapeSelection(sheet, *selection);
  }
}

// "names": {"Rate": "=0.08", "Prices": "=Sheet1!$A$1:$B$3"}: workbook-level defined names.
void LoadNames(WorkbookModel& workbook, const FixtureNode& node) {
  if (!node.IsObject()) node.Fail("expected an object of names and what they refer to");
  for (const auto& [name, refersTo] : node.Json().items()) {
    const FixtureNode text(refersTo, node.Path() + "." + name);
    if (name.empty()) node.Fail("a name cannot be empty");
    std::string definition = text.String();
    if (!definition.empty() && definition[0] == '=') definition.erase(0, 1);
    workbook.definedNames.push_back({name, definition, "", false});
  }
  workbook.ApplyDefinedNames();
}

void LoadWindowAndSheets(WorkbookModel& workbook, const FixtureNode& node, RefStyle style) {
  if (auto sheets = node.Find("sheets")) {
    if (sheets->Size() == 0) sheets->Fail("a workbook has at least one sheet");
    for (size_t i = 0; i < sheets->Size(); ++i) LoadSheet(workbook, sheets->At(i), style);
  } else {
    for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) workbook.AddSheet(name, SheetKind::Worksheet);
  }
  if (auto window = node.Find("window")) {
    window->ExpectKeys({"state", "displayGridlines", "caption"});
    if (auto state = window->Find("state")) workbook.window.state = ReadWord(*state, WindowStateWords());
    workbook.window.displayGridlines = window->BoolOr("displayGridlines", true);
    workbook.window.caption = window->StringOr("caption", workbook.Name());
  }
  if (auto active = node.Find("activeSheet")) {
    SheetModel* sheet = workbook.FindSheet(active->String());
    if (!sheet) active->Fail("the workbook has no sheet of this name");
    workbook.window.activeSheet = sheet;
    workbook.window.selectedSheets = {sheet};
  }
  if (auto selected = node.Find("selectedSheets")) {
    if (selected->Size() == 0) selected->Fail("at least the active sheet is selected");
    std::vector<SheetModel*> group;
    for (size_t i = 0; i < selected->Size(); ++i) {
      SheetModel* sheet = workbook.FindSheet(selected->At(i).String());
      if (!sheet) selected->At(i).Fail("the workbook has no sheet of this name");
      if (std::ranges::find(group, sheet) == group.end()) group.push_back(sheet);
    }
    std::ranges::sort(group, {}, [&](SheetModel* s) { return workbook.IndexOf(*s); });
    if (std::ranges::find(group, workbook.window.activeSheet) == group.end()) {
      selected->Fail("the active sheet is not among the selected sheets");
    }
    workbook.window.selectedSheets = std::move(group);
  }
}

void LoadWorkbooks(ExcelModel& model, const FixtureNode& workbooks, const WorkbookFileOpener& openFile) {
  const RefStyle style = model.settings.referenceStyle == kiravel::xl::xlR1C1 ? RefStyle::R1C1 : RefStyle::A1;
  WorkbookModel* active = nullptr;
  std::optional<FixtureNode> activeNode;
  for (size_t i = 0; i < workbooks.Size(); ++i) {
    const FixtureNode node = workbooks.At(i);
    if (node.Find("file")) {  // a workbook file, opened with what the file holds
      if (!openFile) node.Required("file").Fail("this build opens no workbook files");
      WorkbookModel& opened = openFile(model, node.Json(), node.Path());
      if (node.BoolOr("active", false) && active) node.Required("active").Fail("another workbook is already the active one");
      if (node.BoolOr("active", false)) active = &opened;
      continue;
    }
    node.ExpectKeys({"name", "path", "hidden", "shared", "saved", "displayDrawingObjects", "window",
                     "activeSheet", "selectedSheets", "sheets", "active", "colors",
                     "protectStructure", "names"});
    const FixtureNode name = node.Required("name");
    if (name.String().empty()) name.Fail("a workbook needs a name");
    if (model.FindWorkbook(name.String())) name.Fail("another open workbook has this name");
    const bool hidden = node.BoolOr("hidden", false);
    WorkbookModel& workbook = model.OpenWorkbook(name.String(), node.StringOr("path", ""), hidden);
    workbook.shared = node.BoolOr("shared", false);
    workbook.saved = node.BoolOr("saved", true);
    workbook.protectStructure = node.BoolOr("protectStructure", false);
    if (auto display = node.Find("displayDrawingObjects")) {
      workbook.displayDrawingObjects = ReadWord(*display, DisplayDrawingObjectWords());
    }
    if (auto colors = node.Find("colors")) LoadPalette(workbook, *colors);
    LoadWindowAndSheets(workbook, node, style);
    if (auto names = node.Find("names")) LoadNames(workbook, *names);
    if (node.BoolOr("active", false)) {
      if (active) node.Required("active").Fail("another workbook is already the active one");
      if (hidden) node.Required("active").Fail("a hidden workbook cannot be the active one");
      active = &workbook;
    }
  }
  if (active) model.ActivateWorkbook(*active);
  LoadCells(model, workbooks);
}

}  // namespace

void LoadFixture(ExcelModel& model, const nlohmann::json& scenario, const WorkbookFileOpener& openFile) {
  const FixtureNode root(scenario, "");
  if (!root.IsObject()) root.Fail("expected a scenario object");
  if (auto excel = root.Find("excel")) LoadSettings(model.settings, *excel);
  model.SetCalculation(model.settings.calculation);
  if (auto workbooks = root.Find("workbooks")) LoadWorkbooks(model, *workbooks, openFile);
}

}  // namespace sim::excel
