#pragma once
// The cell contents of one Excel application instance: every sheet of every open workbook, their
// constants and formulas, calculated values, and the reference behaviour of copying, moving,
// renaming and searching. Positions are 1-based (`CellPos`, `Area`); values are
// `kiravel::Variant`.
//
// Formulas are calculated as Excel 2003 calculates them (evaluator.h, functions/): its operators
// and their precedence, its conversions between texts, numbers and logical values, its error
// values, 15 significant digits, texts in UTF-16 with the B functions counting code page 932
// bytes, 3-D references, array constants and array formulas, defined names (SetNames), and the
// worksheet functions of functions/function_table.cpp (any other function gives #NAME?). Each
// formula is compiled once when it is entered; in automatic mode a change calculates only what
// depends on it, with the volatile functions (NOW, TODAY, RAND, OFFSET, INDIRECT).
//
// Errors: misuse and refusals raise `kiravel::HostError` 1004 (a formula that cannot be read, a
// duplicate sheet name, changing part of an array, a sheet id that is not open); error values of
// cells are values (`CellError`), never exceptions.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/core/variant.h"
#include "sim/excel/formula/formula_tokens.h"
#include "sim/excel/grid/area.h"

namespace sim::excel {

using SheetId = formula::SheetId;
using formula::Notation;

enum class CalculationMode { Automatic, Manual };

// The kinds of cells SpecialCells looks for, and its value filter (XlSpecialCellsValue bits).
enum class SpecialKind { Constants, Formulas };
inline constexpr int kSpecialNumbers = 1;
inline constexpr int kSpecialTexts = 2;
inline constexpr int kSpecialLogical = 4;
inline constexpr int kSpecialErrors = 16;
inline constexpr int kSpecialAllValues = 23;

// What a paste takes from the copied cells (formats belong to the sheet model, not here).
enum class PasteContent { All, Formulas, Values };

// A name a workbook defines: what it refers to as the workbook file writes it
// ("Sheet1!$A$1:$B$3", "0.08"; a leading "=" is allowed), and the sheet it is local to.
struct NameDefinitionText {
  std::string name;
  std::string refersTo;
  std::optional<SheetId> localSheet;  // none: the whole workbook
};

class CellEngine {
 public:
  CellEngine();
  ~CellEngine();
  CellEngine(const CellEngine&) = delete;
  CellEngine& operator=(const CellEngine&) = delete;

  // --- Sheets. A sheet id is stable for the life of the engine and never reused.
  // Sheet names are unique within a workbook (compared without ASCII case).
  SheetId AddSheet(const std::string& workbook, const std::string& sheet);
  // Removes the sheet's cells; references to it elsewhere become #REF! (=#REF!A1).
  void RemoveSheet(SheetId sheet);
  // Every formula that refers to the sheet shows the new name (in every open workbook).
  void RenameSheet(SheetId sheet, const std::string& newName);
  // Renames a workbook (Save As); references from other workbooks show [newName]Sheet.
  void RenameWorkbook(const std::string& oldName, const std::string& newName);
  std::optional<SheetId> FindSheet(const std::string& workbook, const std::string& sheet) const;
  std::string SheetName(SheetId sheet) const;
  std::string WorkbookName(SheetId sheet) const;

  // --- Defined names (cell_engine_names.cpp).
  // Replaces the workbook's defined names; its sheets must be there already (a definition names
  // them). A formula using a name computes with what the name refers to, a name local to the
  // formula's sheet before a workbook-level one of the same name (without ASCII case), and is
  // calculated again when those cells change; an unknown name gives #NAME?. References without
  // "$" count from the formula's cell as if the name were defined from A1. A definition that is
  // no formula defines nothing. Formulas already using names are compiled again.
  void SetNames(const std::string& workbook, const std::vector<NameDefinitionText>& names);

  // --- Contents.
  void SetEmpty(SheetId sheet, CellPos cell);
  void SetNumber(SheetId sheet, CellPos cell, double value);
  void SetDate(SheetId sheet, CellPos cell, double serial);  // Value reads back as a Date
  // `prefixed` keeps the text a text whatever it looks like (PrefixCharacter "'").
  void SetText(SheetId sheet, CellPos cell, const std::string& text, bool prefixed = false);
  void SetBool(SheetId sheet, CellPos cell, bool value);
  void SetError(SheetId sheet, CellPos cell, kiravel::CellError error);
  // Sets any value: empty, number, text, Boolean, error or date.
  void SetValue(SheetId sheet, CellPos cell, const kiravel::Variant& value);
  // What assigning Range.Formula (or typing) does: "=..." is a formula in the given notation,
  // refused with HostError 1004 when it cannot be read, leaving the cell unchanged; anything
  // else is taken as typed: "'..." a prefixed text, numbers ("1,000", "50%", "1E3"), TRUE/FALSE,
  // error values, dates (yyyy/m/d) and times (h:mm[:ss]), otherwise a text.
  void SetFormula(SheetId sheet, CellPos cell, const std::string& text,
                  Notation notation = Notation::A1);
  // An array formula over the area (Ctrl+Shift+Enter); its cells change only as a whole.
  void SetArrayFormula(SheetId sheet, const Area& area, const std::string& text,
                       Notation notation = Notation::A1);

