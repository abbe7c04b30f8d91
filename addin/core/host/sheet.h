#pragma once
// Sheets of a workbook: worksheets, chart sheets and the older sheet kinds.

#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/host/object.h"
#include "addin/core/variant.h"

namespace kiravel::host {

class ChartArea;
class ChartObject;
class Comments;
class PageSetup;
class DrawingObjects;
class GroupObjects;
class Range;
class Shapes;
class Workbook;

// Any sheet. TypeName tells the kinds apart: "Worksheet", "Chart", "DialogSheet",
// "Excel4MacroSheet".
class Sheet : public Object {
 public:
  virtual std::string Name() const = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual int32_t Index() const = 0;
  virtual std::shared_ptr<Workbook> Parent() const = 0;
  virtual bool ProtectContents() const = 0;
  virtual void Activate() = 0;
  virtual void Select(bool replace = true) = 0;
  // Removes the sheet from its workbook (without asking while alerts are off); formulas that
  // referred to it show #REF!. A workbook's last visible sheet cannot be deleted (error 1004).
  virtual void Delete() = 0;
};

class Worksheet : public Sheet {
 public:
  std::string TypeName() const override { return "Worksheet"; }
  virtual int32_t EnableSelection() const = 0;  // xlNoRestrictions, xlUnlockedCells, xlNoSelection
  virtual void SetEnableSelection(int32_t enableSelection) = 0;
  // Protects the contents (ProtectContents True), or takes the protection off; a wrong password
  // raises error 1004.
  virtual void Protect(const std::string& password = "") = 0;
  virtual void Unprotect(const std::string& password = "") = 0;
  virtual std::shared_ptr<host::Range> Cells() const = 0;
  virtual std::shared_ptr<host::Range> Range(const std::string& reference) const = 0;
  virtual std::shared_ptr<host::Range> Rows() const = 0;
  virtual std::shared_ptr<host::Range> Columns() const = 0;
  // The block from the first to the last used row and column (contents and formats); A1 on an
  // empty sheet. Reading it makes Excel recompute the sheet's last cell.
  virtual std::shared_ptr<host::Range> UsedRange() const = 0;
  virtual std::shared_ptr<host::Shapes> Shapes() const = 0;
  // The drawing object of that name (DrawingObjects(name)); an error when the sheet has none.
  virtual std::shared_ptr<Object> DrawingObjects(const std::string& name) const = 0;
  // Every drawing object but the comments; the groups among them; the cells' comments.
  virtual std::shared_ptr<host::DrawingObjects> DrawingObjects() const = 0;
  virtual std::shared_ptr<host::GroupObjects> GroupObjects() const = 0;
  virtual std::shared_ptr<host::Comments> Comments() const = 0;
  // Copies the sheet into a new workbook ("Book2", ...), which becomes the active one with the
  // copy as its active sheet: cells, formats, layout and drawing objects with their names.
  virtual void Copy() = 0;
  virtual std::shared_ptr<host::PageSetup> PageSetup() const = 0;
  // The embedded chart of that name (ChartObjects(name)); an error when there is none.
  virtual std::shared_ptr<host::ChartObject> ChartObjects(const std::string& name) const = 0;
  // Pastes the clipboard's cells at the destination, or at the selection of this (active)
  // sheet: copied cells as with PasteSpecial xlPasteAll, cut cells moved (copy mode ends).
  virtual void Paste(const std::shared_ptr<host::Range>& destination = nullptr) = 0;
  // A cell taking part in a circular reference, as the last calculation found it; nullptr when
  // none does.
  virtual std::shared_ptr<host::Range> CircularReference() const = 0;
  // The value of an expression ("=B2>=(10)", "B2*2") as if written in a cell of this sheet,
  // in the application's reference style; an expression that cannot be read gives #NAME?.
  virtual Variant Evaluate(const std::string& expression) const = 0;
  // Whether the sheet shows AutoFilter drop-downs.
  virtual bool AutoFilterMode() const = 0;
  // Worksheet.Copy Before:=before: a copy of the sheet (its cells with their formulas, formats,
  // merged cells, conditional formats, validation, row heights and column widths) inserted
  // before `before` in that sheet's workbook, where it becomes the active sheet. References
  // that name no sheet refer to the copy's own cells.
  virtual void Copy(const Sheet& before) = 0;
};

class Chart : public Sheet {
 public:
  std::string TypeName() const override { return "Chart"; }
  // The drawing objects over the chart.
  virtual std::shared_ptr<host::Shapes> Shapes() const = 0;
  virtual std::shared_ptr<host::DrawingObjects> DrawingObjects() const = 0;

  // --- Pictures of charts (picture export) ---------------------------------------------------
  virtual std::shared_ptr<host::ChartArea> ChartArea() const = 0;
  // The frame of an embedded chart; nullptr for a chart sheet.
  virtual std::shared_ptr<host::ChartObject> ChartObjectParent() const = 0;
  // Moves the chart: xlLocationAsObject onto the worksheet of that name (of the chart's
  // workbook) as an embedded chart, xlLocationAsNewSheet onto a chart sheet; answers the chart
  // at its new place (the old one is gone).
  virtual std::shared_ptr<Chart> Location(int32_t where, const std::string& name) = 0;
  // Writes the chart as a picture file through the graphic filter "GIF", "JPG" or "PNG"; true
  // when written, error 1004 when the file cannot be written or the filter is unknown.
  virtual bool Export(const std::string& fileName, const std::string& filterName) = 0;
  // Pastes the clipboard's picture onto the chart, at the chart area's top-left corner; the
  // picture becomes the selection (a "Picture" drawing object of the chart's Shapes).
  virtual void Paste() = 0;
  virtual void CopyPicture(int32_t appearance, int32_t format) = 0;
};

// Worksheet.PageSetup.
class PageSetup {
 public:
  virtual ~PageSetup() = default;
  virtual bool PrintGridlines() const = 0;
  virtual void SetPrintGridlines(bool print) = 0;
};

class Sheets {
 public:
  virtual ~Sheets() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Sheet> Item(int32_t index) const = 0;  // 1-based
  virtual std::shared_ptr<Sheet> Item(const std::string& name) const = 0;
  // Worksheets.Add: a new worksheet inserted before the workbook's active sheet, which it
  // replaces as the active one.
  virtual std::shared_ptr<Sheet> Add() = 0;
};

}  // namespace kiravel::host
