// The transcript's "formats" of a sheet: whole columns, whole rows, then the cells whose formats
// differ from what those lines give them once loaded, one entry per distinct description with
// its cells as rectangles. Linear in the cells holding formats.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "sim/excel/fixture_cells.h"
#include "sim/excel/fixture_formats.h"
#include "sim/excel/grid/address.h"
#include "sim/excel/grid/area_assembler.h"
#include "sim/excel/grid/column_set.h"

namespace sim::excel {

namespace {

using nlohmann::json;
using Slot = CellFormats::Slot;

constexpr FormatId kNoId = 0xFFFFFFFF;
const CellFormat kNewSheet{};

json LineJson(const LineFormat& line) {
  if (line.IsNone()) return {{"lineStyle", line.lineStyle}};
  return {{"lineStyle", line.lineStyle}, {"weight", line.weight}, {"colorIndex", line.colorIndex}};
}

// The properties (edges aside) in which a format differs from the one beneath it.
json PropertiesJson(const CellFormat& format, const CellFormat& beneath) {
  json described = json::object();
  if (!(format.interior == beneath.interior)) {
    described["interior"] = {{"colorIndex", format.interior.colorIndex},
                             {"pattern", format.interior.pattern}};
    if (format.interior.patternColorIndex != beneath.interior.patternColorIndex) {
      described["interior"]["patternColorIndex"] = format.interior.patternColorIndex;
    }
  }
  if (!(format.font == beneath.font)) {
    const FontFormat& a = format.font;
    const FontFormat& b = beneath.font;
    json font = json::object();
    if (a.bold != b.bold) font["bold"] = a.bold;
    if (a.colorIndex != b.colorIndex) font["colorIndex"] = a.colorIndex;
    if (a.name != b.name) font["name"] = a.name;
    if (a.size != b.size) font["size"] = NumberJson(a.size);
    if (a.italic != b.italic) font["italic"] = a.italic;
    if (a.strikethrough != b.strikethrough) font["strikethrough"] = a.strikethrough;
    if (a.underline != b.underline) font["underline"] = a.underline;
    described["font"] = font;
  }
  if (!(format.diagonalDown == beneath.diagonalDown))
    described["borders"]["diagonalDown"] = LineJson(format.diagonalDown);
  if (!(format.diagonalUp == beneath.diagonalUp))
    described["borders"]["diagonalUp"] = LineJson(format.diagonalUp);
  const AlignmentFormat& a = format.alignment;
  const AlignmentFormat& b = beneath.alignment;
  if (a.horizontal != b.horizontal) described["horizontalAlignment"] = a.horizontal;
  if (a.vertical != b.vertical) described["verticalAlignment"] = a.vertical;
  if (a.wrapText != b.wrapText) described["wrapText"] = a.wrapText;
  if (a.orientation != b.orientation) described["orientation"] = a.orientation;
  if (a.indentLevel != b.indentLevel) described["indentLevel"] = a.indentLevel;
  if (a.shrinkToFit != b.shrinkToFit) described["shrinkToFit"] = a.shrinkToFit;
  if (format.numberFormat != beneath.numberFormat) described["numberFormat"] = format.numberFormat;
  if (format.locked != beneath.locked) described["locked"] = format.locked;
  if (format.formulaHidden != beneath.formulaHidden)
    described["formulaHidden"] = format.formulaHidden;
  return described;
}

std::string AreaText(const Area& area) {
  return FormatArea(area, {false, false, RefStyle::A1, {1, 1}});
}

// Whole columns or whole rows: each line's properties and the edges its format draws (an edge
// drawn as the right or bottom side of the line before it is named there), equal neighbours
// joined ("C:E", "5:7").
void DescribeLines(const CellFormats& formats, bool columns, json& entries) {
  const FormatTable& table = formats.Table();
  const int count = columns ? kMaxColumns : kMaxRows;
  auto lineFormat = [&](int line) {
    return columns ? formats.ColumnFormat(line) : formats.RowFormat(line);
  };
  auto describe = [&](int line) {
    json described = json::object();
    if (const auto id = lineFormat(line)) {
      const CellFormat& format = table[*id];
      described = PropertiesJson(format, kNewSheet);
      const EdgeFormat& along = columns ? format.leftEdge : format.topEdge;   // between lines
      const EdgeFormat& across = columns ? format.topEdge : format.leftEdge;  // within the line
      if (!along.line.IsNone() && (!along.setFromFarSide || line == 1)) {
        described["borders"][columns ? "left" : "top"] = LineJson(along.line);
      }
      if (!across.line.IsNone())
        described["borders"][columns ? "top" : "left"] = LineJson(across.line);
    }
    if (const auto next = lineFormat(line + 1)) {
      const EdgeFormat& along = columns ? table[*next].leftEdge : table[*next].topEdge;
      if (!along.line.IsNone() && (along.setFromFarSide || line + 1 > count)) {
        described["borders"][columns ? "right" : "bottom"] = LineJson(along.line);
      }
    }
    return described;
  };
  // A line's description depends only on its format, the next line's and whether it is the first.
  auto keyOf = [&](int line) {
    return std::tuple(lineFormat(line), lineFormat(line + 1), line == 1);
  };
  std::vector<int> formatted;
  if (columns) {
    for (int line = 1; line <= count + 1; ++line) {
      if (lineFormat(line)) formatted.push_back(line);
    }
  } else {
    formats.ForEachRow([&](int row, std::optional<FormatId> format, const CellFormats::RowCells&) {
      if (format) formatted.push_back(row);
    });
  }
  std::vector<int> lines;  // the lines with a format, and those before one
  for (const int line : formatted) {
    if (line > 1 && (lines.empty() || lines.back() != line - 1)) lines.push_back(line - 1);
    if (line <= count) lines.push_back(line);
  }
  // Runs of lines alike, then neighbouring runs described alike, joined.
  json described;
  int first = 0, last = -1;
  auto flush = [&] {
    if (last < first || described.empty()) return;
    json entry = described;
    entry["range"] =
        columns ? AreaText({1, first, kMaxRows, last}) : AreaText({first, 1, last, kMaxColumns});
    entries.push_back(std::move(entry));
  };
  for (std::size_t i = 0; i < lines.size();) {
    const auto key = keyOf(lines[i]);
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j] == lines[j - 1] + 1 && keyOf(lines[j]) == key) ++j;
    json run = describe(lines[i]);
    if (lines[i] == last + 1 && run == described) {
      last = lines[j - 1];
    } else {
      flush();
      described = std::move(run);
      first = lines[i];
      last = lines[j - 1];
    }
    i = j;
  }
  flush();
}

