#pragma once
// Workbooks and their windows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/host/object.h"

namespace kiravel::host {

class Charts;
class Font;
class Range;
class Sheet;
class Sheets;
class Windows;

class Workbook : public Object {
 public:
  std::string TypeName() const override { return "Workbook"; }
  virtual std::string Name() const = 0;
  virtual std::string Path() const = 0;  // "" when never saved
  virtual bool Saved() const = 0;
  virtual void SetSaved(bool saved) = 0;
  virtual bool MultiUserEditing() const = 0;
  virtual int32_t DisplayDrawingObjects() const = 0;
  virtual void SetDisplayDrawingObjects(int32_t display) = 0;
  virtual std::shared_ptr<host::Sheets> Sheets() const = 0;
  virtual std::shared_ptr<host::Sheets> Worksheets() const = 0;
  virtual std::shared_ptr<Sheet> ActiveSheet() const = 0;
  virtual std::shared_ptr<host::Windows> Windows() const = 0;
  virtual void Activate() = 0;
  // Closes the workbook without asking (a changed one is saved only with saveChanges).
  virtual void Close(bool saveChanges = false) = 0;
  // The workbook's palette (Workbook.Colors): all 56 colour numbers, or the one of index 1-56;
  // an index outside raises error 1004. Cells keep their colour index, so a changed palette
  // entry recolours every cell of that index.
  virtual std::vector<int32_t> Colors() const = 0;
  // The chart sheets; the font of a cell style ("Normal").
  virtual std::shared_ptr<host::Charts> Charts() const = 0;
  virtual std::shared_ptr<host::Font> StyleFont(const std::string& styleName) const = 0;
  virtual int32_t Colors(int32_t index) const = 0;
  virtual void SetColors(int32_t index, int32_t color) = 0;
  // Whether the workbook's structure (its sheets' order, names, adding and deleting) is protected.
  virtual bool ProtectStructure() const = 0;
};

class Workbooks {
 public:
  virtual ~Workbooks() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Workbook> Item(int32_t index) const = 0;  // 1-based
  virtual std::shared_ptr<Workbook> Item(const std::string& name) const = 0;
  // A new workbook from the template (xlWBATWorksheet: one worksheet), which becomes the active
  // one; error 1004 for other templates.
  virtual std::shared_ptr<Workbook> Add(int32_t templateKind) = 0;
};

class Window : public Object {
 public:
  std::string TypeName() const override { return "Window"; }
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual int32_t WindowState() const = 0;  // xlNormal, xlMaximized, xlMinimized
  virtual void SetWindowState(int32_t state) = 0;
  virtual bool Visible() const = 0;
  virtual std::shared_ptr<host::Sheets> SelectedSheets() const = 0;
  virtual std::shared_ptr<Sheet> ActiveSheet() const = 0;
  virtual std::shared_ptr<host::Workbook> Workbook() const = 0;
  virtual bool DisplayGridlines() const = 0;
  virtual void SetDisplayGridlines(bool display) = 0;
  // The cells shown in the window (partly shown ones included), on its active sheet.
  virtual std::shared_ptr<host::Range> VisibleRange() const = 0;
  // The row and column at the window's top-left corner.
  virtual int32_t ScrollRow() const = 0;
  virtual void SetScrollRow(int32_t row) = 0;
  virtual int32_t ScrollColumn() const = 0;
  virtual void SetScrollColumn(int32_t column) = 0;
  // The window's place inside Excel's, in points (only a window in state xlNormal can be moved).
  virtual double Left() const = 0;
  virtual void SetLeft(double left) = 0;
  virtual double Top() const = 0;
  virtual void SetTop(double top) = 0;
  virtual double Width() const = 0;
  virtual void SetWidth(double width) = 0;
  virtual double Height() const = 0;
  virtual void SetHeight(double height) = 0;
  virtual void Activate() = 0;
};

// Application.Windows lists the workbook windows front to back as Excel stacks them, the active
// one first and hidden ones (Visible False) after the visible ones; Workbook.Windows lists one
// workbook's windows.
class Windows {
 public:
  virtual ~Windows() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Window> Item(int32_t index) const = 0;  // 1-based
};

}  // namespace kiravel::host
