#include "sim/xlsx/xml_reader.h"

#include <orcus/sax_parser.hpp>

#include "sim/xlsx/xlsx_error.h"

namespace sim::xlsx {

namespace {

std::string_view LocalName(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

struct EndTagMismatch {};

// Collects each element's attributes (orcus reports them one by one before the element) and
// keeps the stack of open elements, so that a mismatched end tag is caught.
class Handler {
 public:
  Handler(const XmlVisitor& visitor, std::string& fault) : visitor_(visitor), fault_(fault) {}

  void doctype(const orcus::sax::doctype_declaration&) {}
  void start_declaration(std::string_view) {}
  void end_declaration(std::string_view) { Clear(); }
  void attribute(std::string_view, std::string_view) {}
  void attribute(const orcus::sax::parser_attribute& attribute) {
    std::string_view value = attribute.value;
    if (attribute.transient) value = pending_.decoded.emplace_back(value);
    pending_.attributes.emplace_back(LocalName(attribute.name), value);
  }
  void start_element(const orcus::sax::parser_element& element) {
    open_.emplace_back(element.ns, element.name);
    pending_.name = element.name;
    if (visitor_.start) visitor_.start(pending_);
    Clear();
  }
  void end_element(const orcus::sax::parser_element& element) {
    if (open_.empty() || open_.back() != std::pair{element.ns, element.name}) {
      if (fault_.empty())
        fault_ = "the end tag </" + std::string(element.name) + "> closes no open element";
      throw EndTagMismatch();
    }
    open_.pop_back();
    if (visitor_.end) visitor_.end(element.name);
  }
  void characters(std::string_view text, bool) {
    if (visitor_.characters) visitor_.characters(text);
  }
  bool Balanced() const { return open_.empty(); }

 private:
  void Clear() {
    pending_.attributes.clear();
    if (!pending_.decoded.empty()) pending_.decoded.clear();
  }

  const XmlVisitor& visitor_;
  std::string& fault_;
  XmlElement pending_;
  std::vector<std::pair<std::string_view, std::string_view>> open_;
};

}  // namespace

std::string_view XmlElement::View(std::string_view attribute) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute) return value;
  }
  return {};
}

bool XmlElement::Has(std::string_view attribute) const {
  for (const auto& entry : attributes) {
    if (entry.first == attribute) return true;
  }
  return false;
}

void ReadXml(const std::string& file, const std::string& part, std::string_view text,
             const XmlVisitor& visitor) {
  std::string fault;
  Handler handler(visitor, fault);
  try {
    orcus::sax_parser<Handler> parser(text.data(), text.size(), handler);
    parser.parse();
  } catch (const EndTagMismatch&) {
    throw XlsxError(file, part, "not well-formed XML: " + fault);
  } catch (const orcus::parse_error& error) {
    throw XlsxError(file, part, std::string("not well-formed XML: ") + error.what());
  } catch (const orcus::general_error& error) {
    throw XlsxError(file, part, std::string("not well-formed XML: ") + error.what());
  }
  if (!handler.Balanced())
    throw XlsxError(file, part, "not well-formed XML: the part ends inside an element");
}

void CheckXml(const std::string& file, const std::string& part, std::string_view text) {
  ReadXml(file, part, text, {});
}

}  // namespace sim::xlsx
