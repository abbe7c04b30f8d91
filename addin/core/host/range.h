#pragma once
// A range of cells on one worksheet: one or several areas, in the order they were added.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "addin/core/host/formats.h"
#include "addin/core/host/object.h"
#include "addin/core/variant.h"
#include "addin/core/xl_constants.h"

namespace kiravel::host {

class Areas;
class Worksheet;

class Range : public Object {
 public:
  std::string TypeName() const override { return "Range"; }

  // Address in A1 (xlA1) or R1C1 (xlR1C1) form. With external, the workbook and sheet are
  // named ("[Book1.xls]Sheet1!$A$1"). relativeTo is the cell that relative R1C1 references
  // count from (A1 when not given). Never longer than 255 characters: it stops at the last
  // whole area that fits.
  virtual std::string Address(bool rowAbsolute = true, bool columnAbsolute = true,
                              int32_t referenceStyle = xl::xlA1, bool external = false,
                              const Range* relativeTo = nullptr) const = 0;

  virtual std::shared_ptr<host::Areas> Areas() const = 0;
  virtual int32_t Count() const = 0;                   // cells (or rows/columns of Rows/Columns)
  virtual std::shared_ptr<Range> Cells() const = 0;    // the same cells, counted as cells
  virtual std::shared_ptr<Range> Item(int32_t index) const = 0;  // 1-based, row by row
  virtual std::shared_ptr<Range> Item(int32_t row, int32_t column) const = 0;  // from the top-left
  virtual std::shared_ptr<Range> Rows() const = 0;     // counted and indexed by rows
  virtual std::shared_ptr<Range> Columns() const = 0;  // counted and indexed by columns
  virtual int32_t Row() const = 0;
  virtual int32_t Column() const = 0;
  virtual std::shared_ptr<Range> EntireRow() const = 0;
  virtual std::shared_ptr<Range> EntireColumn() const = 0;

  // True only when every row (of an entire row) or every column (of an entire column) is
  // hidden; False otherwise, also when only some are (Excel gives no mixed answer here).
  // Reading it on a range that is neither raises an error.
  virtual Variant Hidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;

  virtual std::shared_ptr<Range> MergeArea() const = 0;
  // True when every cell is merged, False when none is, mixed otherwise.
  virtual Variant MergeCells() const = 0;

  // The cells' alignment (an XlHAlign or XlVAlign number), or mixed when they differ.
  virtual Variant HorizontalAlignment() const = 0;
  virtual Variant VerticalAlignment() const = 0;
  // The columns' width in characters (0 for a hidden column), or mixed when they differ.
  virtual Variant ColumnWidth() const = 0;

  // Geometry in points from the sheet's top-left corner.
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  virtual std::shared_ptr<host::Worksheet> Worksheet() const = 0;
  virtual void Select() = 0;
  virtual void Activate() = 0;

  // The cells of one kind (xlCellTypeConstants, xlCellTypeFormulas, xlCellTypeBlanks,
  // xlCellTypeVisible, xlCellTypeLastCell) within the range; a single cell searches the whole
  // used range. The value filter (xlNumbers + xlTextValues + xlLogical + xlErrors) narrows
  // constants and formulas. Error 1004 "該当するセルが見つかりません。" when there is none.
  virtual std::shared_ptr<Range> SpecialCells(int32_t type, std::optional<int32_t> value = std::nullopt) const = 0;
  // Removes contents, formats and merging (Range.Clear).
  virtual void Clear() = 0;
  // Copies the cells to the clipboard; Excel marks them with the moving border and enters copy
  // mode (CutCopyMode xlCopy).
  virtual void Copy() = 0;

  // The cells' fill, and one side of their borders (xlEdgeLeft ... xlInsideHorizontal,
  // xlDiagonalDown, xlDiagonalUp); an index outside those raises error 1004.
  virtual std::shared_ptr<host::Interior> Interior() const = 0;
  virtual std::shared_ptr<host::Border> Borders(int32_t index) const = 0;
};

class Areas {
 public:
  virtual ~Areas() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Range> Item(int32_t index) const = 0;  // 1-based
};

}  // namespace kiravel::host
