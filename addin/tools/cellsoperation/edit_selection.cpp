// EditSelection: commands 4 to 7, the selection made smaller or reversed without starting it
// again.

#include "addin/core/context_guard.h"
#include "addin/core/host_error.h"
#include "addin/shared/cls00_target_cells.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/cellsoperation/cells_operation_support.h"
#include "addin/tools/cellsoperation/cls05_cells_operation.h"

namespace kiravel {

using RangePtr = std::shared_ptr<host::Range>;
using cells_operation::ForEachCellWhile;

namespace {

constexpr const char* kAddressLimitNote = "\r\n※256文字以上のアドレスは指定できません。";

std::string PromptFor(int32_t mode) {
  std::string prompt;
  switch (mode) {
    case cls05CellsOperation::kDeselectOverlappingAreas:
      prompt = "指定した範囲（複数指定可）と重複する\r\n選択済セル範囲を選択解除します。\r\n\r\n"
               "※一部でも重複すれば解除対象となります。";
      break;
    case cls05CellsOperation::kDeselectCellsInside:
      prompt = "指定した範囲（複数指定可）内の\r\n選択済セルを選択解除します。\r\n";
      break;
    default:
      prompt = "指定した範囲（複数指定可）内の\r\n選択済セル以外のセルを逆転選択します。\r\n";
      break;
  }
  return prompt + kAddressLimitNote;
}

}  // namespace

int32_t cls05CellsOperation::Show(const std::string& text, int32_t style, const std::string& windowTitle) {
  return context_.windows.desktop.MsgBox(text, style, windowTitle);
}

RangePtr cls05CellsOperation::PickRange(const std::string& windowTitle, const std::string& prompt) {
  return ValueOr([&] { return context_.App().InputBox(prompt, windowTitle, "", xl::kInputTypeReference); },
                 RangePtr());
}

RangePtr cls05CellsOperation::MergeAreasOfRange(const RangePtr& range) {
  auto& app = context_.App();
  auto areas = range->Areas();
  RangePtr merged = areas->Item(1);
  const int32_t count = ValueOr([&] { return areas->Count(); }, 1);
  for (int32_t i = 2; i <= count; ++i) {
    IgnoreErrors([&] { merged = app.Union({merged, areas->Item(i)}); });
    IgnoreErrors([&] { merged = app.Intersect({merged, merged}); });
  }
  return merged;
}

int32_t cls05CellsOperation::EditSelection(std::string& windowTitle, int32_t mode) {
  return ErrorNumberOf([&] {
    EditSelectionSteps(windowTitle, mode);
    return 0;
  });
}

void cls05CellsOperation::EditSelectionSteps(const std::string& windowTitle, int32_t mode) {
  auto& app = context_.App();
  const auto activeSheet = host::As<host::Worksheet>(app.ActiveSheet());
  auto& sheet = Require(activeSheet);
  if (sheet.ProtectContents() && sheet.EnableSelection() == xl::xlNoSelection) {
    Show("セルが選択されていません。", win::vbExclamation, windowTitle);
    return;
  }
  const RangePtr selection = host::As<host::Range>(app.Selection());
  auto areas = Require(selection).Areas();
  const int32_t areaCount = areas->Count();
  if ((mode == kDeselectLastArea || mode == kDeselectOverlappingAreas) && areaCount == 1) {
    Show("選択済セル範囲が１箇所の場合は実行できません。", win::vbExclamation, windowTitle);
    return;
  }
  const RangePtr startActiveCell = app.ActiveCell();
  cls00TargetCells collector(context_);

  if (mode == kDeselectLastArea) {
    for (int32_t i = 1; i < areaCount; ++i) collector.AddRange(areas->Item(i));
  } else {
    Pass pass = Pass::AskAgain;
    while (pass == Pass::AskAgain) pass = AskForRange(windowTitle, mode, selection, collector);
    if (pass == Pass::Cancelled) return;
  }

  // Nothing is left to keep, or too many pieces are left to rebuild.
  const RangePtr kept = collector.GroupCount() < 1 ? nullptr : collector.BuildRange();
  if (!kept) {
    Show("選択解除できません。", win::vbExclamation, windowTitle);
    return;
  }
  kept->Select();
  auto keptAreas = kept->Areas();
  if (mode == kReverseSelection) {
    keptAreas->Item(1)->Cells()->Item(1)->Activate();
  } else if (startActiveCell && app.Intersect({startActiveCell, kept})) {
    startActiveCell->Activate();
  } else {
    keptAreas->Item(keptAreas->Count())->Cells()->Item(1)->Activate();
  }
}

cls05CellsOperation::Pass cls05CellsOperation::AskForRange(const std::string& windowTitle, int32_t mode,
                                                            const RangePtr& selection, cls00TargetCells& collector) {
  auto& app = context_.App();
  const RangePtr picked = PickRange(windowTitle, PromptFor(mode));
  if (!picked) return Pass::Cancelled;
  if (!cells_operation::IsOnSheet(*picked, *selection->Worksheet())) {
    Show("別シートのセルは指定できません。", win::vbExclamation, windowTitle);
    return Pass::AskAgain;
  }
  if (!app.Intersect({picked, selection})) {
    Show("指定範囲が選択済セル範囲と重複していません。", win::vbExclamation, windowTitle);
    return Pass::AskAgain;
  }
  CollectForMode(mode, selection, picked, collector);
  if (collector.GroupCount() != 0) return Pass::Usable;
  Show("当該セル範囲は指定できません。", win::vbExclamation, windowTitle);
  collector.Clear();
  return Pass::AskAgain;
}

// A merged block counts through its top-left cell: it is kept, dropped or newly selected as a
// whole according to where that cell lies.
void cls05CellsOperation::CollectForMode(int32_t mode, const RangePtr& selection, const RangePtr& picked,
                                         cls00TargetCells& collector) {
  auto& app = context_.App();
  if (mode == kDeselectOverlappingAreas) {
    auto areas = selection->Areas();
    const int32_t count = areas->Count();
    for (int32_t i = 1; i <= count; ++i) {
      RangePtr area = areas->Item(i);
      if (!app.Intersect({area, picked})) collector.AddRange(area);
    }
    return;
  }
  const RangePtr pickedCells = MergeAreasOfRange(picked);
  const RangePtr selectedCells = app.Intersect({selection, selection});
  const bool inside = mode == kDeselectCellsInside;
  // Mode 2 keeps the selected cells outside the picked range; mode 3 selects the picked cells
  // outside the selection.
  const RangePtr& visited = inside ? selectedCells : pickedCells;
  const RangePtr& excluded = inside ? pickedCells : selectedCells;
  // Past 256 groups BuildRange gives nothing back, however many cells follow: the visit stops
  // there rather than walk the rest of a range as large as the sheet.
  constexpr std::size_t kMostChunks = cls00TargetCells::kMaxGroups * cls00TargetCells::kChunksPerGroup;
  ForEachCellWhile(*visited, [&](const RangePtr& cell) {
    if (IsMergeAreaHead(*cell) && !app.Intersect({cell, excluded})) collector.AddRange(cell);
    return collector.Chunks().size() <= kMostChunks;
  });
}

}  // namespace kiravel
