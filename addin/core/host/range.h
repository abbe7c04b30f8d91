#pragma once
// A range of cells on one worksheet: one or several areas, in the order they were added.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/core/host/font.h"
#include "addin/core/host/format_conditions.h"
#include "addin/core/host/formats.h"
#include "addin/core/host/object.h"
#include "addin/core/host/validation.h"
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

  // --- Contents. Single answers are those of the range's first cell (Excel answers an array
  // for several cells: Values, Formulas, FormulasR1C1); assignments go to every cell.
  virtual Variant Value() const = 0;
  virtual void SetValue(const Variant& value) = 0;
  // The cells of the first area, row by row, as Range.Value gives them for several cells.
  virtual std::vector<std::vector<Variant>> Values() const = 0;
  // "=..." with A1 (R1C1) references for a formula, the constant as typed otherwise, "" when
  // empty. Assigning enters the text as typed; a formula that cannot be read raises 1004. In
  // A1 notation the relative references of a formula given to several cells count from the
  // first one, as when it is filled over them.
  virtual std::string Formula() const = 0;
  virtual void SetFormula(const std::string& formula) = 0;
  virtual std::string FormulaR1C1() const = 0;
  virtual void SetFormulaR1C1(const std::string& formula) = 0;
  virtual std::vector<std::vector<std::string>> Formulas() const = 0;
  virtual std::vector<std::vector<std::string>> FormulasR1C1() const = 0;
  // Enters one array formula over each area (Ctrl+Shift+Enter), A1 references.
  virtual void SetFormulaArray(const std::string& formula) = 0;
  // True when every cell holds a formula (is part of an array formula), False when none does,
  // mixed otherwise.
  virtual Variant HasFormula() const = 0;
  virtual Variant HasArray() const = 0;
  // The area of the array formula holding the first cell; an error when it holds none.
  virtual std::shared_ptr<Range> CurrentArray() const = 0;
  // What the first cell shows: its value under its number format in its column's width
  // ("1,000", "###" when a number does not fit).
  virtual std::string Text() const = 0;
  // "'" when the first cell's text was entered with a leading apostrophe, else "".
  virtual std::string PrefixCharacter() const = 0;

  // --- Copy, cut and paste. A destination takes the block at its top-left cell; one that is
  // a whole multiple of the block in both directions takes it that many times.
  virtual void Copy(const Range& destination) = 0;
  // Cut to the clipboard: the moving border and CutCopyMode xlCut; the cells move when pasted.
  virtual void Cut() = 0;
  // Moves the cells: formulas anywhere that refer to them follow them.
  virtual void Cut(const Range& destination) = 0;
  // Pastes the copied cells here: xlPasteAll, xlPasteFormulas, xlPasteValues or xlPasteFormats.
  // Error 1004 without copied cells (a cut is pasted by Worksheet.Paste only).
  virtual void PasteSpecial(int32_t paste = xl::xlPasteAll) = 0;

  // --- Searching, in the Formula text of the cells.
  // The next cell whose formula contains what (LookIn xlFormulas, LookAt xlPart, not
  // case-sensitive), searching by rows after the first cell and coming round to it last;
  // nullptr when none does. Other options raise an error.
  virtual std::shared_ptr<Range> Find(const std::string& what, int32_t lookIn = xl::xlFormulas,
                                      int32_t lookAt = xl::xlPart, bool matchCase = false) const = 0;
  // Replaces what in every cell's formula (xlPart, xlByRows, not case-sensitive, full-width and
  // half-width told apart) and enters each result again; True. Other options raise an error.
  virtual bool Replace(const std::string& what, const std::string& replacement, int32_t lookAt = xl::xlPart,
                       int32_t searchOrder = xl::xlByRows, bool matchCase = false, bool matchByte = true) = 0;
  // The cells on this sheet whose formulas depend on these cells (through other formulas too,
  // or only directly); error 1004 "該当するセルが見つかりません。" when there are none.
  virtual std::shared_ptr<Range> Dependents() const = 0;
  virtual std::shared_ptr<Range> DirectDependents() const = 0;

  // The cells' fill, and one side of their borders (xlEdgeLeft ... xlInsideHorizontal,
  // xlDiagonalDown, xlDiagonalUp); an index outside those raises error 1004.
  virtual std::shared_ptr<host::Interior> Interior() const = 0;
  virtual std::shared_ptr<host::Border> Borders(int32_t index) const = 0;
  // Range.Borders without an index: the left, top, right and bottom sides of every cell
  // together (not the diagonals); a read answers the value they share, or mixed.
  virtual std::shared_ptr<host::Border> Borders() const = 0;
  virtual std::shared_ptr<host::Font> Font() const = 0;
  virtual std::shared_ptr<host::FormatConditions> FormatConditions() const = 0;
  virtual std::shared_ptr<host::Validation> Validation() const = 0;

  // --- Alignment and the sizes of rows and columns.
  virtual void SetHorizontalAlignment(int32_t alignment) = 0;
  virtual void SetVerticalAlignment(int32_t alignment) = 0;
  // True, False or mixed.
  virtual Variant WrapText() const = 0;
  virtual void SetWrapText(bool wrap) = 0;
  // Every column of the range, in characters (0 to 255).
  virtual void SetColumnWidth(double width) = 0;
  // The rows' height in points (0 for a hidden row), or mixed when they differ.
  virtual Variant RowHeight() const = 0;
  virtual void SetRowHeight(double height) = 0;
  // Columns.AutoFit: each column as wide as its widest shown text (merged cells left out);
  // Rows.AutoFit: each row as high as its tallest text. On other ranges, error 1004.
  virtual void AutoFit() = 0;
  // Merges each area into one cell (the top-left cell's contents stay); UnMerge dissolves every
  // merged area the range touches.
  virtual void Merge() = 0;
  virtual void UnMerge() = 0;

  // Value = a two-dimensional array: row by row from the first cell of the first area, each
  // value entered as Value takes it (a text as typed: "'=A1" stays a text). Cells of the area
  // beyond the array get #N/A; values beyond the area are dropped.
  virtual void SetValues(const std::vector<std::vector<Variant>>& values) = 0;
  // The cell Ctrl+arrow reaches from the first cell: xlUp, xlDown, xlToLeft or xlToRight.
  virtual std::shared_ptr<Range> End(int32_t direction) const = 0;
  // Puts a picture of the cells on the clipboard, drawn as on the screen (xlScreen) or as
  // printed (xlPrinter), as a picture (xlPicture: an enhanced metafile) or a bitmap (xlBitmap).
  virtual void CopyPicture(int32_t appearance, int32_t format) = 0;
  // Inserts entire rows (or columns) in front of these, shifting the rest down (right); error
  // 1004 when that would push a used cell, or a merged area, off the sheet.
  virtual void Insert() = 0;
  // Deletes entire rows (or columns), pulling the rest up (left).
  virtual void Delete() = 0;
  virtual void ClearContents() = 0;
};

class Areas {
 public:
  virtual ~Areas() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Range> Item(int32_t index) const = 0;  // 1-based
};

}  // namespace kiravel::host