  kiravel::Variant Value(SheetId sheet, CellPos cell) const;
  // Range.Formula / FormulaR1C1: "=..." for formulas, the constant as text otherwise ("" empty).
  std::string Formula(SheetId sheet, CellPos cell) const;
  std::string FormulaR1C1(SheetId sheet, CellPos cell) const;
  bool HasFormula(SheetId sheet, CellPos cell) const;
  bool HasArray(SheetId sheet, CellPos cell) const;
  std::optional<Area> ArrayArea(SheetId sheet, CellPos cell) const;
  std::string PrefixCharacter(SheetId sheet, CellPos cell) const;  // "'" or ""
  // All of the above a cell has, found with one lookup (for walks over many cells).
  struct Reading {
    kiravel::Variant value;
    std::string formula;  // as Formula gives it for a formula; "" for a constant
    bool array = false;
    bool prefixed = false;
  };
  Reading Read(SheetId sheet, CellPos cell) const;

  // --- Calculation.
  void SetCalculationMode(CalculationMode mode);
  CalculationMode GetCalculationMode() const;
  // Recalculates every formula of every sheet.
  void Calculate();
  // Loading a workbook: changes between the two calculate nothing; the end calculates every
  // formula once, whatever the mode (as opening a workbook shows every value). They nest.
  void BeginLoading();
  void EndLoading();
  // The time NOW and TODAY give, as a serial number; by default the computer's local time.
  void SetClock(std::function<double()> now);
  // Whether a row of a sheet is hidden, for SUBTOTAL 101-111; by default none is.
  void SetRowHiddenQuery(std::function<bool(SheetId, int)> hidden);
  // A cell of the sheet that takes part in a circular reference (the first in row order), as
  // the last calculation left it. Cells on a circle read as 0 (no iteration).
  std::optional<CellPos> CircularReference(SheetId sheet) const;
  // Application.Evaluate / Worksheet.Evaluate: the value of an expression ("=B2>=(10)" or
  // "B2*2"; "=R2C2>=(10)" in R1C1 notation) as if written on the sheet, relative references
  // counting from A1. A text that is no expression gives #NAME?.
  kiravel::Variant Evaluate(SheetId sheet, const std::string& expression,
                            Notation notation = Notation::A1);

  // --- Blocks of cells.
  // Copy and paste: formulas' relative references shift by the distance, absolute ones stay, a
  // reference pushed off the grid becomes #REF!; references naming a sheet keep naming it (from
  // another workbook they show as [Book]Sheet!). Empty source cells empty their destination.
  void CopyBlock(SheetId from, const Area& source, SheetId to, CellPos destinationTopLeft,
                 PasteContent content = PasteContent::All);
  // Cut and paste: the cells move; references to them anywhere follow them (naming the
  // destination sheet when it differs), references from the moved formulas to cells left behind
  // keep pointing there (naming the source sheet when the block changes sheet), references to
  // the overwritten destination cells become #REF!.
  void MoveBlock(SheetId from, const Area& source, SheetId to, CellPos destinationTopLeft);
  void ClearBlock(SheetId sheet, const Area& area);

  // --- Searching.
  // Cells.Find in formulas (LookIn xlFormulas, xlPart, not case-sensitive): the cells of the area
  // whose Formula text contains `what`, row by row.
  std::vector<CellPos> FindInFormulas(SheetId sheet, const Area& area, const std::string& what) const;
  // Range.Replace (xlPart, by rows, not case-sensitive, full-width and half-width told apart):
  // replaces in the Formula text of every cell of the area and enters the result again. Returns
  // the number of cells changed; a result that is no formula raises 1004 (earlier cells stay
  // replaced).
  int Replace(SheetId sheet, const Area& area, const std::string& what,
              const std::string& replacement);
  // SpecialCells(xlCellTypeConstants / xlCellTypeFormulas, value filter) within the area, row by
  // row; numbers include dates.
  std::vector<CellPos> SpecialCells(SheetId sheet, const Area& area, SpecialKind kind,
                                    int valueFilter = kSpecialAllValues) const;
  // Cells of the same sheet whose formulas depend on the area: directly (DirectDependents) or
  // also through other formulas (Dependents). Row by row.
  std::vector<CellPos> DirectDependents(SheetId sheet, const Area& area) const;
  std::vector<CellPos> Dependents(SheetId sheet, const Area& area) const;

  // --- The used cells of a sheet (cells holding a constant or a formula), row by row.
  void ForEachUsedCell(SheetId sheet, const std::function<void(CellPos)>& visit) const;
  // Those inside the area, row by row, skipping the cells beside it.
  void ForEachUsedCell(SheetId sheet, const Area& area, const std::function<void(CellPos)>& visit) const;
  std::optional<Area> UsedArea(SheetId sheet) const;  // their bounding area

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim::excel
