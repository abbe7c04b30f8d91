#include "sim/xlsx/drawing_reader.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "sim/excel/model/shape_geometry.h"
#include "sim/xlsx/shape_text_xml.h"
#include "sim/xlsx/style_vocabulary.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

namespace {

using excel::ShapeKind;
using excel::ShapeRecord;

double Points(const std::string& emu) { return std::atof(emu.c_str()) / kEmuPerPoint; }

int32_t ColorOf(const std::string& hex) {
  const long value = std::strtol(hex.c_str(), nullptr, 16);
  return static_cast<int32_t>(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
}

// A colour read from the file: its scheme colour the default's when it is the default colour,
// else the nearest palette colour's (as a scenario's colour is taken).
excel::ShapeColor ShapeColorOf(int32_t rgb, const excel::ShapeColor& fallback,
                               const excel::Palette& palette) {
  if (rgb == fallback.rgb) return fallback;
  return {rgb, excel::NearestColorIndex(palette, rgb) + 7};
}

struct Box {
  double x = 0, y = 0, cx = 0, cy = 0;
};

// One shape being read, with what its elements said so far.
struct Pending {
  ShapeRecord record;
  Box off;                                  // xfrm off/ext, points
  std::optional<Box> childBox;              // a group's chOff/chExt
  double pathW = 0, pathH = 0;              // a freeform's path space
  std::vector<excel::ShapeNode> pathNodes;  // in path space
  std::vector<std::shared_ptr<ShapeRecord>> members;
};

// Moves and scales a shape (and its nodes and members) from a group's child space to the sheet.
void MapFromChildSpace(ShapeRecord& shape, const Box& child, const Box& box) {
  const double sx = child.cx > 0 ? box.cx / child.cx : 1;
  const double sy = child.cy > 0 ? box.cy / child.cy : 1;
  auto x = [&](double v) { return box.x + (v - child.x) * sx; };
  auto y = [&](double v) { return box.y + (v - child.y) * sy; };
  shape.left = x(shape.left);
  shape.top = y(shape.top);
  shape.width *= sx;
  shape.height *= sy;
  for (excel::ShapeNode& node : shape.nodes) {
    node.x = x(node.x);
    node.y = y(node.y);
  }
  for (const auto& member : shape.members) MapFromChildSpace(*member, child, box);
}

class DrawingReader {
 public:
  DrawingReader(const excel::Palette& palette, std::set<std::string>& warnings)
      : palette_(palette), warnings_(warnings) {}

  void Start(const XmlElement& element) {
    const std::string_view name = element.name;
    if (name == "twoCellAnchor") {
      placement_ = element.View("editAs") == "oneCell"    ? kiravel::xl::xlMove
                   : element.View("editAs") == "absolute" ? kiravel::xl::xlFreeFloating
                                                          : kiravel::xl::xlMoveAndSize;
    } else if (name == "oneCellAnchor") {
      placement_ = kiravel::xl::xlMove;
    } else if (name == "absoluteAnchor") {
      placement_ = kiravel::xl::xlFreeFloating;
    } else if (name == "sp" || name == "cxnSp" || name == "grpSp") {
      const ShapeKind kind = name == "cxnSp"   ? ShapeKind::Line
                             : name == "grpSp" ? ShapeKind::Group
                                               : ShapeKind::Rectangle;
      stack_.push_back(std::make_unique<Pending>());
      stack_.back()->record = excel::NewShapeRecord(kind, "");
      stack_.back()->record.placement = placement_;
    } else if (name == "pic") {
      warnings_.insert("pictures are not read from files");
      ++skipped_;
    } else if (name == "graphicFrame") {
      warnings_.insert("charts are not read from files");
      ++skipped_;
    } else if (stack_.empty() || skipped_ > 0) {
      return;
    } else {
      Property(element);
    }
  }

  void End(std::string_view name) {
    if (name == "pic" || name == "graphicFrame") --skipped_;
    if (name == "xfrm") inTransform_ = false;
    if (name == "ln") inLine_ = false;
    if (name == "txBody") inText_ = false;
    if (name == "t") inRun_ = false;
    if ((name != "sp" && name != "cxnSp" && name != "grpSp") || stack_.empty()) return;
    std::unique_ptr<Pending> done = std::move(stack_.back());
    stack_.pop_back();
    ShapeRecord& shape = done->record;
    shape.left = done->off.x;
    shape.top = done->off.y;
    shape.width = done->off.cx;
    shape.height = done->off.cy;
    if (shape.kind == ShapeKind::Freeform) {
      const double sx = done->pathW > 0 ? done->off.cx / done->pathW : 1;
      const double sy = done->pathH > 0 ? done->off.cy / done->pathH : 1;
      for (excel::ShapeNode node : done->pathNodes) {
        node.x = done->off.x + node.x * sx;
        node.y = done->off.y + node.y * sy;
        shape.nodes.push_back(node);
      }
      if (shape.nodes.size() < 2) {
        warnings_.insert("freeforms of fewer than two nodes are read as rectangles");
        shape.kind = ShapeKind::Rectangle;
        shape.nodes.clear();
      } else {
        excel::FitToNodes(shape);
      }
    }
    if (shape.kind == ShapeKind::Group) {
      shape.members = std::move(done->members);
      for (const auto& member : shape.members) member->placement = kiravel::xl::xlMoveAndSize;
      if (done->childBox) {
        for (const auto& member : shape.members)
          MapFromChildSpace(*member, *done->childBox, done->off);
      }
      if (shape.members.empty()) return;
      excel::FitToMembers(shape);
    }
    if (stack_.empty()) {
      shapes_.push_back(std::move(shape));
    } else {
      stack_.back()->members.push_back(std::make_shared<ShapeRecord>(std::move(shape)));
    }
  }

  void Characters(std::string_view text) {
    if (inRun_ && !stack_.empty()) stack_.back()->record.text.text += text;
  }

  std::vector<ShapeRecord> Take() { return std::move(shapes_); }

 private:
  // Inside <xdr:txBody>: paragraphs, their runs' text and font, the alignment.
  void TextProperty(const XmlElement& element) {
    excel::ShapeText& text = stack_.back()->record.text;
    const std::string_view name = element.name;
    if (name == "bodyPr") {
      if (auto vertical = VerticalFromAnchor(element.View("anchor"))) text.vertical = *vertical;
    } else if (name == "p") {
      if (paragraphs_++ > 0) text.text += '\n';
    } else if (name == "pPr" && paragraphs_ == 1) {
      if (auto horizontal = HorizontalFromAlgn(element.View("algn"))) text.horizontal = *horizontal;
    } else if (name == "br") {
      text.text += '\n';
    } else if (name == "t") {
      inRun_ = true;
    } else if (name == "rPr" && !fontRead_) {
      // The first run's font stands for the whole text, as the model keeps one.
      fontRead_ = true;
      if (element.Has("sz")) text.font.size = std::atof(element.Attribute("sz").c_str()) / 100;
      text.font.bold = element.View("b") == "1" || element.View("b") == "true";
      text.font.italic = element.View("i") == "1" || element.View("i") == "true";
      inRunProperties_ = true;
    } else if ((name == "ea" || (name == "latin" && !eastAsianFace_)) && inRunProperties_) {
      const std::string face = element.Attribute("typeface");
      if (!face.empty() && !face.starts_with('+')) text.font.name = face;  // (not a theme font)
      eastAsianFace_ = eastAsianFace_ || name == "ea";
    } else if (name == "r" || name == "endParaRPr" || name == "fld") {
      inRunProperties_ = false;
    }
  }

  void Property(const XmlElement& element) {
    if (inText_) {
      TextProperty(element);
      return;
    }
    Pending& shape = *stack_.back();
    const std::string_view name = element.name;
    if (name == "cNvPr") {
      shape.record.name = element.Attribute("name");
      shape.record.visible = !(element.View("hidden") == "1" || element.View("hidden") == "true");
    } else if (name == "cNvSpPr" &&
               (element.View("txBox") == "1" || element.View("txBox") == "true")) {
      shape.record.kind = ShapeKind::TextBox;
    } else if (name == "xfrm") {
      shape.record.flipX = element.View("flipH") == "1" || element.View("flipH") == "true";
      shape.record.flipY = element.View("flipV") == "1" || element.View("flipV") == "true";
      inTransform_ = true;
    } else if (name == "off" && inTransform_) {
      shape.off.x = Points(element.Attribute("x"));
      shape.off.y = Points(element.Attribute("y"));
    } else if (name == "ext" && inTransform_) {
      shape.off.cx = Points(element.Attribute("cx"));
      shape.off.cy = Points(element.Attribute("cy"));
    } else if (name == "chOff") {
      if (!shape.childBox) shape.childBox = Box{};
      shape.childBox->x = Points(element.Attribute("x"));
      shape.childBox->y = Points(element.Attribute("y"));
    } else if (name == "chExt") {
      if (!shape.childBox) shape.childBox = Box{};
      shape.childBox->cx = Points(element.Attribute("cx"));
      shape.childBox->cy = Points(element.Attribute("cy"));
    } else if (name == "prstGeom") {
      const std::string_view preset = element.View("prst");
      if (preset == "ellipse") {
        shape.record.kind = ShapeKind::Oval;
      } else if (preset == "line" || preset == "straightConnector1") {
        shape.record.kind = ShapeKind::Line;
        shape.record.fill.visible = false;
      } else if (preset != "rect") {
        warnings_.insert(
            "AutoShapes other than rectangles, ovals and lines are read as rectangles");
      }
    } else if (name == "custGeom") {
      shape.record.kind = ShapeKind::Freeform;
    } else if (name == "path") {
      shape.pathW = Points(element.Attribute("w"));
      shape.pathH = Points(element.Attribute("h"));
    } else if (name == "moveTo" || name == "lnTo" || name == "cubicBezTo") {
      segment_ = std::string(name);
    } else if (name == "pt") {
      excel::ShapeNode node;
      node.x = Points(element.Attribute("x"));
      node.y = Points(element.Attribute("y"));
      node.curve = segment_ == "cubicBezTo";
      node.editing = node.curve ? kiravel::xl::msoEditingCorner : kiravel::xl::msoEditingAuto;
      if (segment_ == "moveTo" && !shape.pathNodes.empty()) {
        warnings_.insert("freeforms of several paths keep only their first");
        return;
      }
      shape.pathNodes.push_back(node);
    } else if (name == "arcTo" || name == "quadBezTo") {
      warnings_.insert("arcs and quadratic curves of freeforms are not read");
    } else if (name == "ln") {
      inLine_ = true;
      if (element.Has("w")) shape.record.line.weight = Points(element.Attribute("w"));
      if (auto style = LineStyleValue(element.View("cmpd"))) shape.record.line.style = *style;
    } else if (name == "noFill") {
      (inLine_ ? shape.record.line.visible : shape.record.fill.visible) = false;
    } else if (name == "solidFill") {
      (inLine_ ? shape.record.line.visible : shape.record.fill.visible) = true;
    } else if (name == "srgbClr") {
      const int32_t rgb = ColorOf(element.Attribute("val"));
      if (inLine_) {
        shape.record.line.color = ShapeColorOf(rgb, shape.record.line.color, palette_);
      } else {
        shape.record.fill.color = ShapeColorOf(rgb, shape.record.fill.color, palette_);
      }
    } else if (name == "schemeClr" || name == "sysClr") {
      warnings_.insert("theme colours of shapes are read as the default colours");
    } else if (name == "prstDash") {
      if (auto dash = DashStyleValue(element.View("val"))) shape.record.line.dashStyle = *dash;
    } else if (name == "txBody") {
      inText_ = true;
      paragraphs_ = 0;
      fontRead_ = inRunProperties_ = eastAsianFace_ = false;
    }
  }

  const excel::Palette& palette_;
  std::set<std::string>& warnings_;
  int32_t placement_ = kiravel::xl::xlMoveAndSize;
  std::vector<std::unique_ptr<Pending>> stack_;
  std::vector<ShapeRecord> shapes_;
  int skipped_ = 0;
  bool inTransform_ = false;
  bool inLine_ = false;
  bool inText_ = false;
  bool inRun_ = false;  // in an <a:t>
  int paragraphs_ = 0;
  bool fontRead_ = false, inRunProperties_ = false, eastAsianFace_ = false;
  std::string segment_;  // the path segment whose points are being read
};

}  // namespace

std::vector<ShapeRecord> ReadDrawing(const ZipPackage& package, const std::string& part,
                                     const excel::Palette& palette,
                                     std::set<std::string>& warnings) {
  DrawingReader reader(palette, warnings);
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) { reader.Start(element); };
  visitor.end = [&](std::string_view name) { reader.End(name); };
  visitor.characters = [&](std::string_view text) { reader.Characters(text); };
  ReadXml(package.File(), part, package.Read(part), visitor);
  return reader.Take();
}

}  // namespace sim::xlsx