// What the cells of one store show, row by row.
class ShownFormats {
 public:
  explicit ShownFormats(const CellFormats& formats)
      : formats_(formats), columns_(kEdgeColumns + 1, kNoId) {
    for (int column = 1; column <= kEdgeColumns; ++column) {
      if (const auto id = formats.ColumnFormat(column))
        columns_[static_cast<std::size_t>(column)] = *id;
    }
    formats.ForEachRow([&](int row, std::optional<FormatId>, const CellFormats::RowCells& cells) {
      if (!cells.Empty()) held_.emplace_back(row, &cells);
    });
  }

  // The rows whose cells hold formats, top to bottom.
  const std::vector<std::pair<int, const CellFormats::RowCells*>>& Held() const { return held_; }

  // Moves to a row (rows only ever go down): its cells and its format.
  void SeekRow(int row) {
    while (next_ < held_.size() && held_[next_].first < row) ++next_;
    row_ = row;
    slots_ = next_ < held_.size() && held_[next_].first == row ? held_[next_].second : nullptr;
    const auto format = formats_.RowFormat(row);
    rowFormat_ = format ? *format : kNoId;
  }
  const CellFormats::RowCells* Cells() const { return slots_; }
  // Whether two stores' rows at the same place hold the same (in one table).
  static bool Alike(const ShownFormats& a, const ShownFormats& b) {
    if (a.rowFormat_ != b.rowFormat_ || !a.slots_ != !b.slots_) return false;
    return !a.slots_ || a.slots_->SameAs(*b.slots_);
  }
  FormatId At(int column) const {
    if (slots_) {
      const Slot slot = slots_->Get(column);
      if (CellFormats::Holds(slot)) return CellFormats::IdOf(slot);
    }
    if (rowFormat_ != kNoId && column <= kMaxColumns) return rowFormat_;
    const FormatId line = columns_[static_cast<std::size_t>(column)];
    return row_ <= kMaxRows && line != kNoId ? line : kNewSheetFormatId;
  }

