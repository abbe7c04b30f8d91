// Bad scenarios as a careless or hostile author writes them: each is refused with exit status 2
// and a message that starts with the JSON path of the fault, and nothing of the JSON library
// escapes. Runs the player stops name the step they stopped at, and leave Excel's settings as
// the add-in puts them back.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "player/scenario_player.h"
#include "player/scenario_text.h"

namespace player {
namespace {

using nlohmann::json;

struct RefusalRun {
  int status = -1;
  std::string error;  // the exit-2 message, or the transcript's "error"
  json transcript;
};

// Reads the text and plays it as the command line does.
RefusalRun PlayText(const std::string& text) {
  RefusalRun played;
  json scenario;
  if (!ReadScenarioText(text, scenario, played.error)) {
    played.status = kInvalidScenario;
    return played;
  }
  played.status = PlayAnyScenario(scenario, played.transcript, played.error);
  if (played.status != kInvalidScenario && played.transcript["error"].is_string()) {
    played.error = played.transcript["error"].get<std::string>();
  }
  return played;
}

std::string NestedText(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// A workbook scenario whose one sheet has these members.
std::string OneSheetScenario(const std::string& members) {
  return R"j({"workbooks":[{"name":"Book1.xls","sheets":[{"name":"Sheet1",)j" + members + "}]}]}";
}

// A setup scenario whose machine has these members.
std::string SetupMachineScenario(const std::string& members) {
  return R"j({"run":"SetupAddin","machine":{)j" + members + "}}";
}

TEST(ScenarioRefusals, BadInputsEndWithStatus2AndTheirPath) {
  struct Case {
    std::string text;
    std::string message;  // the start of the message
  };
  const std::string deepMachine = SetupMachineScenario(R"j("files":{"C:\\a":)j" + NestedText("{\"x\":", "0", "}", 70) + "}");
  const Case cases[] = {
      // Numbers beyond a double, anywhere.
      {OneSheetScenario(R"j("cells":{"B3":1e400})j"),
       "workbooks[0].sheets[0].cells.B3: a number beyond the range of a double"},
      {SetupMachineScenario(R"j("files":{"C:\\Setup\\Quorvane.dl_":{"bytes":-1e400}})j"),
       "machine.files.C:\\Setup\\Quorvane.dl_.bytes: a number beyond the range of a double"},
      {R"j({"steps":[{"click":"x"},1E+309]})j", "steps[1]: a number beyond the range of a double"},
      // Nesting too deep to be a scenario, in the machine, a dialog's expect, a number format.
      {deepMachine, "machine.files.C:\\a" + NestedText(".x", "", "", 61) + ": nested more than 64 levels deep"},
      {R"j({"steps":[{"click":"x"},{"dialog":[{"expect":["cmdOK",)j" + NestedText("[", "1", "]", 100) + "]}]}]}",
       "steps[1].dialog[0].expect[1]" + NestedText("[0]", "", "", 58) + ": nested more than 64 levels deep"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","numberFormat":)j" + NestedText("[", "\"0\"", "]", 40) + "}]"),
       "workbooks[0].sheets[0].formats[0].numberFormat: expected a string"},
      // Members checked for type and range before use.
      {OneSheetScenario(R"j("formats":[{"range":"B2","horizontalAlignment":"center"}])j"),
       "workbooks[0].sheets[0].formats[0].horizontalAlignment: expected a number"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","horizontalAlignment":3}])j"),
       "workbooks[0].sheets[0].formats[0].horizontalAlignment: not an XlHAlign value"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","verticalAlignment":1}])j"),
       "workbooks[0].sheets[0].formats[0].verticalAlignment: not an XlVAlign value"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","numberFormat":")j" + std::string(256, '0') + "\"}]"),
       "workbooks[0].sheets[0].formats[0].numberFormat: a number format has at most 255 characters"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","wrapText":"yes"}])j"),
       "workbooks[0].sheets[0].formats[0].wrapText: expected true or false"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","orientation":91}])j"),
       "workbooks[0].sheets[0].formats[0].orientation: not an orientation Excel takes"},
      {OneSheetScenario(R"j("formats":[{"range":"B2","indentLevel":16}])j"),
       "workbooks[0].sheets[0].formats[0].indentLevel: an indent is from 0 to 15"},
      {OneSheetScenario(R"j("cells":{"A1":")j" + std::string(32768, 'x') + "\"}"),
       "workbooks[0].sheets[0].cells.A1: a cell holds at most 32767 characters"},
      {OneSheetScenario(R"j("cells":{"A1":{"date":-1}})j"), "workbooks[0].sheets[0].cells.A1.date: a date serial is from 0"},
      // Formulas past Excel's limits, refused where the fixture sets them.
      {OneSheetScenario(R"j("cells":{"C3":"=ABS(ABS(ABS(ABS(ABS(ABS(ABS(ABS(1))))))))"})j"),
       "workbooks[0].sheets[0].cells.C3: The formula contains an error: functions are nested more than 7 levels deep"},
      {OneSheetScenario(R"j("cells":{"C3":"=)j" + NestedText("(", "1", ")", 600) + "\"}"),
       "workbooks[0].sheets[0].cells.C3: The formula contains an error: a formula holds at most 1024 characters"},
      {OneSheetScenario(R"j("shapes":[{"name":"Oval 1","type":"oval","height":2147483647}])j"),
       "workbooks[0].sheets[0].shapes[0].height: a position or size on the sheet is within 26804224 points"},
      // Unknown members, everywhere.
      {R"j({"step":[{"click":"テキスト変換(&T)"}]})j", "step: not a member of a scenario"},
      {R"j({"Steps":[]})j", "Steps: not a member of a scenario"},
      {R"j({"from":"C:\\Setup","steps":[]})j", "from: not a member of a scenario"},
      {R"j({"clipboard":{"text":"x","busy":true}})j", "clipboard.busy: not a member of the clipboard"},
      {R"j({"clipboard":{"heldByAnotherWindow":"yes"}})j", "clipboard.heldByAnotherWindow: true or false"},
      {R"j({"run":"SetupAddin","step":[]})j", "step: not part of a setup scenario"},
      // Texts that are no JSON, or not a scenario.
      {R"j({"steps":[{"click":"x"},{"answer":"OK")j", "steps[1].answer: not valid JSON"},
      {"", "(top): not valid JSON"},
      {"[1,2]", "(top): a scenario is a JSON object"},
      {"\"" + std::string(kMaxScenarioBytes, 'x') + "\"", "(top): a scenario is at most 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 160));
    const RefusalRun played = PlayText(c.text);
    EXPECT_EQ(played.status, kInvalidScenario) << played.error;
    EXPECT_EQ(played.error.substr(0, c.message.size()), c.message) << played.error;
  }
}

