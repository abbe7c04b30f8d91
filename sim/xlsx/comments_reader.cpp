#include "sim/xlsx/comments_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "sim/excel/grid/address.h"
#include "sim/xlsx/package_map.h"
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

namespace {

// Excel's box for a new comment: 108 x 59.25 points, 11.25 to the right of its cell's right edge
// and 7.5 above its top (not above the sheet).
constexpr double kNoteWidth = 108, kNoteHeight = 59.25;
constexpr double kNoteGap = 11.25, kNoteRise = 7.5;
constexpr double kPointsPerPixel = 0.75;

struct NoteView {
  bool visible = false;
  double width = kNoteWidth, height = kNoteHeight;  // from the shape's style
  // <x:Anchor>: left column, its offset in pixels, top row, offset, right column, offset,
  // bottom row, offset (columns and rows 0-based); empty when the note has none.
  std::vector<double> anchor;
};

// A length of a VML style ("59.25pt", "144px", "2in") in points; `fallback` when absent.
double StyleLength(const std::string& style, const std::string& property, double fallback) {
  size_t at = 0;
  while ((at = style.find(property, at)) != std::string::npos) {
    const bool starts = at == 0 || style[at - 1] == ';' || style[at - 1] == ' ';
    at += property.size();
    if (!starts || at >= style.size() || style[at] != ':') continue;
    char* end = nullptr;
    const double value = std::strtod(style.c_str() + at + 1, &end);
    if (std::strncmp(end, "px", 2) == 0) return value * kPointsPerPixel;
    if (std::strncmp(end, "in", 2) == 0) return value * 72;
    if (std::strncmp(end, "cm", 2) == 0) return value * 72 / 2.54;
    if (std::strncmp(end, "mm", 2) == 0) return value * 72 / 25.4;
    return value;  // points (VML's lengths without a unit are taken as points too)
  }
  return fallback;
}

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  const char* at = text.c_str();
  for (;;) {
    while (*at == ',' || *at == ' ' || *at == '\n' || *at == '\r' || *at == '\t') ++at;
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    if (end == at) return numbers;
    numbers.push_back(value);
    at = end;
  }
}

// The relationships of the sheet part by the last word of their type: "comments", "vmlDrawing".
std::map<std::string, std::string> RelationsByType(const ZipPackage& package,
                                                   const std::string& sheetPart) {
  std::map<std::string, std::string> parts;
  const std::string rels = RelationshipsPartOf(sheetPart);
  if (!package.Has(rels)) return parts;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name != "Relationship" || element.Attribute("TargetMode") == "External") return;
    const std::string type = element.Attribute("Type");
    parts[type.substr(type.rfind('/') + 1)] = ResolveTarget(sheetPart, element.Attribute("Target"));
  };
  ReadXml(package.File(), rels, package.Read(rels), visitor);
  return parts;
}

// The notes of the VML drawing by their cell (0-based row, column).
std::map<std::pair<int, int>, NoteView> ReadNoteViews(const ZipPackage& package,
                                                      const std::string& part) {
  std::map<std::pair<int, int>, NoteView> views;
  NoteView view;
  bool note = false;
  std::string text;
  int row = -1, column = -1;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name == "shape") {
      view = NoteView{};
      const std::string style = element.Attribute("style");
      view.width = StyleLength(style, "width", kNoteWidth);
      view.height = StyleLength(style, "height", kNoteHeight);
      note = false;
      row = column = -1;
    } else if (element.name == "ClientData") {
      note = element.Attribute("ObjectType") == "Note";
    } else if (element.name == "Visible") {
      view.visible = true;  // a note is shown only where its client data says so
    }
    text.clear();
  };
  visitor.characters = [&](std::string_view chars) { text += chars; };
  visitor.end = [&](std::string_view name) {
    if (name == "Row") row = std::atoi(text.c_str());
    if (name == "Column") column = std::atoi(text.c_str());
    if (name == "Anchor") {
      view.anchor = Numbers(text);
      if (view.anchor.size() != 8) view.anchor.clear();
    }
    if (name == "shape" && note && row >= 0 && column >= 0) views[{row, column}] = view;
    text.clear();
  };
  ReadXml(package.File(), part, package.Read(part), visitor);
  return views;
}

