#include "sim/xlsx/comments_writer.h"

#include <cmath>
#include <map>

#include "sim/excel/grid/address.h"
#include "sim/xlsx/drawing_writer.h"
#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

namespace {

using excel::ShapeKind;
using excel::ShapeRecord;

std::vector<const ShapeRecord*> CommentsOf(const excel::SheetModel& sheet) {
  std::vector<const ShapeRecord*> comments;
  for (const auto& shape : sheet.shapes.Items()) {
    if (shape->kind == ShapeKind::Comment) comments.push_back(shape.get());
  }
  return comments;
}

std::string CellName(const ShapeRecord& comment) {
  return excel::ColumnLetters(comment.commentColumn) + std::to_string(comment.commentRow);
}

std::string Pixels(double points) { return std::to_string(std::lround(points / 0.75)); }

std::string Points(double points) {
  std::string text = std::to_string(std::round(points * 100) / 100);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + "pt";
}

// Left column, offset in pixels, top row, offset, right column, offset, bottom row, offset.
std::string Anchor(const ShapeRecord& comment, const excel::SheetLayout& layout) {
  const CellOffset left = ColumnAt(layout, comment.left);
  const CellOffset top = RowAt(layout, comment.top);
  const CellOffset right = ColumnAt(layout, comment.left + comment.width);
  const CellOffset bottom = RowAt(layout, comment.top + comment.height);
  return std::to_string(left.index) + ", " + Pixels(left.offset) + ", " +
         std::to_string(top.index) + ", " + Pixels(top.offset) + ", " +
         std::to_string(right.index) + ", " + Pixels(right.offset) + ", " +
         std::to_string(bottom.index) + ", " + Pixels(bottom.offset);
}

}  // namespace

bool HasComments(const excel::SheetModel& sheet) { return !CommentsOf(sheet).empty(); }

std::string CommentsPart(const excel::SheetModel& sheet) {
  const auto comments = CommentsOf(sheet);
  std::map<std::string, size_t> authorIds;
  std::string authors;
  for (const ShapeRecord* comment : comments) {
    if (authorIds.emplace(comment->author, authorIds.size()).second)
      authors += "<author>" + Escaped(comment->author) + "</author>";
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><authors>" +
      authors + "</authors><commentList>";
  for (const ShapeRecord* comment : comments) {
    out += "<comment ref=\"" + CellName(*comment) + "\" authorId=\"" +
           std::to_string(authorIds.at(comment->author)) +
           "\"><text><t xml:space=\"preserve\">" + Escaped(comment->text.text) +
           "</t></text></comment>";
  }
  return out + "</commentList></comments>";
}

std::string CommentsVmlPart(const excel::SheetModel& sheet, int sheetNumber) {
  std::string out =
      "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">"
      "<o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"" +
      std::to_string(sheetNumber) +
      "\"/></o:shapelayout>"
      "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
      "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/>"
      "<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";
  int id = sheetNumber * 1024 + 1;
  for (const ShapeRecord* comment : CommentsOf(sheet)) {
    out += "<v:shape id=\"_x0000_s" + std::to_string(id++) +
           "\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:" +
           Points(comment->left) + ";margin-top:" + Points(comment->top) +
           ";width:" + Points(comment->width) + ";height:" + Points(comment->height) +
           ";z-index:1;visibility:" + (comment->visible ? "visible" : "hidden") +
           "\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\"><v:fill color2=\"#ffffe1\"/>"
           "<v:shadow on=\"t\" color=\"black\" obscured=\"t\"/><v:path o:connecttype=\"none\"/>"
           "<v:textbox style=\"mso-direction-alt:auto\"><div style=\"text-align:left\"></div>"
           "</v:textbox><x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/>"
           "<x:Anchor>" +
           Anchor(*comment, sheet.layout) + "</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" +
           std::to_string(comment->commentRow - 1) + "</x:Row><x:Column>" +
           std::to_string(comment->commentColumn - 1) + "</x:Column>" +
           (comment->visible ? "<x:Visible/>" : "") + "</x:ClientData></v:shape>";
  }
  return out + "</xml>";
}

}  // namespace sim::xlsx
