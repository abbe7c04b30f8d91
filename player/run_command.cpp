#include "player/run_command.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "addin/core/addin_menus.h"
#include "addin/core/dsr_addin.h"
#include "player/scenario_player.h"
#include "player/scenario_validation.h"
#include "player/step_person.h"
#include "sim/common/event_log.h"
#include "sim/excel/grid/address.h"
#include "sim/excel/sim_excel.h"
#include "sim/forms/dialog_script.h"
#include "sim/forms/dialog_session.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"
#ifdef KIRAVEL_HAVE_XLSX
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"
#endif

namespace player {

namespace {

using nlohmann::json;

int RunUsage(const std::string& problem) {
  std::cerr << "kiravel run: " << problem << "\n"
            << "usage: kiravel run BOOK.xlsx --select RANGE --command CAPTION [--sheet NAME]\n"
               "       [--dialog ACTIONS] [--answer BUTTON] [--input TEXT] ... -o OUT.xlsx\n";
  return kInvalidScenario;
}

// Takes the answers given on the command line in order, and the defaults once they are used up.
class RunPerson : public StepPerson {
 public:
  using StepPerson::StepPerson;

  std::string AnswerMessageBox(const sim::MessageBoxSeen& box) override {
    const std::string answer = AtEnd() ? DefaultButton(box) : StepPerson::AnswerMessageBox(box);
    std::cout << "[" << box.title << "] " << box.text << " (" << answer << ")\n";
    return answer;
  }
  std::optional<std::string> AnswerInputBox(const sim::InputBoxSeen& box) override {
    if (AtEnd()) return std::nullopt;
    return StepPerson::AnswerInputBox(box);
  }
  void UseDialog(sim::DialogSession& dialog) override {
    if (!AtEnd()) return StepPerson::UseDialog(dialog);
    // A dialog that stays after its OK button (it refused the settings) needs --dialog options.
    if (confirmed_ == &dialog) {
      throw sim::ScriptError("the dialog \"" + dialog.Name() + "\" stays open after " +
                             "its OK button: give its settings with --dialog");
    }
    confirmed_ = &dialog;
    static const json kConfirm = json::parse(R"([{ "click": "cmdOK" }])");
    sim::forms::PerformDialogActions(dialog, kConfirm, "the dialog \"" + dialog.Name() + "\"");
  }

 private:
  // The buttons of a box in order ("YesNoCancel": Yes, No, Cancel) and the default among them.
  static std::string DefaultButton(const sim::MessageBoxSeen& box) {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kButtons{
        {"OK", {"OK"}},
        {"OKCancel", {"OK", "Cancel"}},
        {"YesNo", {"Yes", "No"}},
        {"YesNoCancel", {"Yes", "No", "Cancel"}},
        {"RetryCancel", {"Retry", "Cancel"}},
        {"AbortRetryIgnore", {"Abort", "Retry", "Ignore"}}};
    for (const auto& [name, buttons] : kButtons) {
      if (name == box.buttons) {
        const size_t index = static_cast<size_t>(std::max(1, box.defaultButton)) - 1;
        return buttons[std::min(index, buttons.size() - 1)];
      }
    }
    return "OK";
  }

