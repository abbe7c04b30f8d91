#include "sim/excel/model/cell_formats.h"

namespace sim::excel {

namespace {

const CellFormat kNewSheetFormat{};

}  // namespace

const CellFormat& CellFormats::At(CellPos cell) const {
  if (auto own = cells_.find(cell); own != cells_.end()) return own->second;
  if (auto row = rows_.find(cell.row); row != rows_.end()) return row->second;
  if (auto column = columns_.find(cell.column); column != columns_.end()) return column->second;
  return kNewSheetFormat;
}

void CellFormats::Update(const Area& area, const std::function<void(CellFormat&)>& change) {
  // A cell of its own, starting from what it shows now; dropped again when it ends up showing
  // just what its lines would give it.
  auto changeCell = [&](CellPos cell) {
    auto own = cells_.find(cell);
    if (own == cells_.end()) own = cells_.emplace(cell, At(cell)).first;
    change(own->second);
    CellFormat changed = std::move(own->second);
    cells_.erase(own);
    if (!(changed == At(cell))) cells_.emplace(cell, std::move(changed));
  };
  auto changeLine = [&](std::map<int, CellFormat>& lines, int line) {
    CellFormat format = lines.count(line) ? lines[line] : kNewSheetFormat;
    change(format);
    if (format == kNewSheetFormat) {
      lines.erase(line);
    } else {
      lines[line] = format;
    }
  };
  if (!area.IsWholeColumns() && !area.IsWholeRows()) {
    for (int row = area.top; row <= area.bottom; ++row) {
      for (int column = area.left; column <= area.right; ++column) changeCell({row, column});
    }
    return;
  }
  // The whole sheet changes every column's format and every row format there is.
  if (area.IsWholeColumns() && area.IsWholeRows()) {
    for (auto& [cell, format] : cells_) change(format);
    for (const auto& [row, format] : std::map<int, CellFormat>(rows_)) changeLine(rows_, row);
    for (int column = area.left; column <= area.right; ++column) changeLine(columns_, column);
    return;
  }
  // Cells that have their own format, and cells where a crossing line's format meets the
  // changed lines, keep an entry of their own.
  std::vector<CellPos> touched;
  for (const auto& [cell, format] : cells_) {
    if (area.Contains(cell)) touched.push_back(cell);
  }
  if (area.IsWholeColumns()) {
    for (const auto& [row, format] : rows_) {
      for (int column = area.left; column <= area.right; ++column) {
        if (!cells_.count({row, column})) touched.push_back({row, column});
      }
    }
  } else {
    for (const auto& [column, format] : columns_) {
      for (int row = area.top; row <= area.bottom; ++row) {
        if (!cells_.count({row, column}) && !rows_.count(row)) touched.push_back({row, column});
      }
    }
  }
  for (const CellPos cell : touched) {
    auto own = cells_.find(cell);
    if (own == cells_.end()) own = cells_.emplace(cell, At(cell)).first;
    change(own->second);
  }
  if (area.IsWholeColumns()) {
    for (int column = area.left; column <= area.right; ++column) changeLine(columns_, column);
  } else {
    for (int row = area.top; row <= area.bottom; ++row) changeLine(rows_, row);
  }
}

CellFormats::EdgeKey CellFormats::KeyOf(CellPos cell, CellSide side) {
  switch (side) {
    case CellSide::Left: return {true, cell};
    case CellSide::Right: return {true, {cell.row, cell.column + 1}};
    case CellSide::Top: return {false, cell};
    case CellSide::Bottom: return {false, {cell.row + 1, cell.column}};
    default: break;
  }
  return {true, cell};  // diagonals are kept with the cell, never asked for here
}

LineFormat CellFormats::Side(CellPos cell, CellSide side) const {
  if (side == CellSide::DiagonalDown) return At(cell).diagonalDown;
  if (side == CellSide::DiagonalUp) return At(cell).diagonalUp;
  const auto edge = edges_.find(KeyOf(cell, side));
  return edge == edges_.end() ? LineFormat{} : edge->second.line;
}

void CellFormats::SetSide(CellPos cell, CellSide side, const LineFormat& line) {
  if (side == CellSide::DiagonalDown || side == CellSide::DiagonalUp) {
    Update(Area::Cell(cell.row, cell.column), [&](CellFormat& format) {
      (side == CellSide::DiagonalDown ? format.diagonalDown : format.diagonalUp) = line;
    });
    return;
  }
  const EdgeKey key = KeyOf(cell, side);
  if (line.IsNone()) {
    edges_.erase(key);
    return;
  }
  edges_[key] = {line, side == CellSide::Right || side == CellSide::Bottom};
}

void CellFormats::Clear(const Area& area) {
  std::erase_if(cells_, [&](const auto& entry) { return area.Contains(entry.first); });
  if (area.IsWholeColumns()) {
    std::erase_if(columns_, [&](const auto& entry) { return entry.first >= area.left && entry.first <= area.right; });
  }
  if (area.IsWholeRows()) {
    std::erase_if(rows_, [&](const auto& entry) { return entry.first >= area.top && entry.first <= area.bottom; });
  }
  // Every edge of a cleared cell goes: the left and top edges of its cells, and the right and
  // bottom edges of the area's last column and row.
  std::erase_if(edges_, [&](const auto& entry) {
    const EdgeKey& key = entry.first;
    const CellPos c = key.cell;
    if (key.vertical) return c.row >= area.top && c.row <= area.bottom && c.column >= area.left && c.column <= area.right + 1;
    return c.column >= area.left && c.column <= area.right && c.row >= area.top && c.row <= area.bottom + 1;
  });
}

void CellFormats::ForEachCell(const std::function<void(CellPos, const CellFormat&)>& visit) const {
  for (const auto& [cell, format] : cells_) visit(cell, format);
}

void CellFormats::ForEachEdge(const std::function<void(CellPos, CellSide, const LineFormat&)>& visit) const {
  for (const auto& [key, edge] : edges_) {
    CellPos cell = key.cell;
    CellSide side = key.vertical ? CellSide::Left : CellSide::Top;
    // An edge at the sheet's far border can only be the side of the cell before it.
    const bool farBorder = key.vertical ? cell.column > kMaxColumns : cell.row > kMaxRows;
    const bool nearBorder = key.vertical ? cell.column == 1 : cell.row == 1;
    if ((edge.setFromFarSide && !nearBorder) || farBorder) {
      if (key.vertical) {
        --cell.column;
        side = CellSide::Right;
      } else {
        --cell.row;
        side = CellSide::Bottom;
      }
    }
    visit(cell, side, edge.line);
  }
}

}  // namespace sim::excel
