#pragma once
// Workbook fixtures: the scenario's "excel" and "workbooks" objects loaded into a model, and the
// model described back in the transcript's shapes (see docs/sim-excel.md).

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/excel/model/excel_model.h"

namespace sim::excel {

// A fault in a fixture, at a JSON path such as `workbooks[0].sheets[1].cells.B7`.
class FixtureError : public std::runtime_error {
 public:
  FixtureError(std::string path, const std::string& message)
      : std::runtime_error(path + ": " + message), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Opens the workbook a `workbooks[]` entry names by its "file" (entry, its JSON path); raises
// FixtureError at that path.
using WorkbookFileOpener =
    std::function<WorkbookModel&(ExcelModel& model, const nlohmann::json& entry, const std::string& path)>;

// Loads the scenario's "excel" settings and its "workbooks" (each optional) into the model, the
// workbooks in opening order after any already open; entries with a "file" go to openFile.
void LoadFixture(ExcelModel& model, const nlohmann::json& scenario, const WorkbookFileOpener& openFile = {});

// The final state in the scenario's shape plus each sheet's selection, active cell, merged
// areas, formats and shapes.
nlohmann::json DescribeWorkbooks(const ExcelModel& model);
// The transcript's "clipboard" while Excel's copy mode marks cells: { "cells": "[Book1.xls]
// Sheet1!$A$1:$B$2" }; null when it marks none.
nlohmann::json DescribeCopiedCells(const ExcelModel& model);
// The transcript's "excel" object: the application settings.
nlohmann::json DescribeExcelSettings(const ExcelModel& model);
// The transcript's "menus": per menu bar, the controls that are not Excel's own, with their
// captions, group marks and contents.
nlohmann::json DescribeMenus(const ExcelModel& model);

}  // namespace sim::excel
