#include "sim/excel/model/used_range.h"

#include <algorithm>

namespace sim::excel {

namespace {

class Bounds {
 public:
  void Add(const Area& area) {
    if (!box_) {
      box_ = area;
      return;
    }
    box_->top = std::min(box_->top, area.top);
    box_->left = std::min(box_->left, area.left);
    box_->bottom = std::max(box_->bottom, area.bottom);
    box_->right = std::max(box_->right, area.right);
  }
  const std::optional<Area>& Box() const { return box_; }

 private:
  std::optional<Area> box_;
};

// A format of whole rows lives in the row, as a custom height does: column A stands for it;
// whole columns use no cell.
void AddFormattedArea(Bounds& bounds, const Area& area) {
  if (area.IsWholeColumns()) return;
  if (area.IsWholeRows()) {
    bounds.Add({area.top, 1, area.bottom, 1});
    return;
  }
  bounds.Add(area);
}

// The cell a drawn edge is named at: the cell whose left (top) side it is, or the one before it
// when it was drawn as that cell's right (bottom) side or lies beyond the sheet's last column
// (row).
CellPos NamedAt(CellPos holder, const EdgeFormat& edge, bool left) {
  const bool nearBorder = left ? holder.column == 1 : holder.row == 1;
  const bool farBorder = left ? holder.column > kMaxColumns : holder.row > kMaxRows;
  if ((edge.setFromFarSide && !nearBorder) || farBorder) (left ? holder.column : holder.row) -= 1;
  return holder;
}

// Formatted cells: cells with formats of their own, cells with edges drawn on them, rows with a
// row format (in column A, as a custom height), and the cells of lines whose formats draw edges.
void AddFormatted(Bounds& bounds, const CellFormats& formats) {
  const FormatTable& table = formats.Table();
  auto addLineEdges = [&](const Area& line, FormatId id, bool columns) {
    for (const bool left : {true, false}) {
      const EdgeFormat& edge = left ? table[id].leftEdge : table[id].topEdge;
      if (edge.line.IsNone()) continue;
      Area area = line;
      if (columns) {
        const int column = NamedAt({2, line.left}, edge, left).column;
        area.left = area.right = std::min(column, kMaxColumns);
      } else {
        const int row = NamedAt({line.top, 2}, edge, left).row;
        area.top = area.bottom = std::min(row, kMaxRows);
      }
      bounds.Add(area);
    }
  };
  for (int column = 1; column <= kEdgeColumns; ++column) {
    if (const auto id = formats.ColumnFormat(column))
      addLineEdges({1, column, kMaxRows, column}, *id, true);
  }
  auto addRow = [&](int row, std::optional<FormatId> format, const CellFormats::RowCells& cells) {
    if (format) {
      if (row <= kMaxRows) bounds.Add(Area::Cell(row, 1));
      addLineEdges({row, 1, row, kMaxColumns}, *format, false);
    }
    cells.ForEach([&](int column, CellFormats::Slot slot) {
      const CellPos cell{row, column};
      if (CellFormats::OfItsOwn(slot) && row <= kMaxRows && column <= kMaxColumns)
        bounds.Add(Area::Cell(row, column));
      const CellFormat& shown = table[CellFormats::IdOf(slot)];
      for (const bool left : {true, false}) {
        const EdgeFormat& edge = left ? shown.leftEdge : shown.topEdge;
        if (edge.line.IsNone()) continue;
        const CellPos named = NamedAt(cell, edge, left);
        bounds.Add(Area::Cell(named.row, named.column));
      }
    });
  };
  // Two rows of the sheet that hold the same formats add the same cells, the lower one a row
  // further down: a run of such rows adds no more than its first and last rows do, so a block
  // formatted cell by cell is gone through once a run, not once a row.
  const CellFormats::RowCells* runCells = nullptr;
  std::optional<FormatId> runFormat;
  int runLast = 0;
  bool lastPending = false;  // the run has rows after its first, its last not added yet
  formats.ForEachRow([&](int row, std::optional<FormatId> format, const CellFormats::RowCells& cells) {
    if (runCells && row == runLast + 1 && row <= kMaxRows && format == runFormat && cells.SameAs(*runCells)) {
      runLast = row;
      lastPending = true;
      return;
    }
    if (lastPending) addRow(runLast, runFormat, *runCells);
    addRow(row, format, cells);
    runCells = &cells;
    runFormat = format;
    runLast = row;
    lastPending = false;
  });
  if (lastPending) addRow(runLast, runFormat, *runCells);
}

}  // namespace

namespace {

// What is used, and of it the block of the contents (the engine's cells are gone through once).
struct UsedParts {
  std::optional<Area> contents;
  std::optional<Area> all;
};

UsedParts UsedPartsOf(const SheetModel& sheet) {
  Bounds bounds;
  const std::optional<Area> contents = sheet.cells.Engine().UsedArea(sheet.cells.Id());
  if (contents) bounds.Add(*contents);
  AddFormatted(bounds, sheet.cellFormats);
  for (const Area& merged : sheet.MergedAreas()) bounds.Add(merged);
  for (const auto& [row, height] : sheet.layout.CustomRowHeights()) bounds.Add(Area::Cell(row, 1));
  // Conditional formats and validation rules belong to their cells as formats do.
  if (const auto conditions = sheet.conditionalFormats.Bounds())
    AddFormattedArea(bounds, *conditions);
  if (const auto rules = sheet.validation.Bounds()) AddFormattedArea(bounds, *rules);
  return {contents, bounds.Box()};
}

}  // namespace

std::optional<Area> UsedArea(const SheetModel& sheet) { return UsedPartsOf(sheet).all; }

Area RecomputeUsedRange(SheetModel& sheet) {
  const UsedParts used = UsedPartsOf(sheet);
  sheet.rememberedLastCell.reset();
  if (!used.all) return Area::Cell(1, 1);
  // Formats reach further than contents: the model's own last cell (that of the contents, with
  // nothing remembered) must see them too.
  const CellPos ownLast = used.contents ? used.contents->BottomRight() : CellPos{1, 1};
  if (ownLast != used.all->BottomRight()) sheet.rememberedLastCell = used.all->BottomRight();
  return *used.all;
}

// The remembered last cell and what is used now (the contents among it), as SheetModel::LastCell
// and the used block together would give.
CellPos CurrentLastCell(const SheetModel& sheet) {
  CellPos last{1, 1};
  if (sheet.rememberedLastCell) last = *sheet.rememberedLastCell;
  if (const std::optional<Area> used = UsedArea(sheet)) {
    last.row = std::max(last.row, used->bottom);
    last.column = std::max(last.column, used->right);
  }
  return last;
}

void KeepLastCell(SheetModel& sheet) { sheet.rememberedLastCell = CurrentLastCell(sheet); }

}  // namespace sim::excel
