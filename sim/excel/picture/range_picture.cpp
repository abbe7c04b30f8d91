#include "sim/excel/picture/range_picture.h"

#include <algorithm>
#include <cmath>

#include "addin/core/xl_constants.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/grid/address.h"
#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/workbook_model.h"
#include "sim/excel/picture/object_pictures.h"
#include "sim/render/render_error.h"

namespace sim::excel {

namespace xl = kiravel::xl;
using render::CellLook;
using render::CellValueKind;
using render::GridLook;

namespace {

// Columns either side of the block whose text may run into it.
constexpr int kOverflowColumns = 8;

int RowPixels(const SheetLayout& layout, int row) {
  if (layout.IsRowHidden(row)) return 0;
  return static_cast<int>(std::lround(layout.RowHeight(row) / kPointsPerPixel));
}

int ColumnPixels(const SheetLayout& layout, int column) {
  if (layout.IsColumnHidden(column)) return 0;
  return ColumnWidthPixels(layout.ColumnWidth(column));
}

render::BorderLook BorderOf(const WorkbookModel& book, const LineFormat& line) {
  return render::BorderLook{line.lineStyle, line.weight,
                            PaletteColor(book, line.colorIndex, render::kBlack)};
}

CellValueKind KindOf(const kiravel::Variant& value) {
  if (value.IsEmpty()) return CellValueKind::kEmpty;
  if (value.IsNumber() || value.IsDate()) return CellValueKind::kNumber;
  if (value.IsBool()) return CellValueKind::kLogical;
  if (value.IsError()) return CellValueKind::kError;
  return CellValueKind::kText;
}

}  // namespace

render::Rgb PaletteColor(const WorkbookModel& workbook, int32_t colorIndex, render::Rgb fallback) {
  if (colorIndex < 1 || colorIndex > 56) return fallback;
  return render::FromColorNumber(workbook.colors[static_cast<std::size_t>(colorIndex - 1)]);
}

GridLook RangeLook(ExcelModel& model, const SheetModel& sheet, const Area& area, bool gridlines) {
  const WorkbookModel& book = sheet.Workbook();
  const int firstColumn = std::max(1, area.left - kOverflowColumns);
  const int lastColumn = std::min(kMaxColumns, area.right + kOverflowColumns);
  const Area block{area.top, firstColumn, area.bottom, lastColumn};
  GridLook grid;
  grid.Resize(block.RowCount(), block.ColumnCount());
  grid.gridlines = gridlines;
  grid.firstShownColumn = area.left - firstColumn;
  grid.lastShownColumn = area.right - firstColumn;
  for (int column = block.left; column <= block.right; ++column) {
    grid.columnPixels[column - block.left] = ColumnPixels(sheet.layout, column);
  }
  for (int row = block.top; row <= block.bottom; ++row) {
    grid.rowPixels[row - block.top] = RowPixels(sheet.layout, row);
  }
  const CellEngine& engine = sheet.cells.Engine();
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      const CellPos pos{row, column};
      CellLook& cell = grid.Cell(row - block.top, column - block.left);
      const CellFormat& format = sheet.cellFormats.At(pos);
      cell.font.name = format.font.name;
      cell.font.sizePoints = format.font.size;
      cell.font.bold = format.font.bold;
      cell.font.italic = format.font.italic;
      cell.font.strikethrough = format.font.strikethrough;
      cell.font.underline = format.font.underline != xl::xlUnderlineStyleNone;
      cell.font.color = PaletteColor(book, format.font.colorIndex, render::kBlack);
      if (format.interior.colorIndex >= 1 && format.interior.colorIndex <= 56 &&
          format.interior.pattern != xl::xlNone) {
        const render::Rgb color = PaletteColor(book, format.interior.colorIndex, render::kWhite);
        const render::Rgb patternColor =
            PaletteColor(book, format.interior.patternColorIndex, render::kBlack);
        cell.fill = render::Pattern{format.interior.pattern, patternColor, color};
        if (format.interior.pattern == xl::xlSolid) cell.fill->fore = color;
      }
      cell.horizontal = format.alignment.horizontal;
      cell.vertical = format.alignment.vertical;
      cell.wrap = format.alignment.wrapText;
      cell.shrink = format.alignment.shrinkToFit;
      cell.indent = format.alignment.indentLevel;
      cell.left = BorderOf(book, sheet.cellFormats.Side(pos, CellSide::Left));
      cell.top = BorderOf(book, sheet.cellFormats.Side(pos, CellSide::Top));
      cell.right = BorderOf(book, sheet.cellFormats.Side(pos, CellSide::Right));
      cell.bottom = BorderOf(book, sheet.cellFormats.Side(pos, CellSide::Bottom));
      cell.diagonalDown = BorderOf(book, format.diagonalDown);
      cell.diagonalUp = BorderOf(book, format.diagonalUp);
      const kiravel::Variant value = engine.Value(sheet.cells.Id(), pos);
      cell.kind = KindOf(value);
      if (cell.kind != CellValueKind::kEmpty) {
        cell.text = MakeRange(model, sheet, {Area::Cell(row, column)})->Text();
      }
    }
  }
  for (const Area& merged : sheet.MergedAreas()) {
    if (!merged.Overlaps(block)) continue;
    grid.merges.push_back(render::MergeLook{std::max(merged.top, block.top) - block.top,
                                            std::max(merged.left, block.left) - block.left,
                                            std::min(merged.bottom, block.bottom) - block.top,
                                            std::min(merged.right, block.right) - block.left});
    // The merged area shows its first cell's format all over.
    const CellLook head = grid.Cell(std::max(merged.top, block.top) - block.top,
                                    std::max(merged.left, block.left) - block.left);
    for (int row = std::max(merged.top, block.top); row <= std::min(merged.bottom, block.bottom);
         ++row) {
      for (int column = std::max(merged.left, block.left);
           column <= std::min(merged.right, block.right); ++column) {
        grid.Cell(row - block.top, column - block.left).fill = head.fill;
      }
    }
  }
  return grid;
}

