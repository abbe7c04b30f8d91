#pragma once
// A connected add-in on a simulated Excel described by scenario-style JSON, with a scripted
// person in front of it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "addin/core/dsr_addin.h"
#include "sim/common/event_transcript.h"
#include "sim/common/scripted_person.h"
#include "sim/excel/fixture.h"
#include "sim/excel/sim_excel.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"

namespace kiravel::testing {

class AddinFixture : public ::testing::Test {
 protected:
  // scenario holds "excel" and "workbooks" as a scenario file has them.
  void Start(const nlohmann::json& scenario, bool connect = true) {
    excel_ = std::make_unique<sim::excel::SimExcel>(log, person, windows.desktop);
    excel_->UseClipboard(windows.clipboard);
    excel_->UsePictureServices(windows.workFiles);
    sim::excel::LoadFixture(excel_->Model(), scenario);
    addin = std::make_unique<dsrAddin>(windows.Services(), &toolkit);
    if (connect) Connect();
  }
  void Connect() { addin->IDTExtensibility2_OnConnection(excel_->Application()); }

  sim::excel::SimExcel& Excel() { return *excel_; }
  host::Application& App() { return *excel_->Application(); }

  void Click(const std::vector<std::string>& path,
             const std::string& bar = "Worksheet Menu Bar") {
    std::vector<std::string> full{"Kiravel(&S)"};
    full.insert(full.end(), path.begin(), path.end());
    excel_->ClickMenu(bar, full);
  }


 public:
  // One workbook with one worksheet, with the given extras on the sheet and the workbook.
  static nlohmann::json OneSheet(const nlohmann::json& sheetExtras = nlohmann::json::object(),
                                 const nlohmann::json& bookExtras = nlohmann::json::object()) {
    nlohmann::json sheet = {{"name", "Sheet1"}};
    if (sheetExtras.is_object()) sheet.update(sheetExtras);
    nlohmann::json book = {{"name", "Book1.xls"}, {"sheets", {sheet}}};
    if (bookExtras.is_object()) book.update(bookExtras);
    return {{"workbooks", {book}}};
  }

  // "B3" for row 3, column 2 (columns A to Z).
  static std::string CellName(int row, int column) {
    return std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
  }

 protected:
  // Starts on one sheet, scripts the dialog and the message-box answers that follow it, and
  // clicks the menu item.
  void ClickThroughDialog(const std::string& menuItem, const nlohmann::json& sheet,
                          sim::ScriptedPerson::DialogActions actions,
                          const std::vector<std::string>& answers,
                          const nlohmann::json& book = nlohmann::json::object()) {
    Start(OneSheet(sheet, book));
    person.Dialog(std::move(actions));
    for (const std::string& answer : answers) person.Answer(answer);
    Click({menuItem});
  }

  std::vector<nlohmann::json> Boxes() const { return OfKind(log, "messageBox"); }
  // The only message box shown since the start; fails the test when there is not exactly one.
  nlohmann::json OnlyBox() const {
    auto boxes = Boxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? nlohmann::json() : boxes.front();
  }

  sim::EventLog log;
  sim::ScriptedPerson person;
  sim::windows::SimWindows windows{log, person};
  sim::forms::SimToolkit toolkit{windows.desktop};
  std::unique_ptr<dsrAddin> addin;

 private:
  std::unique_ptr<sim::excel::SimExcel> excel_;
};

}  // namespace kiravel::testing
