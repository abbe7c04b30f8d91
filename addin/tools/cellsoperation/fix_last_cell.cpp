// FixLastCell: command 8. Lets Excel recompute the used range, then, if the user wants more,
// clears everything below and to the right of a picked cell so that it becomes the last cell.

#include "addin/core/context_guard.h"
#include "addin/core/host_error.h"
#include "addin/shared/find_special_cells.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/cellsoperation/cells_operation_support.h"
#include "addin/tools/cellsoperation/cls05_cells_operation.h"

namespace kiravel {

using RangePtr = std::shared_ptr<host::Range>;

namespace {

constexpr const char* kCannotUndo = "\r\n\r\n※この処理は元に戻せません。";

std::string ChangedByRecomputing(const std::string& lastCell) {
  return "先に最適化を実施した結果、最後のセルが " + lastCell + " に\r\n変更されました。";
}

// Rows first..last of the sheet, or columns first..last, as whole lines.
RangePtr WholeRows(const host::Worksheet& sheet, int32_t first, int32_t last) {
  return sheet.Range(std::to_string(first) + ":" + std::to_string(last));
}

RangePtr WholeColumns(const host::Worksheet& sheet, int32_t first, int32_t last, int32_t rows) {
  auto cells = sheet.Cells();
  return sheet.Range(cells->Item(1, first)->Address() + ":" + cells->Item(rows, last)->Address());
}

}  // namespace

int32_t cls05CellsOperation::FixLastCell(std::string& windowTitle, bool& completion) {
  return ErrorNumberOf([&] {
    FixLastCellSteps(windowTitle, completion);
    return 0;
  });
}

bool cls05CellsOperation::HasNoDataOutside(const std::shared_ptr<host::Worksheet>& sheet, const host::Range& corner,
                                           int32_t rows, int32_t columns, int32_t cellType) {
  int32_t status = kSpecialCellsFound;
  const RangePtr found = FindSpecialCells(context_, sheet->Cells(), cellType, std::nullopt, status);
  if (!found) return true;
  auto& app = context_.App();
  const int32_t row = ValueOr([&] { return corner.Row(); }, rows);
  const int32_t column = ValueOr([&] { return corner.Column(); }, columns);
  auto reaches = [&](auto makeLines) {
    return ValueOr([&] { return app.Intersect({found, makeLines()}) != nullptr; }, false);
  };
  if (row < rows && reaches([&] { return WholeRows(*sheet, row + 1, rows); })) return false;
  // A corner in the last row still has columns to its right to look at.
  if (column < columns && reaches([&] { return WholeColumns(*sheet, column + 1, columns, rows); })) return false;
  return true;
}

void cls05CellsOperation::FixLastCellSteps(const std::string& windowTitle, bool& completion) {
  auto& app = context_.App();
  auto& desktop = context_.windows.desktop;
  const auto sheet = host::As<host::Worksheet>(app.ActiveSheet());
  Require(sheet);

  const std::string lastCellBefore =
      FormatCellAddress(context_, *LastCellOf(*sheet->Cells()->SpecialCells(xl::xlCellTypeLastCell)), false);
  const RangePtr usedFromA1 = sheet->Range("A1:" + LastCellOf(*sheet->UsedRange())->Address(false, false));
  const std::string lastCellNow = FormatCellAddress(context_, *LastCellOf(*usedFromA1), false);

  if (lastCellNow != lastCellBefore) {
    desktop.DoEvents();
    if (IsSingleCell(*usedFromA1)) {
      Show(ChangedByRecomputing(lastCellNow) + "\r\nこれ以上修正できないため、現在の状況で確定します。",
           win::vbInformation, windowTitle);
      return;
    }
    const int32_t answer = Show(ChangedByRecomputing(lastCellNow) +
                                    "さらに修正しますか？\r\n\r\n※「いいえ」を選択すると現在の状況で確定します。",
                                win::vbYesNo | win::vbQuestion, windowTitle);
    if (answer == win::vbNo) return;
  }
  if (IsSingleCell(*usedFromA1)) {
    Show("このシートの最後のセルは " + lastCellNow + " です。\r\n修正できません。", win::vbExclamation, windowTitle);
    return;
  }

  const RangePtr picked = AskForLastCell(windowTitle, sheet, usedFromA1, lastCellNow);
  if (!picked) return;
  // The moving border marks the picked block while the confirmations are shown.
  picked->MergeArea()->Copy();

  if (Show(std::string("指定したセルより外（下／右）側のセルの内容は\r\nすべてクリアされます。処理を実行しますか？") +
               kCannotUndo,
           win::vbOKCancel | win::vbQuestion | win::vbDefaultButton2, windowTitle) != win::vbOK) {
    return;
  }
  const int32_t rows = sheet->Rows()->Count();
  const int32_t columns = sheet->Columns()->Count();
  const RangePtr corner = LastCellOf(*picked->MergeArea());

  const bool dataOutside = !HasNoDataOutside(sheet, *corner, rows, columns, xl::xlCellTypeConstants) ||
                           !HasNoDataOutside(sheet, *corner, rows, columns, xl::xlCellTypeFormulas);
  if (dataOutside &&
      Show(std::string("指定したセルより外（下／右）側のセルにデータがあります。\r\nデータをクリアして処理を続行しますか？") +
               kCannotUndo,
           win::vbOKCancel | win::vbQuestion | win::vbDefaultButton2, windowTitle) != win::vbOK) {
    return;
  }

  app.SetScreenUpdating(false);
  if (corner->Row() < rows) WholeRows(*sheet, corner->Row() + 1, rows)->Clear();
  if (corner->Column() < columns) WholeColumns(*sheet, corner->Column() + 1, columns, rows)->Clear();

  // The cell itself is kept rather than found again from its display text, which is in R1C1
  // form under R1C1 references.
  const RangePtr newLastCell = LastCellOf(*sheet->UsedRange());
  desktop.DoEvents();
  const std::string newLast = FormatCellAddress(context_, *newLastCell, false);
  const RangePtr target = newLastCell->MergeArea();
  const RangePtr visible = Require(app.ActiveWindow()).VisibleRange();
  app.Goto(target, app.Intersect({target, visible}) == nullptr);
  app.SetScreenUpdating(true);

  if (FormatCellAddress(context_, *corner, false) != newLast) {
    Show("処理が終わりました。\r\n指定したセルは使用されていないため\r\n最後のセルを " + newLast + " に設定しました。",
         win::vbInformation, windowTitle);
  } else {
    completion = true;
  }
}

RangePtr cls05CellsOperation::AskForLastCell(const std::string& windowTitle,
                                             const std::shared_ptr<host::Worksheet>& sheet,
                                             const RangePtr& usedFromA1, const std::string& lastCellNow) {
  auto& app = context_.App();
  const std::string prompt =
      "このシートの最後のセルは " + lastCellNow + " です。\r\n新しい最後のセルを指定してください。";
  for (;;) {
    const RangePtr picked = PickRange(windowTitle, prompt);
    if (!picked) return nullptr;
    const char* refusal = nullptr;
    if (!cells_operation::IsOnSheet(*picked, *sheet)) {
      refusal = "別シートのセルは指定できません。";
    } else if (!IsSingleCell(*picked)) {
      refusal = "単一のセルを指定してください。";
    } else if (picked->Cells()->Item(1)->Address() == "$A$1" ||
               LastCellOf(*picked)->Address() == LastCellOf(*sheet->UsedRange())->Address()) {
      refusal = "当該セル範囲は指定できません。";
    } else {
      const RangePtr inside = app.Intersect({picked, usedFromA1});
      if (!inside || inside->Cells()->Count() != picked->Cells()->Count()) {
        refusal = "元の最後のセルより外側のセルは指定できません。";
      }
    }
    if (!refusal) return picked;
    Show(refusal, win::vbExclamation, windowTitle);
  }
}

}  // namespace kiravel
