#include "addin/core/command_registry.h"
#include "addin/tools/cellsoperation/cls05_cells_operation.h"
#include "addin/tools/borderline/cls07_border_line.h"
#include "addin/tools/changecolor/cls02_change_color.h"
#include "addin/tools/colorstripe/cls10_color_stripe.h"
#include "addin/tools/sheet2text/cls11_sheet2text.h"

namespace kiravel {

// Each tool adds its line here when it is built, e.g.
//   registry.Register(15, [](AddinContext& c, std::string& title, bool&) {
//     return cls11Sheet2Text(c).ConvertSheetToText(title); });
// A command without an entry still runs its preconditions and guard, then reports that its
// tool is not built yet.
void RegisterTools(CommandRegistry& registry) {
  registry.Register(1, [](AddinContext& c, std::string& title, bool&) { return cls02ChangeColor(c).ChangeColors(title); });
  registry.Register(4, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 0); });
  registry.Register(5, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 1); });
  registry.Register(6, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 2); });
  registry.Register(7, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 3); });
  registry.Register(8, [](AddinContext& c, std::string& title, bool& done) { return cls05CellsOperation(c).FixLastCell(title, done); });
  registry.Register(11, [](AddinContext& c, std::string& title, bool&) { return cls07BorderLine(c).DrawEdgingBorders(title); });
  registry.Register(14, [](AddinContext& c, std::string& title, bool&) { return cls10ColorStripe(c).PaintStripes(title); });
  registry.Register(15, [](AddinContext& c, std::string& title, bool&) { return cls11Sheet2Text(c).ConvertSheetToText(title); });
}

}  // namespace kiravel