namespace {

render::Dash DashOf(int32_t dashStyle) {
  switch (dashStyle) {
    case xl::msoLineSquareDot:
    case xl::msoLineRoundDot:
      return render::Dash::kDot;
    case xl::msoLineDash:
    case xl::msoLineLongDash:
      return render::Dash::kDash;
    case xl::msoLineDashDot:
    case xl::msoLineLongDashDot:
      return render::Dash::kDashDot;
    case xl::msoLineDashDotDot:
      return render::Dash::kDashDotDot;
    default:
      return render::Dash::kSolid;
  }
}

// A freeform's path as straight segments: each curve (two control points and its end) flattened
// into short pieces.
std::vector<render::Point> PathPoints(const std::vector<ShapeNode>& nodes, double dx, double dy) {
  const auto at = [&](const ShapeNode& n) {
    return render::Point{n.x / kPointsPerPixel + dx, n.y / kPointsPerPixel + dy};
  };
  std::vector<render::Point> points;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].curve && i + 2 < nodes.size() && !points.empty()) {
      const render::Point p0 = points.back(), p1 = at(nodes[i]), p2 = at(nodes[i + 1]),
                          p3 = at(nodes[i + 2]);
      for (int step = 1; step <= 12; ++step) {
        const double t = step / 12.0, u = 1 - t;
        points.push_back(render::Point{
            u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
      }
      i += 2;
      continue;
    }
    points.push_back(at(nodes[i]));
  }
  return points;
}

}  // namespace

