// The application's members about drawing objects and charts: ActiveChart, and the one Excel 4
// macro function the add-in runs, SELECTION().

#include <cctype>

#include "sim/excel/api/application_api.h"
#include "sim/excel/api/chart_api.h"

namespace sim::excel {

namespace host = kiravel::host;

std::shared_ptr<host::Chart> ApplicationApi::ActiveChart() const {
  auto* sheet = model_->ActiveSheet();
  if (!sheet || sheet->Kind() != SheetKind::Chart) return nullptr;
  return host::As<host::Chart>(MakeSheet(*model_, *sheet));
}

std::shared_ptr<host::ErrorCheckingOptions> ApplicationApi::ErrorCheckingOptions() const {
  return MakeErrorCheckingOptions(*model_);
}

// SELECTION() answers the identifiers of the selected drawing objects (their names), separated
// by commas. For cells it answers a reference, which the simulation does not model.
kiravel::Variant ApplicationApi::ExecuteExcel4Macro(const std::string& macro) {
  std::string call;
  for (char c : macro) {
    if (c != ' ') call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (call != "SELECTION()") ThrowUnimplemented("the Excel 4 macro " + macro);
  auto* sheet = model_->ActiveSheet();
  if (!sheet) ThrowApplicationDefined();
  if (!sheet->selection.ShapesSelected())
    ThrowUnimplemented("SELECTION() while cells are selected");
  std::string names;
  for (const std::string& name : sheet->selection.shapes) {
    if (!names.empty()) names += ',';
    names += name;
  }
  return names;
}

}  // namespace sim::excel