TEST(ScenarioRefusals, ARunThePlayerStopsNamesTheStep) {
  constexpr char kBook[] = R"j("workbooks":[{"name":"Book1.xls","sheets":[{"name":"Sheet1","selection":"B2"}]}])j";
  struct Case {
    std::string text;
    std::string error;  // the start of the transcript's error
  };
  const Case cases[] = {
      {std::string("{") + kBook + R"j(,"steps":[{"click":"テキスト変換(&T)"},{"click":"no such item"}]})j",
       "steps[1] is {\"click\":\"no such item\"}"},  // the dialog was showing: named as before
      {std::string("{") + kBook + R"j(,"steps":[{"click":"no such item"}]})j", "steps[0]: menu click "},
      {std::string("{") + kBook +
           R"j(,"steps":[{"click":"テキスト変換(&T)"},{"dialog":[{"click":"cmdOK"}]},{"answer":"Yes"}]})j",
       "steps[2]: the answer \"Yes\" is not a button of the message box"},
      {R"j({"run":"SetupAddin","machine":{"files":{"C:\\Setup\\Quorvane.chm":{},"C:\\Setup\\Quorvane.dl_":{}}},)j"
       R"j("steps":[{"answer":"Retry"}]})j",
       "steps[0]: the answer \"Retry\" is not a button of the message box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RefusalRun played = PlayText(c.text);
    EXPECT_EQ(played.status, kUnfinished) << played.error;
    EXPECT_EQ(played.error.substr(0, c.error.size()), c.error) << played.error;
  }
}

TEST(ScenarioRefusals, ARunStoppedAtTheCommonErrorMessagePutsExcelBack) {
  // The conversion fails (a merged area reaches out of the selection) and its error message
  // finds no step to answer it: the command ends there, and Excel's settings are restored.
  const RefusalRun played = PlayText(
      R"j({"workbooks":[{"name":"Book1.xls","sheets":[{"name":"Sheet1","merge":["C3:C4"],"selection":"B2:C3"}]}],)j"
      R"j("steps":[{"click":"テキスト変換(&T)"},{"dialog":[{"click":"cmdOK"}]}]})j");
  ASSERT_EQ(played.status, kUnfinished) << played.error;
  const std::string stopped = "steps[1]: no step is left to answer the message box";
  EXPECT_EQ(played.error.substr(0, stopped.size()), stopped);
  const json& excel = played.transcript["excel"];
  EXPECT_EQ(excel["displayAlerts"], true);
  EXPECT_EQ(excel["enableEvents"], true);
  EXPECT_EQ(excel["screenUpdating"], true);
  EXPECT_EQ(excel["cursor"], -4143);
}

}  // namespace
}  // namespace player
