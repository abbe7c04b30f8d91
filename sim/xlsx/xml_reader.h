#pragma once
// Reading one XML part of a package as a stream of elements, for the parts the spreadsheet
// importer does not cover (relationships, the workbook's sheet list, drawings). A part that is
// not well-formed XML (a broken tag, an end tag that does not match) raises XlsxError naming
// the file and the part.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::xlsx {

struct XmlElement {
  std::string_view name;  // without its namespace prefix
  // Names without prefixes; values in the part's text, or (with entities decoded) in `decoded`.
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  std::deque<std::string> decoded;
  // The attribute's value, or "" when the element has none of that name.
  std::string Attribute(std::string_view attribute) const { return std::string(View(attribute)); }
  std::string_view View(std::string_view attribute) const;
  bool Has(std::string_view attribute) const;
};

struct XmlVisitor {
  std::function<void(const XmlElement&)> start;
  std::function<void(std::string_view name)> end;
  std::function<void(std::string_view text)> characters;
};

// Walks the part's elements in document order.
void ReadXml(const std::string& file, const std::string& part, std::string_view text,
             const XmlVisitor& visitor);

// Only checks that the part is well-formed.
void CheckXml(const std::string& file, const std::string& part, std::string_view text);

}  // namespace sim::xlsx
