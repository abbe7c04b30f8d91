#include "addin/core/command_registry.h"
#include "addin/tools/analyzecells/cls04_analyze_cells.h"
#include "addin/tools/border2shape/cls03_border2shape.h"
#include "addin/tools/borderline/cls07_border_line.h"
#include "addin/tools/cellsoperation/cls05_cells_operation.h"
#include "addin/tools/changecolor/cls02_change_color.h"
#include "addin/tools/cloudyshape/cls06_cloudy_shape.h"
#include "addin/tools/colorstripe/cls10_color_stripe.h"
#include "addin/tools/findjump/cls09_find_jump.h"
#include "addin/tools/picsave/cls01_pic_save.h"
#include "addin/tools/sheet2text/cls11_sheet2text.h"
#include "addin/tools/swaparea/cls08_swap_area.h"
#include "addin/tools/zorder/cls12_change_zorder.h"

namespace kiravel {

// Each tool adds its line here when it is built, e.g.
//   registry.Register(CommandId::Sheet2Text, [](AddinContext& c, std::string& title, bool&) {
//     return cls11Sheet2Text(c).ConvertSheetToText(title); });
// A command without an entry still runs its preconditions and guard, then reports that its
// tool is not built yet.
void RegisterTools(CommandRegistry& registry) {
  registry.Register(CommandId::PictureSave, [](AddinContext& c, std::string& title, bool&) {
    return cls01PicSave(c).SavePicture(title);
  });
  registry.Register(CommandId::ChangeColor, [](AddinContext& c, std::string& title, bool&) { return cls02ChangeColor(c).ChangeColors(title); });
  registry.Register(CommandId::Border2Shape, [](AddinContext& c, std::string& title, bool& done) { return cls03Border2Shape(c).ConvertBordersToShapes(title, done); });
  registry.Register(CommandId::AnalyzeCells, [](AddinContext& c, std::string& title, bool& done) { return analyze_cells::cls04AnalyzeCells(c).AnalyzeSheet(title, done); });
  registry.Register(CommandId::RemoveLast, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 0); });
  registry.Register(CommandId::RemoveArea, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 1); });
  registry.Register(CommandId::RemoveCell, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 2); });
  registry.Register(CommandId::ReverseSelect, [](AddinContext& c, std::string& title, bool&) { return cls05CellsOperation(c).EditSelection(title, 3); });
  registry.Register(CommandId::ResetLastCell, [](AddinContext& c, std::string& title, bool& done) { return cls05CellsOperation(c).FixLastCell(title, done); });
  registry.Register(CommandId::Cell2Cloud, [](AddinContext& c, std::string& title, bool&) { return cls06CloudyShape(c).CloudFromCells(title); });
  registry.Register(CommandId::Form2Cloud, [](AddinContext& c, std::string& title, bool&) { return cls06CloudyShape(c).CloudFromFreeform(title); });
  registry.Register(CommandId::DrawBorder, [](AddinContext& c, std::string& title, bool&) { return cls07BorderLine(c).DrawEdgingBorders(title); });
  registry.Register(CommandId::SwapArea, [](AddinContext& c, std::string& title, bool&) { return swap_area::cls08SwapArea(c).SwapRanges(title); });
  registry.Register(CommandId::FindJump, [](AddinContext& c, std::string& title, bool&) { return find_jump::cls09FindJump(c).FindAndJump(title); });
  registry.Register(CommandId::ColorStripe, [](AddinContext& c, std::string& title, bool&) { return cls10ColorStripe(c).PaintStripes(title); });
  registry.Register(CommandId::ChangeZOrder, [](AddinContext& c, std::string& title, bool&) { return cls12ChangeZOrder(c).ChangeZOrder(title); });
  registry.Register(CommandId::Sheet2Text, [](AddinContext& c, std::string& title, bool&) { return cls11Sheet2Text(c).ConvertSheetToText(title); });
}

}  // namespace kiravel
