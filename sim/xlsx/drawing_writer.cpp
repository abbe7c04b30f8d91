#include "sim/xlsx/drawing_writer.h"

#include <cmath>
#include <cstdio>

#include "sim/xlsx/shape_text_xml.h"
#include "sim/xlsx/style_vocabulary.h"
#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

namespace {

using excel::ShapeKind;
using excel::ShapeRecord;

std::string Emu(double points) { return std::to_string(std::llround(points * kEmuPerPoint)); }

std::string Rgb(int32_t color) {
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

CellOffset Locate(double at, int lines, double (excel::SheetLayout::*leftOf)(int) const,
                  const excel::SheetLayout& layout) {
  int low = 1;
  int high = lines;
  while (low < high) {  // the last line whose start is at or before `at`
    const int middle = (low + high + 1) / 2;
    if ((layout.*leftOf)(middle) <= at) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return {low - 1, at - (layout.*leftOf)(low)};
}

void AppendMarker(std::string& out, const char* element, const excel::SheetLayout& layout, double x,
                  double y) {
  const CellOffset column = ColumnAt(layout, x);
  const CellOffset row = RowAt(layout, y);
  out += std::string("<xdr:") + element + "><xdr:col>" + std::to_string(column.index) +
         "</xdr:col><xdr:colOff>" + Emu(column.offset) + "</xdr:colOff><xdr:row>" +
         std::to_string(row.index) + "</xdr:row><xdr:rowOff>" + Emu(row.offset) +
         "</xdr:rowOff></xdr:" + element + ">";
}

void AppendXfrm(std::string& out, const ShapeRecord& shape, bool group) {
  out += "<a:xfrm";
  if (shape.flipX) out += " flipH=\"1\"";
  if (shape.flipY) out += " flipV=\"1\"";
  out += "><a:off x=\"" + Emu(shape.left) + "\" y=\"" + Emu(shape.top) + "\"/><a:ext cx=\"" +
         Emu(shape.width) + "\" cy=\"" + Emu(shape.height) + "\"/>";
  // A group's members are placed in sheet coordinates: its child space is its own box.
  if (group) {
    out += "<a:chOff x=\"" + Emu(shape.left) + "\" y=\"" + Emu(shape.top) + "\"/><a:chExt cx=\"" +
           Emu(shape.width) + "\" cy=\"" + Emu(shape.height) + "\"/>";
  }
  out += "</a:xfrm>";
}

void AppendLineAndFill(std::string& out, const ShapeRecord& shape, bool filled) {
  if (filled) {
    out += shape.fill.visible
               ? "<a:solidFill><a:srgbClr val=\"" + Rgb(shape.fill.color.rgb) + "\"/></a:solidFill>"
               : std::string("<a:noFill/>");
  }
  if (!shape.line.visible) {
    out += "<a:ln><a:noFill/></a:ln>";
    return;
  }
  out += "<a:ln w=\"" + Emu(shape.line.weight) + "\"";
  if (shape.line.style != kiravel::xl::msoLineSingle)
    out += " cmpd=\"" + std::string(LineStyleWord(shape.line.style)) + "\"";
  out += "><a:solidFill><a:srgbClr val=\"" + Rgb(shape.line.color.rgb) + "\"/></a:solidFill>";
  if (shape.line.dashStyle != kiravel::xl::msoLineSolid) {
    out += "<a:prstDash val=\"" + std::string(DashStyleWord(shape.line.dashStyle)) + "\"/>";
  }
  out += "</a:ln>";
}

// A freeform's path in EMU from its box's corner.
void AppendPath(std::string& out, const ShapeRecord& shape) {
  out +=
      "<a:custGeom><a:avLst/><a:gdLst/><a:ahLst/><a:cxnLst/><a:rect l=\"0\" t=\"0\" r=\"r\" "
      "b=\"b\"/><a:pathLst>";
  out += "<a:path w=\"" + Emu(shape.width) + "\" h=\"" + Emu(shape.height) + "\">";
  auto point = [&](const excel::ShapeNode& node) {
    return "<a:pt x=\"" + Emu(node.x - shape.left) + "\" y=\"" + Emu(node.y - shape.top) + "\"/>";
  };
  for (size_t i = 0; i < shape.nodes.size(); ++i) {
    const excel::ShapeNode& node = shape.nodes[i];
    if (i == 0) {
      out += "<a:moveTo>" + point(node) + "</a:moveTo>";
    } else if (node.curve && i + 2 < shape.nodes.size()) {
      out += "<a:cubicBezTo>" + point(node) + point(shape.nodes[i + 1]) +
             point(shape.nodes[i + 2]) + "</a:cubicBezTo>";
      i += 2;
    } else {
      out += "<a:lnTo>" + point(node) + "</a:lnTo>";
    }
  }
  if (shape.nodes.size() > 2 && shape.nodes.front().x == shape.nodes.back().x &&
      shape.nodes.front().y == shape.nodes.back().y) {
    out += "<a:close/>";
  }
  out += "</a:path></a:pathLst></a:custGeom>";
}

class Writer {
 public:
  explicit Writer(std::set<std::string>& notWritten) : notWritten_(notWritten) {}

  // Answers false for a kind that is not written.
  bool Shape(std::string& out, const ShapeRecord& shape) {
    const std::string id = std::to_string(nextId_++);
    const std::string hidden = shape.visible ? "" : " hidden=\"1\"";
    const std::string names =
        "<xdr:cNvPr id=\"" + id + "\" name=\"" + Escaped(shape.name) + "\"" + hidden + "/>";
    switch (shape.kind) {
      case ShapeKind::Group: {
        out +=
            "<xdr:grpSp><xdr:nvGrpSpPr>" + names + "<xdr:cNvGrpSpPr/></xdr:nvGrpSpPr><xdr:grpSpPr>";
        AppendXfrm(out, shape, true);
        out += "</xdr:grpSpPr>";
        for (const auto& member : shape.members) Shape(out, *member);
        out += "</xdr:grpSp>";
        return true;
      }
      case ShapeKind::Line:
        out += "<xdr:cxnSp macro=\"\"><xdr:nvCxnSpPr>" + names +
               "<xdr:cNvCxnSpPr/></xdr:nvCxnSpPr><xdr:spPr>";
        AppendXfrm(out, shape, false);
        out += "<a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom>";
        AppendLineAndFill(out, shape, false);
        out += "</xdr:spPr></xdr:cxnSp>";
        return true;
      case ShapeKind::Rectangle:
      case ShapeKind::Oval:
      case ShapeKind::TextBox:
      case ShapeKind::Freeform:
        out +=
            "<xdr:sp macro=\"\" textlink=\"\"><xdr:nvSpPr>" + names +
            (shape.kind == ShapeKind::TextBox ? "<xdr:cNvSpPr txBox=\"1\"/>" : "<xdr:cNvSpPr/>") +
            "</xdr:nvSpPr><xdr:spPr>";
        AppendXfrm(out, shape, false);
        if (shape.kind == ShapeKind::Freeform) {
          AppendPath(out, shape);
        } else {
          out += std::string("<a:prstGeom prst=\"") +
                 (shape.kind == ShapeKind::Oval ? "ellipse" : "rect") +
                 "\"><a:avLst/></a:prstGeom>";
        }
        AppendLineAndFill(out, shape, true);
        out += "</xdr:spPr>";
        if (shape.kind == ShapeKind::TextBox || !shape.text.text.empty())
          AppendTextBody(out, shape.text);
        out += "</xdr:sp>";
        return true;
      default:
        notWritten_.insert(std::string(excel::ShapeKindName(shape.kind)) +
                           " objects are not written to files");
        return false;
    }
  }

 private:
  std::set<std::string>& notWritten_;
  int nextId_ = 2;
};

}  // namespace

CellOffset ColumnAt(const excel::SheetLayout& layout, double x) {
  return Locate(x, excel::kMaxColumns, &excel::SheetLayout::ColumnLeft, layout);
}

CellOffset RowAt(const excel::SheetLayout& layout, double y) {
  return Locate(y, excel::kMaxRows, &excel::SheetLayout::RowTop, layout);
}

std::string DrawingPart(const excel::SheetModel& sheet, std::set<std::string>& notWritten) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  out +=
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
  Writer writer(notWritten);
  for (const auto& shape : sheet.shapes.Items()) {
    if (shape->kind == ShapeKind::Comment) continue;
    std::string body;
    if (!writer.Shape(body, *shape)) continue;
    const int32_t placement = shape->placement;
    if (placement == kiravel::xl::xlFreeFloating) {
      out += "<xdr:absoluteAnchor><xdr:pos x=\"" + Emu(shape->left) + "\" y=\"" + Emu(shape->top) +
             "\"/><xdr:ext cx=\"" + Emu(shape->width) + "\" cy=\"" + Emu(shape->height) + "\"/>" +
             body + "<xdr:clientData/></xdr:absoluteAnchor>";
      continue;
    }
    out += std::string("<xdr:twoCellAnchor editAs=\"") +
           (placement == kiravel::xl::xlMove ? "oneCell" : "twoCell") + "\">";
    AppendMarker(out, "from", sheet.layout, shape->left, shape->top);
    AppendMarker(out, "to", sheet.layout, shape->left + shape->width, shape->top + shape->height);
    out += body + "<xdr:clientData/></xdr:twoCellAnchor>";
  }
  return out + "</xdr:wsDr>";
}

}  // namespace sim::xlsx