render::ShapeLook ShapeLookOf(const SheetModel& sheet, const ShapeRecord& shape, double dx,
                              double dy) {
  render::ShapeLook look;
  const auto px = [](double points) { return points / kPointsPerPixel; };
  look.box =
      render::Box{px(shape.left) + dx, px(shape.top) + dy, px(shape.width), px(shape.height)};
  if (shape.line.visible) {
    look.line = render::Stroke{render::FromColorNumber(shape.line.color.rgb),
                               std::max(1.0, px(shape.line.weight)), DashOf(shape.line.dashStyle)};
  }
  if (shape.fill.visible) look.fill = render::FromColorNumber(shape.fill.color.rgb);
  switch (shape.kind) {
    case ShapeKind::Line:
      look.kind = render::ShapeKind::kLine;
      look.flipped = shape.flipX != shape.flipY;
      break;
    case ShapeKind::Rectangle:
      look.kind = render::ShapeKind::kRectangle;
      break;
    case ShapeKind::Picture:
    case ShapeKind::Chart:
      if (!shape.picture && !shape.embeddedChart) {
        look.kind = render::ShapeKind::kRectangle;
        break;
      }
      look.kind = render::ShapeKind::kScene;
      if (shape.picture) {
        look.scene = shape.picture;
        break;
      }
      {
        // The chart area lies inside the frame, which has the object's outline.
        look.scene = std::make_shared<const render::Scene>(ChartScene(*shape.embeddedChart));
        const double inset = kEmbeddedChartInset / kPointsPerPixel;
        render::ShapeLook outline = look;
        outline.kind = render::ShapeKind::kRectangle;
        outline.scene.reset();
        look.box = render::Box{look.box.x + inset, look.box.y + inset, look.box.width - 2 * inset,
                               look.box.height - 2 * inset};
        render::ShapeLook frame;
        frame.kind = render::ShapeKind::kGroup;
        frame.box = outline.box;
        frame.members = {outline, look};
        return frame;
      }
    case ShapeKind::Oval:
      look.kind = render::ShapeKind::kOval;
      break;
    case ShapeKind::TextBox:
    case ShapeKind::Comment: {
      look.kind = render::ShapeKind::kTextBox;
      const TextFont& f = shape.text.font;
      look.text = shape.text.text;
      look.font = render::Font{f.name,
                               f.size,
                               f.bold,
                               f.italic,
                               f.underline != kUnderlineNone,
                               f.strikethrough,
                               PaletteColor(sheet.Workbook(), f.colorIndex, render::kBlack)};
      const int32_t h = shape.text.horizontal, v = shape.text.vertical;
      look.horizontal = h == xl::xlHAlignCenter  ? render::HAlign::kCenter
                        : h == xl::xlHAlignRight ? render::HAlign::kRight
                                                 : render::HAlign::kLeft;
      look.vertical = v == xl::xlVAlignCenter   ? render::VAlign::kCenter
                      : v == xl::xlVAlignBottom ? render::VAlign::kBottom
                                                : render::VAlign::kTop;
      break;
    }
    case ShapeKind::Freeform:
      look.kind = render::ShapeKind::kFreeform;
      look.nodes = PathPoints(shape.nodes, dx, dy);
      look.closed = shape.nodes.size() > 2 && shape.nodes.front().x == shape.nodes.back().x &&
                    shape.nodes.front().y == shape.nodes.back().y;
      break;
    case ShapeKind::Group:
      look.kind = render::ShapeKind::kGroup;
      for (const auto& member : shape.members) {
        if (member->visible) look.members.push_back(ShapeLookOf(sheet, *member, dx, dy));
      }
      break;
  }
  return look;
}

bool RangePictureFits(const SheetModel& sheet, const Area& area) {
  long width = 0;
  for (int column = area.left; column <= area.right; ++column) {
    width += ColumnPixels(sheet.layout, column);
  }
  long height = 0;
  for (int row = area.top; row <= area.bottom && height <= render::kMaxCanvasPixels; ++row) {
    height += RowPixels(sheet.layout, row);
  }
  // The picture is one pixel wider and taller than its cells: their closing gridline.
  return width + 1 <= render::kMaxCanvasPixels && height + 1 <= render::kMaxCanvasPixels;
}

render::Scene RangeScene(ExcelModel& model, const SheetModel& sheet, const Area& area,
                         const RangePictureOptions& options) {
  GridLook grid = RangeLook(model, sheet, area, options.gridlines);
  if (options.appearance == PictureAppearance::kPrinter) grid.gridColor = render::kBlack;
  render::Scene scene = render::DrawGrid(grid);
  if (!options.shapes) return scene;
  const double left = sheet.layout.ColumnLeft(area.left) / kPointsPerPixel;
  const double top = sheet.layout.RowTop(area.top) / kPointsPerPixel;
  const render::Box canvas{0, 0, static_cast<double>(scene.width),
                           static_cast<double>(scene.height)};
  for (const auto& shape : sheet.shapes.Items()) {
    if (!shape->visible) continue;
    const render::ShapeLook look = ShapeLookOf(sheet, *shape, -left, -top);
    const bool over = look.box.x < canvas.Right() && look.box.Right() > 0 &&
                      look.box.y < canvas.Bottom() && look.box.Bottom() > 0;
    if (over) render::DrawShape(scene, look);
  }
  return scene;
}

}  // namespace sim::excel
