#pragma once
// cls05CellsOperation: editing the selection (deselecting the last added area, the areas that
// overlap a picked range or the cells inside it, reversing the selection within a picked range)
// and moving the sheet's last cell back to a cell the user picks.

#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/addin_context.h"

namespace kiravel {

class cls00TargetCells;

class cls05CellsOperation {
 public:
  enum Mode : int32_t {
    kDeselectLastArea = 0,
    kDeselectOverlappingAreas = 1,
    kDeselectCellsInside = 2,
    kReverseSelection = 3,
  };

  explicit cls05CellsOperation(AddinContext& context) : context_(context) {}

  // Commands 4 to 7 (mode = id - 4). Answers an error number: 0 also after a refusal or cancel.
  int32_t EditSelection(std::string& windowTitle, int32_t mode);
  // Command 8; sets completion when the dispatcher is to report "処理が終わりました。".
  int32_t FixLastCell(std::string& windowTitle, bool& completion);

  // The areas of the range combined into one range without repeated cells; at worst the first
  // area.
  std::shared_ptr<host::Range> MergeAreasOfRange(const std::shared_ptr<host::Range>& range);
  // True when the sheet has no cell of the type (constants or formulas) below the corner's row
  // or to the right of its column.
  bool HasNoDataOutside(const std::shared_ptr<host::Worksheet>& sheet, const host::Range& corner, int32_t rows,
                        int32_t columns, int32_t cellType);

 private:
  // One pass of the dialogue of modes 1 to 3 has an answer: the collector holds what to keep.
  enum class Pass { Usable, AskAgain, Cancelled };

  void EditSelectionSteps(const std::string& windowTitle, int32_t mode);
  Pass AskForRange(const std::string& windowTitle, int32_t mode, const std::shared_ptr<host::Range>& selection,
                   cls00TargetCells& collector);
  void CollectForMode(int32_t mode, const std::shared_ptr<host::Range>& selection,
                      const std::shared_ptr<host::Range>& picked, cls00TargetCells& collector);
  void FixLastCellSteps(const std::string& windowTitle, bool& completion);
  // The cell the user picks as the new last cell, asked until usable; nullptr for a cancel.
  std::shared_ptr<host::Range> AskForLastCell(const std::string& windowTitle,
                                              const std::shared_ptr<host::Worksheet>& sheet,
                                              const std::shared_ptr<host::Range>& usedFromA1,
                                              const std::string& lastCellNow);
  // A range picked with Excel's input box (Type 8); nullptr when it was cancelled.
  std::shared_ptr<host::Range> PickRange(const std::string& windowTitle, const std::string& prompt);
  int32_t Show(const std::string& text, int32_t style, const std::string& windowTitle);

  AddinContext& context_;
};

}  // namespace kiravel