 private:
  const CellFormats& formats_;
  std::vector<FormatId> columns_;
  std::vector<std::pair<int, const CellFormats::RowCells*>> held_;
  std::size_t next_ = 0;
  int row_ = 1;
  const CellFormats::RowCells* slots_ = nullptr;
  FormatId rowFormat_ = kNoId;
};

// What one cell is described with: what it shows, what the lines alone give it (both in one
// table), the same for the cells to its right and below it (whose edges it may name), and
// whether it lies at a border of the sheet.
struct CellKey {
  FormatId shown, lines, rightShown, rightLines, belowShown, belowLines;
  uint8_t borders;  // 1: column A, 2: row 1, 4: column IV, 8: row 65536
  bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
  std::size_t operator()(const CellKey& key) const {
    std::size_t seed = key.borders;
    for (FormatId id :
         {key.shown, key.lines, key.rightShown, key.rightLines, key.belowShown, key.belowLines}) {
      seed = static_cast<std::size_t>(seed * 0x100000001b3ULL ^ id);
    }
    return seed;
  }
};

// Whether two edges look alike where they lie (at the sheet's first column or row an edge can
// only be named as its near side, beyond the last as the far side).
bool SameEdge(const EdgeFormat& a, const EdgeFormat& b, bool fixedSide) {
  if (!(a.line == b.line)) return false;
  return fixedSide || a.line.IsNone() || a.setFromFarSide == b.setFromFarSide;
}

json DescribeCell(const FormatTable& table, const CellKey& key) {
  const CellFormat& shown = table[key.shown];
  const CellFormat& lines = table[key.lines];
  json described = PropertiesJson(shown, lines);
  for (const bool left : {true, false}) {
    const bool nearBorder = (key.borders & (left ? 1 : 2)) != 0;
    const EdgeFormat& edge = left ? shown.leftEdge : shown.topEdge;
    if (SameEdge(edge, left ? lines.leftEdge : lines.topEdge, nearBorder)) continue;
    if (!edge.line.IsNone() && edge.setFromFarSide && !nearBorder)
      continue;  // named on the cell before
    described["borders"][left ? "left" : "top"] = LineJson(edge.line);
  }
  for (const bool right : {true, false}) {
    const bool farBorder = (key.borders & (right ? 4 : 8)) != 0;
    const EdgeFormat& edge = right ? table[key.rightShown].leftEdge : table[key.belowShown].topEdge;
    const EdgeFormat& given =
        right ? table[key.rightLines].leftEdge : table[key.belowLines].topEdge;
    if (SameEdge(edge, given, farBorder)) continue;
    if (farBorder || (!edge.line.IsNone() && edge.setFromFarSide)) {
      described["borders"][right ? "right" : "bottom"] = LineJson(edge.line);
    }
  }
  return described;
}

// One group of cells described alike: their rows' columns fed to an assembler row by row.
struct CellGroup {
  json described;
  AreaAssembler assembler;
  ColumnSet columns;
  int lastRow = 0;
};