void Place(excel::ShapeRecord& comment, const NoteView& view, const excel::SheetLayout& layout) {
  if (!view.anchor.empty()) {
    const auto& a = view.anchor;
    auto x = [&](double column, double pixels) {
      return layout.ColumnLeft(static_cast<int>(column) + 1) + pixels * kPointsPerPixel;
    };
    auto y = [&](double row, double pixels) {
      return layout.RowTop(static_cast<int>(row) + 1) + pixels * kPointsPerPixel;
    };
    comment.left = x(a[0], a[1]);
    comment.top = y(a[2], a[3]);
    comment.width = std::max(0.0, x(a[4], a[5]) - comment.left);
    comment.height = std::max(0.0, y(a[6], a[7]) - comment.top);
    return;
  }
  comment.left = layout.ColumnLeft(comment.commentColumn + 1) + kNoteGap;
  comment.top = std::max(0.0, layout.RowTop(comment.commentRow) - kNoteRise);
  comment.width = view.width;
  comment.height = view.height;
}

}  // namespace

std::vector<excel::ShapeRecord> ReadComments(const ZipPackage& package,
                                             const std::string& sheetPart,
                                             const excel::SheetLayout& layout) {
  std::vector<excel::ShapeRecord> comments;
  const auto parts = RelationsByType(package, sheetPart);
  const auto commentsPart = parts.find("comments");
  if (commentsPart == parts.end()) return comments;
  const std::string& part = commentsPart->second;
  if (!package.Has(part)) throw XlsxError(package.File(), part, "the part is missing");

  std::vector<std::string> authors;
  std::string text;
  bool inAuthor = false, inText = false, inPhonetic = false;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name == "author") {
      inAuthor = true;
      authors.emplace_back();
    } else if (element.name == "comment") {
      excel::ShapeRecord comment = excel::NewShapeRecord(excel::ShapeKind::Comment, "");
      excel::AreaList cell;
      try {
        cell = excel::ParseReference(element.Attribute("ref"), excel::RefStyle::A1).areas;
      } catch (const std::exception&) {
      }
      if (cell.empty()) {
        throw XlsxError(package.File(), part,
                        "a comment names no cell of the grid (\"" + element.Attribute("ref") +
                            "\")");
      }
      comment.commentRow = cell.front().top;
      comment.commentColumn = cell.front().left;
      const size_t author = static_cast<size_t>(std::atoi(element.Attribute("authorId").c_str()));
      if (author < authors.size()) comment.author = authors[author];
      comments.push_back(std::move(comment));
    } else if (element.name == "text") {
      inText = true;
    } else if (element.name == "rPh") {
      inPhonetic = true;  // the reading of a Japanese text, not part of it
    }
  };
  visitor.characters = [&](std::string_view chars) {
    if (inAuthor) authors.back() += chars;
    if (inText && !inPhonetic && !comments.empty()) comments.back().text.text += chars;
  };
  visitor.end = [&](std::string_view name) {
    if (name == "author") inAuthor = false;
    if (name == "text") inText = false;
    if (name == "rPh") inPhonetic = false;
  };
  ReadXml(package.File(), part, package.Read(part), visitor);

  std::map<std::pair<int, int>, NoteView> views;
  const auto vml = parts.find("vmlDrawing");
  if (vml != parts.end() && package.Has(vml->second)) views = ReadNoteViews(package, vml->second);
  for (excel::ShapeRecord& comment : comments) {
    const auto view = views.find({comment.commentRow - 1, comment.commentColumn - 1});
    const NoteView shown = view == views.end() ? NoteView{} : view->second;
    comment.visible = shown.visible;
    Place(comment, shown, layout);
  }
  return comments;
}

}  // namespace sim::xlsx
