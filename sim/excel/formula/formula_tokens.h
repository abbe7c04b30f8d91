#pragma once
// The engine-neutral form of a formula: the tokens a person typed, with every reference held as
// the cells it points at. A1 and R1C1 text, the text handed to the calculation engine, shifting
// by copy and following by cut all work on this form.

#include <optional>
#include <string>
#include <vector>

#include "addin/core/variant.h"
#include "sim/excel/grid/area.h"

namespace sim::excel::formula {

using SheetId = int;

enum class Notation { A1, R1C1 };

// One corner of a reference: the cell it points at (1-based) and which parts are absolute.
struct RefCorner {
  int row = 1;
  int column = 1;
  bool absRow = false;
  bool absColumn = false;
  bool operator==(const RefCorner&) const = default;
};

struct Reference {
  std::optional<SheetId> sheet;  // written with a sheet name; none: the formula's own sheet
  std::optional<SheetId> lastSheet;  // a 3-D reference (Sheet1:Sheet3!B2): its last sheet
  RefCorner first;
  RefCorner last;                // equals first for a single cell
  bool isRange = false;
  bool wholeColumns = false;     // A:C / C1:C3 (rows 1..65536)
  bool wholeRows = false;        // 1:3 / R1:R3 (columns 1..256)
  bool invalid = false;          // #REF!: it left the grid or its cells were overwritten
  bool sheetDeleted = false;     // #REF!A1: its sheet is gone
  bool operator==(const Reference&) const = default;

  Area Cells() const { return {first.row, first.column, last.row, last.column}; }
};

enum class TokenKind {
  Number,
  Text,
  Bool,
  Error,
  Ref,
  Function,  // a name followed by "(" (the "(" is the next token)
  Name,      // any other name: a defined name, or #NAME? when there is none
  Operator,  // + - * / ^ & = <> < > <= >= (also unary + and -), and : between references
  Percent,   // postfix %
  Open,
  Close,
  Separator,  // , between arguments or array columns
  ArrayOpen,
  ArrayClose,
  ArrayRow,  // ; between array rows
};

struct Token {
  TokenKind kind = TokenKind::Number;
  std::string spaceBefore;  // blanks written before the token, kept as typed
  std::string text;         // operator, function or name as written, or the text literal
  double number = 0;
  bool boolean = false;
  kiravel::CellError error = kiravel::CellError::Value;
  Reference ref;
  bool operator==(const Token&) const = default;
};

using Tokens = std::vector<Token>;

// What the formula text layer needs to know about sheets: their names, their workbooks, and
// how a name written in a formula of a given sheet resolves.
class SheetDirectory {
 public:
  virtual ~SheetDirectory() = default;
  virtual std::string SheetName(SheetId) const = 0;
  virtual std::string WorkbookName(SheetId) const = 0;
  // `workbook` is empty when the formula names only a sheet; it then resolves in the workbook
  // of `formulaSheet`.
  virtual std::optional<SheetId> Resolve(SheetId formulaSheet, const std::string& workbook,
                                         const std::string& sheet) const = 0;
};

// Where a formula stands: its sheet and cell.
struct Origin {
  SheetId sheet = 0;
  CellPos cell;
};

}  // namespace sim::excel::formula
