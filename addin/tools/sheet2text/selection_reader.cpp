#include "addin/tools/sheet2text/selection_reader.h"

#include "addin/core/addin_context.h"

namespace kiravel::sheet2text {
namespace {

ValueKind KindOf(const Variant& value) {
  if (value.IsBool()) return ValueKind::Boolean;
  if (value.IsError()) return ValueKind::Error;
  return ValueKind::Other;
}

SnapshotCell ReadCell(const host::Range& cell) {
  SnapshotCell read;
  const auto mergeArea = cell.MergeArea();
  const host::Range& merged = Require(mergeArea);
  read.mergeHead = cell.Address() == Require(Require(merged.Cells()).Item(1)).Address();
  if (!read.mergeHead) return read;  // a covered cell shows nothing of its own
  read.text = cell.Text();
  read.valueKind = KindOf(cell.Value());
  read.horizontalAlignment = static_cast<int32_t>(cell.HorizontalAlignment().AsNumber());
  read.verticalAlignment = static_cast<int32_t>(cell.VerticalAlignment().AsNumber());
  read.mergeRows = Require(merged.Rows()).Count();
  read.mergeColumns = Require(merged.Columns()).Count();
  return read;
}

}  // namespace

SelectionShape ReadSelectionShape(const host::Range& selection) {
  SelectionShape shape;
  shape.firstRow = selection.Row();
  shape.firstColumn = selection.Column();
  shape.rows = Require(selection.Rows()).Count();
  shape.columns = Require(selection.Columns()).Count();
  shape.rowShown.assign(static_cast<std::size_t>(shape.rows + 1), true);
  shape.columnShown.assign(static_cast<std::size_t>(shape.columns + 1), true);
  for (int32_t i = 1; i <= shape.rows; ++i) {
    const bool hidden = Require(Require(selection.Item(i, 1)).EntireRow()).Hidden().AsBool();
    shape.rowShown[static_cast<std::size_t>(i)] = !hidden;
  }
  for (int32_t j = 1; j <= shape.columns; ++j) {
    const bool hidden = Require(Require(selection.Item(1, j)).EntireColumn()).Hidden().AsBool();
    shape.columnShown[static_cast<std::size_t>(j)] = !hidden;
  }
  return shape;
}

SheetSnapshot ReadSheetSnapshot(host::Application& app, const host::Range& selection,
                                SelectionShape shape) {
  SheetSnapshot snapshot;
  snapshot.shape = std::move(shape);
  snapshot.ResizeForShape();
  snapshot.referenceStyle = app.ReferenceStyle();
  for (int32_t j = 1; j <= snapshot.shape.columns; ++j) {
    for (int32_t i = 1; i <= snapshot.shape.rows; ++i) {
      snapshot.Cell(i, j) = ReadCell(Require(selection.Item(i, j)));
    }
    snapshot.columnWidths[static_cast<std::size_t>(j - 1)] =
        Require(selection.Item(1, j)).ColumnWidth().AsNumber();
  }
  return snapshot;
}

}  // namespace kiravel::sheet2text
