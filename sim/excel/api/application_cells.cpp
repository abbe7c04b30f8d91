// Application.Calculate and Application.Evaluate.

#include "sim/excel/api/application_api.h"

namespace sim::excel {

void ApplicationApi::Calculate() {
  if (model_->Workbooks().empty()) ThrowMethodFailed("Calculate", "_Application");
  model_->Cells().Calculate();
}

kiravel::Variant ApplicationApi::Evaluate(const std::string& expression) const {
  const SheetModel& sheet = ActiveCellSheetOrThrow("Evaluate");
  const Notation notation = model_->settings.referenceStyle == kiravel::xl::xlR1C1 ? Notation::R1C1 : Notation::A1;
  return model_->Cells().Evaluate(sheet.cells.Id(), expression, notation);
}

}  // namespace sim::excel
