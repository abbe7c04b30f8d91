#include "player/workbook_files.h"

#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "player/scenario_validation.h"
#include "sim/common/person.h"
#include "sim/excel/grid/address.h"
#ifdef KIRAVEL_HAVE_XLSX
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"
#endif

namespace player {

namespace {

using nlohmann::json;
using sim::excel::FixtureError;

const json& Member(const json& entry, const std::string& path, const char* key,
                   bool (json::*is)() const, const char* expected) {
  const json& value = entry.at(key);
  if (!(value.*is)()) throw FixtureError(path + "." + key, std::string("expected ") + expected);
  return value;
}

#ifdef KIRAVEL_HAVE_XLSX
// The selection and active cell given for the workbook's active sheet, as a person types them.
void SelectFromEntry(sim::excel::SheetModel& sheet, const json& entry, const std::string& path) {
  using sim::excel::Area;
  auto read = [&](const char* key) {
    const std::string text =
        Member(entry, path, key, &json::is_string, "a reference").get<std::string>();
    try {
      return sim::excel::ParseReference(text, sim::excel::RefStyle::A1).areas;
    } catch (const std::exception& error) {
      throw FixtureError(path + "." + key,
                         std::string("not a reference in A1 style: ") + error.what());
    }
  };
  if (entry.contains("selection")) sheet.selection.cells = read("selection");
  if (entry.contains("activeCell")) {
    const auto cell = read("activeCell");
    if (cell.size() != 1 || cell.front().CellCount() != 1)
      throw FixtureError(path + ".activeCell", "expected one cell");
    sheet.selection.activeCell = cell.front().TopLeft();
  } else if (entry.contains("selection")) {
    sheet.selection.activeCell = sheet.selection.cells.front().TopLeft();
  }
  const Area active = Area::Cell(sheet.selection.activeCell.row, sheet.selection.activeCell.column);
  bool inside = false;
  for (const Area& area : sheet.selection.cells) inside = inside || area.Overlaps(active);
  if (!inside)
    throw FixtureError(path + ".activeCell", "the active cell lies outside the selection");
  sheet.selection.shapes.clear();
}
#endif

}  // namespace

void ValidateSaveStep(const json& step, const std::string& path) {
  for (const auto& [key, value] : step.items()) {
    if (key != "save" && key != "workbook")
      throw ScenarioError(path + "." + key, "not part of a save step");
    if (!value.is_string() || value.get<std::string>().empty()) {
      throw ScenarioError(path + "." + key, key == "save" ? "a file name" : "a workbook name");
    }
  }
}

std::string ScenarioRelative(const std::string& scenarioFolder, const std::string& file) {
  const std::filesystem::path path(file);
  if (path.is_absolute() || scenarioFolder.empty()) return file;
  return (std::filesystem::path(scenarioFolder) / path).string();
}

sim::excel::WorkbookFileOpener WorkbookFileOpenerFrom(const std::string& scenarioFolder,
                                                      std::ostream& warnings) {
  return [scenarioFolder, &warnings](sim::excel::ExcelModel& model, const json& entry,
                                     const std::string& path) -> sim::excel::WorkbookModel& {
    static const char* const kKeys[] = {"file",   "name",        "path",      "hidden",
                                        "active", "activeSheet", "selection", "activeCell"};
    for (const auto& [key, value] : entry.items()) {
      if (std::ranges::find(kKeys, key) == std::end(kKeys)) {
        throw FixtureError(path + "." + key, "not a member of a workbook opened from a file");
      }
    }
    const std::string file = ScenarioRelative(
        scenarioFolder,
        Member(entry, path, "file", &json::is_string, "a file name").get<std::string>());
#ifdef KIRAVEL_HAVE_XLSX
    sim::xlsx::ImportOptions options;
    if (entry.contains("name"))
      options.name = Member(entry, path, "name", &json::is_string, "a name").get<std::string>();
    if (entry.contains("path"))
      options.path = Member(entry, path, "path", &json::is_string, "a path").get<std::string>();
    if (entry.contains("hidden"))
      options.hidden =
          Member(entry, path, "hidden", &json::is_boolean, "true or false").get<bool>();
    sim::xlsx::ImportResult opened;
    try {
      opened = sim::xlsx::ImportXlsx(model, file, options);
    } catch (const sim::xlsx::XlsxError& error) {
      throw FixtureError(path + ".file", error.what());
    }
    for (const std::string& warning : opened.warnings)
      warnings << file << ": not modelled: " << warning << "\n";
    sim::excel::WorkbookModel& workbook = *opened.workbook;
    if (entry.contains("activeSheet")) {
      const std::string name =
          Member(entry, path, "activeSheet", &json::is_string, "a sheet name").get<std::string>();
      sim::excel::SheetModel* sheet = workbook.FindSheet(name);
      if (!sheet)
        throw FixtureError(path + ".activeSheet", "the workbook has no sheet of this name");
      workbook.ActivateSheet(*sheet);
    }
    if (entry.contains("selection") || entry.contains("activeCell")) {
      SelectFromEntry(*workbook.window.activeSheet, entry, path);
    }
    return workbook;
#else
    (void)model;
    (void)warnings;
    throw FixtureError(path + ".file", file + ": this build of the player opens no .xlsx files");
#endif
  };
}

void SaveWorkbookStep(const sim::excel::ExcelModel& model, const json& step,
                      const std::string& stepPath, const std::string& scenarioFolder) {
  const std::string file = ScenarioRelative(scenarioFolder, step["save"].get<std::string>());
  const sim::excel::WorkbookModel* workbook =
      step.contains("workbook") ? model.FindWorkbook(step["workbook"].get<std::string>())
                                : model.ActiveWorkbook();
  if (!workbook) {
    throw sim::ScriptError(stepPath + ": " +
                           (step.contains("workbook")
                                ? "no open workbook is named " + step["workbook"].dump()
                                : std::string("no workbook is open to save")));
  }
#ifdef KIRAVEL_HAVE_XLSX
  try {
    for (const std::string& note : sim::xlsx::ExportXlsx(*workbook, file))
      std::cerr << file << ": not written: " << note << "\n";
  } catch (const sim::xlsx::XlsxError& error) {
    throw sim::ScriptError(stepPath + ": " + error.what());
  }
#else
  throw sim::ScriptError(stepPath + ": " + file +
                         ": this build of the player saves no .xlsx files");
#endif
}

}  // namespace player