  const sim::DialogSession* confirmed_ = nullptr;
};

struct RunOptions {
  std::string book, out, select, sheet;
  std::vector<std::string> captions;
  json answers = json::array();  // the steps the person takes, after the click
};

// Reads the options; an empty text when they are all right, else what is wrong.
std::string ReadOptions(int argc, const char* const* argv, RunOptions& options) {
  for (int i = 0; i < argc; ++i) {
    const std::string option = argv[i];
    if (!option.starts_with("-")) {
      if (!options.book.empty()) return "more than one workbook: " + option;
      options.book = option;
      continue;
    }
    if (i + 1 >= argc) return option + " needs a value";
    const std::string value = argv[++i];
    if (option == "--select") {
      options.select = value;
    } else if (option == "--command") {
      options.captions.push_back(value);
    } else if (option == "--sheet") {
      options.sheet = value;
    } else if (option == "-o" || option == "--out") {
      options.out = value;
    } else if (option == "--answer") {
      if (!IsButtonName(json(value)))
        return "--answer " + value + ": one of OK, Cancel, Yes, No, Abort, Retry, Ignore";
      options.answers.push_back({{"answer", value}});
    } else if (option == "--input") {
      options.answers.push_back({{"input", value}});
    } else if (option == "--dialog") {
      const json actions = json::parse(value, nullptr, false);
      if (!actions.is_array()) return "--dialog: a JSON list of dialog actions";
      if (auto fault = sim::forms::DialogActionsFault(actions, "--dialog")) return *fault;
      options.answers.push_back({{"dialog", actions}});
    } else {
      return "unknown option " + option;
    }
  }
  if (options.book.empty()) return "no workbook given";
  if (options.select.empty()) return "--select RANGE is needed";
  if (options.captions.empty()) return "--command CAPTION is needed";
  if (options.out.empty()) return "-o OUT.xlsx is needed";
  return "";
}

}  // namespace

int RunCommand(int argc, const char* const* argv) {
  RunOptions options;
  if (const std::string problem = ReadOptions(argc, argv, options); !problem.empty())
    return RunUsage(problem);
#ifdef KIRAVEL_HAVE_XLSX
  json steps = json::array({{{"click", options.captions}}});
  for (const json& answer : options.answers) steps.push_back(answer);

  sim::EventLog log;
  RunPerson person(steps);
  sim::windows::SimWindows windows(log, person);
  sim::excel::SimExcel excel(log, person, windows.desktop);
  sim::forms::SimToolkit toolkit(windows.desktop);
  excel.UseClipboard(windows.clipboard);
  sim::excel::ExcelModel& model = excel.Model();
  const auto recordStatus = model.onStatusBarText;
  model.onStatusBarText = [&](const std::string& text) {
    recordStatus(text);
    std::cerr << text << "\n";
  };

  sim::xlsx::ImportResult opened;
  try {
    opened = sim::xlsx::ImportXlsx(model, options.book);
  } catch (const sim::xlsx::XlsxError& error) {
    std::cerr << error.what() << "\n";
    return kInvalidScenario;
  }
  for (const std::string& warning : opened.warnings)
    std::cerr << options.book << ": not modelled: " << warning << "\n";
  sim::excel::WorkbookModel& workbook = *opened.workbook;
  sim::excel::SheetModel* sheet =
      options.sheet.empty() ? workbook.window.activeSheet : workbook.FindSheet(options.sheet);
  if (!sheet) return RunUsage("the workbook has no sheet \"" + options.sheet + "\"");
  workbook.ActivateSheet(*sheet);
  try {
    sheet->selection.cells =
        sim::excel::ParseReference(options.select, sim::excel::RefStyle::A1).areas;
  } catch (const std::exception& error) {
    return RunUsage("--select " + options.select + ": " + error.what());
  }
  sheet->selection.activeCell = sheet->selection.cells.front().TopLeft();
  sheet->selection.shapes.clear();

  kiravel::dsrAddin addin(windows.Services(), &toolkit);
  try {
    addin.IDTExtensibility2_OnConnection(excel.Application());
    const json& click = person.TakeStep();
    std::vector<std::string> path{kiravel::kAddinPopupCaption};
    for (const json& caption : click["click"]) path.push_back(caption.get<std::string>());
    excel.ClickMenu(kiravel::kWorksheetMenuBar, path);
    if (!person.AtEnd())
      throw sim::ScriptError("the tool ended before answers " +
                             StepPerson::StepPath(person.Cursor()) + " onwards were used");
  } catch (const std::exception& error) {
    std::cerr << "kiravel run: " << person.NamingLastStep(error.what()) << "\n"
              << options.out << " is not written\n";
    return kUnfinished;
  }
  if (!opened.warnings.empty())
    std::cerr << options.out << ": saved without what was not modelled (above)\n";
  try {
    for (const std::string& note : sim::xlsx::ExportXlsx(workbook, options.out)) {
      std::cerr << options.out << ": not written: " << note << "\n";
    }
  } catch (const sim::xlsx::XlsxError& error) {
    std::cerr << error.what() << "\n";
    return kUnfinished;
  }
  // The run's simulated platform goes with the process: taking a large workbook's cells out of
  // the engine one by one would cost a tenth of the run.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(kCompleted);
#else
  std::cerr << "kiravel run: this build of the player reads no .xlsx files\n";
  return kInvalidScenario;
#endif
}

}  // namespace player