// The cells where `formats` shows something else than `lines` (the same sheet with only its
// line entries loaded, in the same table).
void DescribeCells(const CellFormats& formats, const CellFormats& lines, json& entries) {
  ShownFormats shown(formats), given(lines), shownBelow(formats), givenBelow(lines);
  std::vector<int> rows;  // the rows holding cell formats in either, and the rows above them
  auto addRows = [&](const ShownFormats& store) {
    for (const auto& [row, slots] : store.Held()) {
      if (row > 1) rows.push_back(row - 1);
      if (row <= kMaxRows) rows.push_back(row);
    }
  };
  addRows(shown);
  addRows(given);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  const FormatTable& table = lines.Table();  // holds the sheet's formats and the loaded ones
  std::vector<CellGroup> groups;
  std::unordered_map<CellKey, std::size_t, CellKeyHash> groupOf;  // cells alike, and
  std::unordered_map<std::string, std::size_t> describedAs;       // cells described alike
  std::vector<std::size_t> touched, touchedBefore;
  std::vector<int> columns;  // of the row described
  bool sameColumns = true;
  for (int column = 1; column <= kEdgeColumns; ++column) {
    sameColumns = sameColumns && formats.ColumnFormat(column) == lines.ColumnFormat(column);
  }
  for (const int row : rows) {
    shown.SeekRow(row);
    given.SeekRow(row);
    shownBelow.SeekRow(row + 1);
    givenBelow.SeekRow(row + 1);
    touched.clear();
    // A row whose cells and the next row's are held alike in both differs nowhere.
    const bool alike = sameColumns && ShownFormats::Alike(shown, given) &&
                       ShownFormats::Alike(shownBelow, givenBelow);
    CellKey last{kNoId, kNoId, kNoId, kNoId, kNoId, kNoId, 0};
    std::size_t lastGroup = 0;
    // Only cells holding a slot here or beside them can differ (the lines are alike in both).
    ColumnSet candidates;
    auto addHeld = [&](const CellFormats::RowCells* cells, bool alsoBefore) {
      if (!cells) return;
      cells->ForEach([&](int column, Slot) {
        if (column <= kMaxColumns) candidates.Insert(column);
        if (alsoBefore && column > 1) candidates.Insert(column - 1);
      });
    };
    if (!alike) {
      addHeld(shown.Cells(), true);
      addHeld(given.Cells(), true);
      addHeld(shownBelow.Cells(), false);
      addHeld(givenBelow.Cells(), false);
    }
    columns.clear();
    candidates.ForEachRun([&](int left, int right) {
      for (int column = left; column <= right; ++column) columns.push_back(column);
    });
    for (const int column : columns) {
      const CellKey key{
          shown.At(column),
          given.At(column),
          shown.At(column + 1),
          given.At(column + 1),
          shownBelow.At(column),
          givenBelow.At(column),
          static_cast<uint8_t>((column == 1 ? 1 : 0) | (row == 1 ? 2 : 0) |
                               (column == kMaxColumns ? 4 : 0) | (row == kMaxRows ? 8 : 0))};
      if (key.shown == key.lines && key.rightShown == key.rightLines &&
          key.belowShown == key.belowLines)
        continue;
      if (!(key == last)) {
        auto found = groupOf.find(key);
        if (found == groupOf.end()) {
          json described = DescribeCell(table, key);
          const auto [same, added] = describedAs.try_emplace(described.dump(), groups.size());
          if (added) groups.push_back({std::move(described), {}, {}, 0});
          found = groupOf.emplace(key, same->second).first;
        }
        last = key;
        lastGroup = found->second;
      }
      CellGroup& cells = groups[lastGroup];
      if (cells.described.empty()) continue;
      if (cells.lastRow != row) {
        if (cells.lastRow != 0 && cells.lastRow < row - 1)
          cells.assembler.SetBand(cells.lastRow + 1, ColumnSet{});
        cells.columns = ColumnSet{};
        cells.lastRow = row;
        touched.push_back(lastGroup);
      }
      cells.columns.Insert(column);
    }
    for (std::size_t group : touched) groups[group].assembler.SetBand(row, groups[group].columns);
    for (std::size_t group : touchedBefore) {
      if (groups[group].lastRow == row - 1) groups[group].assembler.SetBand(row, ColumnSet{});
    }
    touchedBefore.swap(touched);
  }
  for (CellGroup& cells : groups) {
    if (cells.described.empty()) continue;
    json entry = std::move(cells.described);
    entry["range"] = FormatAreas(cells.assembler.Finish(cells.lastRow + 1),
                                 {false, false, RefStyle::A1, {1, 1}}, std::string::npos);
    entries.push_back(std::move(entry));
  }
}

}  // namespace

json DescribeCellFormats(const SheetModel& sheet) {
  json entries = json::array();
  DescribeLines(sheet.cellFormats, true, entries);
  DescribeLines(sheet.cellFormats, false, entries);
  // What the line entries give when loaded, in the sheet's own table: cells that show anything
  // else are described on top of it.
  CellFormats lines;
  lines.AdoptTable(sheet.cellFormats);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const FixtureNode entry(entries[i], "formats[" + std::to_string(i) + "]");
    ApplyFormatEntry(lines, sheet.Workbook().colors, entry,
                     ParseReference(entries[i]["range"].get<std::string>(), RefStyle::A1).areas);
  }
  DescribeCells(sheet.cellFormats, lines, entries);
  return entries;
}

}  // namespace sim::excel
