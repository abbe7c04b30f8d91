#pragma once
// What the reader gathers from a package before anything enters the model: every sheet's cells,
// formats, layout, view and drawing objects, and the workbook's styles. The model is changed only
// once the whole file has been read, so a faulty file leaves Excel as it was.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/excel/grid/area.h"
#include "sim/excel/model/cell_format.h"
#include "sim/excel/model/conditional_format.h"
#include "sim/excel/model/shape_record.h"
#include "sim/excel/model/validation_rule.h"

namespace sim::xlsx {

// One cell xf of the styles part: everything but the borders, and the four sides it draws.
struct XfStyle {
  excel::CellFormat format;
  excel::LineFormat left, right, top, bottom;
  bool HasSides() const {
    return !left.IsNone() || !right.IsNone() || !top.IsNone() || !bottom.IsNone();
  }
};

struct ImportedCell {
  enum class Kind { Text, Bool, Error, Formula, SharedFormula, ArrayFormula };
  excel::CellPos pos;
  Kind kind = Kind::Text;
  std::string text;  // a text, an error's text, or a formula without its "="
  bool boolean = false;
  size_t sharedIndex = 0;  // SharedFormula: the group; text is empty for all but its first cell
  excel::Area array;       // ArrayFormula: its area
};

struct ImportedSheet {
  std::string name;
  std::string part;                 // xl/worksheets/sheet1.xml
  std::vector<ImportedCell> cells;  // all but plain numbers
  std::vector<std::pair<excel::CellPos, double>> numbers;
  std::vector<std::pair<excel::CellPos, size_t>> cellXfs;  // cells given an xf other than 0
  std::map<int, size_t> columnXfs;                         // whole columns given a style
  std::map<int, size_t> rowXfs;                            // whole rows given a style
  std::map<int, double> columnWidths;                      // character units
  std::map<int, double> rowHeights;                        // points
  std::set<int> rowsOfStandardHeight;
  std::vector<std::pair<excel::CellPos, std::string>>
      inlineStrings;  // <c t="inlineStr">  // rows whose height the file gives without customHeight
  std::set<int> hiddenColumns;
  std::set<int> hiddenRows;
  std::vector<excel::Area> merged;
  bool protectedContents = false;
  bool active = false;
  std::optional<excel::AreaList> selection;
  std::optional<excel::CellPos> activeCell;
  std::vector<std::pair<excel::AreaList, excel::ValidationRule>> validation;
  // Conditional formats by range: each condition with the index of the <dxf> it shows.
  struct Conditions {
    excel::AreaList areas;
    std::vector<std::pair<excel::FormatConditionModel, size_t>> conditions;
  };
  std::vector<Conditions> conditionalFormats;
  std::string drawingPart;  // xl/drawings/drawing1.xml, or ""
  std::vector<excel::ShapeRecord> shapes;
};

struct ImportedBook {
  std::vector<XfStyle> xfs;
  std::vector<ImportedSheet> sheets;
  std::set<std::string> warnings;  // each kind of thing not modelled, once
};

}  // namespace sim::xlsx
