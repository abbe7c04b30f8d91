#pragma once
// An open workbook: its file, its flags, its sheets in tab order and its one window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/xl_constants.h"
#include "sim/excel/model/palette.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

struct WindowModel {
  int32_t state = kiravel::xl::xlNormal;  // xlNormal, xlMaximized, xlMinimized
  std::string caption;                    // the workbook's name unless set
  bool displayGridlines = true;
  double left = 0, top = 0, width = 600, height = 400;  // points, inside Excel's window
  // The selected sheets (a group when more than one), in tab order; the active one among them.
  std::vector<SheetModel*> selectedSheets;
  SheetModel* activeSheet = nullptr;
};

// A name a workbook defines, kept so that saving writes it again; formulas use it once
// WorkbookModel::ApplyDefinedNames has handed it to the cell engine.
struct DefinedNameModel {
  std::string name;      // "Prices", "_xlnm.Print_Area"
  std::string refersTo;  // "Sheet1!$A$1:$A$9", without "="
  std::string sheet;     // the sheet it is local to; "" for the whole workbook
  bool hidden = false;
  bool operator==(const DefinedNameModel&) const = default;
};

class WorkbookModel {
 public:
  // Its sheets' cells live in the application's cell engine.
  WorkbookModel(std::string name, std::string path, std::shared_ptr<CellEngine> engine)
      : name_(std::move(name)), path_(std::move(path)), engine_(std::move(engine)) {
    window.caption = name_;
  }
  WorkbookModel(const WorkbookModel&) = delete;
  WorkbookModel& operator=(const WorkbookModel&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }

  bool hidden = false;  // its window is hidden (Window.Visible False)
  bool saved = true;
  bool shared = false;  // MultiUserEditing
  bool protectStructure = false;  // the sheets cannot be added, removed, moved or renamed
  int32_t displayDrawingObjects = kiravel::xl::xlDisplayShapes;
  Palette colors = DefaultPalette();  // Workbook.Colors
  WindowModel window;
  std::vector<DefinedNameModel> definedNames;
  // Hands `definedNames` to the cell engine for formulas to use, after the sheets are added (a
  // name local to a sheet that is not there is left out).
  void ApplyDefinedNames();

  const std::vector<std::shared_ptr<SheetModel>>& Sheets() const { return sheets_; }
  SheetModel& AddSheet(std::string name, SheetKind kind);
  // A new sheet at tab position `index` (1-based; past the end appends).
  SheetModel& InsertSheet(std::string name, SheetKind kind, int index);
  // Takes the sheet out (its cells leave the cell engine); another sheet becomes the active one
  // when it was.
  void RemoveSheet(const SheetModel& sheet);
  // A sheet of this workbook that is none of its tabs: the chart of an embedded chart object.
  std::shared_ptr<SheetModel> MakeDetachedSheet(std::string name, SheetKind kind);
  // By name, without regard to ASCII case, as Excel looks sheets up; nullptr when none.
  SheetModel* FindSheet(const std::string& name) const;
  std::shared_ptr<SheetModel> Share(const SheetModel& sheet) const;
  int IndexOf(const SheetModel& sheet) const;  // 1-based tab position

  // Makes the sheet the active one: a sheet outside the selected group replaces the group.
  void ActivateSheet(SheetModel& sheet);

 private:
  std::string name_;
  std::string path_;
  std::shared_ptr<CellEngine> engine_;
  std::vector<std::shared_ptr<SheetModel>> sheets_;
};

// Excel's comparison of sheet, workbook and command-bar names: ASCII letters without case.
bool SameName(const std::string& a, const std::string& b);

}  // namespace sim::excel
