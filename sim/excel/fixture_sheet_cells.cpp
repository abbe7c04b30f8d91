// The cell contents of a scenario's workbooks: loaded into the cell engine once every workbook
// and sheet is open, and described back by address.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/core/host_error.h"
#include "sim/excel/api/displayed_text.h"
#include "sim/excel/fixture.h"
#include "sim/excel/fixture_cells.h"
#include "sim/excel/grid/address.h"

namespace sim::excel {

namespace {

// The cell or, for an array formula, the area a key of "cells" names.
Area ReadCellKey(const std::string& key, const FixtureNode& cell, const CellContent& content) {
  ParsedReference parsed;
  try {
    parsed = ParseReference(key, RefStyle::A1);
  } catch (const ReferenceSyntaxError& error) {
    cell.Fail(std::string("not a cell address: ") + error.what());
  }
  if (!parsed.workbook.empty() || !parsed.sheet.empty()) cell.Fail("a cell of this sheet is given without a sheet name");
  if (parsed.areas.size() != 1) cell.Fail("expected one cell");
  const Area area = parsed.areas.front();
  if (area.CellCount() != 1 && !content.array) cell.Fail("only an array formula is given for an area of cells");
  return area;
}

// Cells go in row by row (the keys come in text order: E1, E10, E100, ...), so that each one
// lands after the cells before it.
void LoadSheetCells(SheetModel& sheet, const FixtureNode& cells) {
  if (!cells.IsObject()) cells.Fail("expected an object of cells by address");
  CellEngine& engine = sheet.cells.Engine();
  struct Given {
    Area area;
    CellContent content;
    FixtureNode node;
  };
  std::vector<Given> given;
  given.reserve(cells.Json().size());
  std::vector<std::pair<CellPos, std::size_t>> order;  // where each cell goes, in row order
  order.reserve(cells.Json().size());
  for (const auto& [key, value] : cells.Json().items()) {
    FixtureNode cell(value, cells.Path() + "." + key);
    CellContent content = ReadCellContent(cell);
    const Area area = ReadCellKey(key, cell, content);
    order.emplace_back(area.TopLeft(), given.size());
    given.push_back({area, std::move(content), std::move(cell)});
  }
  std::ranges::sort(order);
  for (const auto& [position, index] : order) {
    const auto& [area, content, cell] = given[index];
    try {
      if (content.array) {
        engine.SetArrayFormula(sheet.cells.Id(), area, content.formula);
      } else {
        sheet.cells.Set(area.TopLeft(), content);
      }
    } catch (const kiravel::HostError& error) {
      cell.Fail(error.Description());
    }
  }
}

// Where a cell's key ("B7", or "B7:C9" for an array formula) comes among the keys in text order,
// as a number: the rank of its column letters among all columns', then the digits of its row and
// the ":" of an area, four bits a character, so that comparing the numbers compares the texts (two
// keys never share a top-left cell, so what follows the ":" never decides).
uint64_t KeyTextOrder(CellPos cell, bool area) {
  static const std::array<uint64_t, kMaxColumns + 1> kColumnRanks = [] {
    std::vector<std::pair<std::string, int>> letters;
    for (int column = 1; column <= kMaxColumns; ++column) letters.emplace_back(ColumnLetters(column), column);
    std::ranges::sort(letters);
    std::array<uint64_t, kMaxColumns + 1> ranks{};
    for (std::size_t i = 0; i < letters.size(); ++i) ranks[static_cast<std::size_t>(letters[i].second)] = i;
    return ranks;
  }();
  constexpr int kCharacters = 6;  // five digits and the ":"
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, cell.row).ptr;
  uint64_t text = 0;
  int used = 0;
  for (const char* c = digits; c != end; ++c, ++used) text = text << 4 | static_cast<uint64_t>(*c - '0' + 1);
  if (area) {
    text = text << 4 | 11;
    ++used;
  }
  text <<= 4 * (kCharacters - used);
  return kColumnRanks[static_cast<std::size_t>(cell.column)] << (4 * kCharacters) | text;
}

// A cell described with what it shows beside its value: {"value": 1234, "text": "1,234"}.
nlohmann::json WithText(nlohmann::json described, const std::string& text) {
  if (!described.is_object()) {
    described = {{"value", std::move(described)}};
  } else if (described.contains("text") && !described.contains("value")) {
    described = {{"value", described["text"]}};  // a text that reads as a formula
  }
  described["text"] = text;
  return described;
}

}  // namespace

void LoadCells(ExcelModel& model, const FixtureNode& workbooks) {
  // Every cell goes in first; then each formula is calculated once, whatever the mode.
  struct Loading {
    CellEngine& engine;
    explicit Loading(CellEngine& cells) : engine(cells) { engine.BeginLoading(); }
    ~Loading() { engine.EndLoading(); }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
  } loading(model.Cells());
  for (size_t i = 0; i < workbooks.Size(); ++i) {
    const FixtureNode book = workbooks.At(i);
    const auto sheets = book.Find("sheets");
    if (!sheets) continue;
    WorkbookModel* workbook = model.FindWorkbook(book.Required("name").String());
    for (size_t j = 0; workbook && j < sheets->Size(); ++j) {
      const FixtureNode node = sheets->At(j);
      const auto cells = node.Find("cells");
      SheetModel* sheet = workbook->FindSheet(node.Required("name").String());
      if (cells && sheet && HasCells(sheet->Kind())) LoadSheetCells(*sheet, *cells);
    }
  }
}

// The cells are described row by row, then put into the object in the text order of their keys,
// each after the one before, so that building it stays linear.
nlohmann::json DescribeCells(const SheetModel& sheet) {
  const CellEngine& engine = sheet.cells.Engine();
  AddressOptions relative;
  relative.rowAbsolute = false;
  relative.columnAbsolute = false;
  std::vector<std::pair<std::string, nlohmann::json>> described;
  std::vector<std::pair<uint64_t, std::size_t>> order;  // each key's place in text order
  sheet.cells.ForEach([&](CellPos pos, const CellContent& content) {
    Area key = Area::Cell(pos.row, pos.column);
    if (const std::optional<Area> array = engine.ArrayArea(sheet.cells.Id(), pos)) {
      if (array->TopLeft() != pos) return;  // the array's area stands for all its cells
      key = *array;
    }
    nlohmann::json cell = DescribeCellContent(content);
    if (content.HasFormula() || HasShownFormat(sheet, pos))
      cell = WithText(std::move(cell), DisplayedText(sheet, pos));
    order.emplace_back(KeyTextOrder(pos, key.CellCount() > 1), described.size());
    described.emplace_back(FormatArea(key, relative), std::move(cell));
  });
  std::ranges::sort(order);
  nlohmann::json cells = nlohmann::json::object();
  auto& object = cells.get_ref<nlohmann::json::object_t&>();
  for (const auto& [place, index] : order) {
    auto& [key, cell] = described[index];
    object.emplace_hint(object.end(), std::move(key), std::move(cell));
  }
  return cells;
}

nlohmann::json DescribeCopiedCells(const ExcelModel& model) {
  if (!model.copiedCells) return nullptr;
  const SheetModel& sheet = *model.copiedCells->sheet;
  return {{"cells", SheetPrefix(sheet.Workbook().Name(), sheet.Name()) + FormatAreas(model.copiedCells->areas, {})}};
}

}  // namespace sim::excel
