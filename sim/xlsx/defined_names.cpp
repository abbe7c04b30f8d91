#include "sim/xlsx/defined_names.h"

#include <cstdlib>

#include "sim/xlsx/xml_reader.h"
#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

std::vector<excel::DefinedNameModel> ReadDefinedNames(const std::string& file,
                                                      const std::string& part,
                                                      std::string_view text) {
  std::vector<std::string> sheetNames;
  std::vector<std::pair<excel::DefinedNameModel, long>> read;  // with localSheetId, or -1
  std::vector<excel::DefinedNameModel> names;
  bool inName = false;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name == "sheet") sheetNames.push_back(element.Attribute("name"));
    if (element.name != "definedName") return;
    excel::DefinedNameModel name;
    name.name = element.Attribute("name");
    const std::string hidden = element.Attribute("hidden");
    name.hidden = hidden == "1" || hidden == "true";
    if (name.name.empty()) return;
    const long local = element.Has("localSheetId")
                           ? std::strtol(element.Attribute("localSheetId").c_str(), nullptr, 10)
                           : -1;
    read.emplace_back(std::move(name), local);
    inName = true;
  };
  visitor.characters = [&](std::string_view chars) {
    if (inName) read.back().first.refersTo += chars;
  };
  visitor.end = [&](std::string_view element) {
    if (element == "definedName") inName = false;
  };
  ReadXml(file, part, text, visitor);
  for (auto& [name, local] : read) {
    if (local >= 0) {
      // A name local to a sheet that is not there has nothing to stand for.
      if (static_cast<size_t>(local) >= sheetNames.size()) continue;
      name.sheet = sheetNames[static_cast<size_t>(local)];
    }
    if (name.refersTo.starts_with('=')) name.refersTo.erase(0, 1);
    names.push_back(std::move(name));
  }
  return names;
}

std::string DefinedNamesXml(const std::vector<excel::DefinedNameModel>& names,
                            const std::vector<std::string>& sheetNames) {
  std::string out;
  for (const excel::DefinedNameModel& name : names) {
    std::string local;
    if (!name.sheet.empty()) {
      size_t index = 0;
      while (index < sheetNames.size() && !excel::SameName(sheetNames[index], name.sheet)) ++index;
      if (index == sheetNames.size()) continue;
      local = " localSheetId=\"" + std::to_string(index) + "\"";
    }
    out += "<definedName name=\"" + Escaped(name.name) + "\"" + local;
    if (name.hidden) out += " hidden=\"1\"";
    out += ">" + Escaped(name.refersTo) + "</definedName>";
  }
  return out.empty() ? out : "<definedNames>" + out + "</definedNames>";
}

}  // namespace sim::xlsx
