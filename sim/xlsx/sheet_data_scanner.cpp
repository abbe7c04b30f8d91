#include "sim/xlsx/sheet_data_scanner.h"

#include <charconv>
#include <optional>
#include <vector>

#include "sim/excel/formula/utf16.h"
#include "sim/excel/grid/address.h"
#include "sim/xlsx/xlsx_error.h"

namespace sim::xlsx {

namespace {

bool IsNameCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || c == '_' || c == ':' || c == '.' || c == '-' ||
         byte >= 0x80;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view WithoutPrefix(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A character reference as UTF-8 (through UTF-16, which the formula engine converts from).
void AppendCodePoint(std::string& out, uint32_t code) {
  std::u16string units;
  if (code < 0x10000) {
    units += static_cast<char16_t>(code);
  } else if (code <= 0x10FFFF) {
    units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
  out += excel::formula::ToUtf8(units);
}

// "B7" (absolute marks allowed) as a cell of Excel 2003's grid; nullopt beyond it.
std::optional<excel::CellPos> ReadCellName(std::string_view text) {
  size_t i = 0;
  int column = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) && i < 3) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
  }
  int row = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), row);
  if (i == 0 || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (row < 1 || row > excel::kMaxRows || column > excel::kMaxColumns) return std::nullopt;
  return excel::CellPos{row, column};
}

bool IsTrue(std::string_view value) { return value == "1" || value == "true"; }

class Scanner {
 public:
  Scanner(const std::string& file, const std::string& part, std::string_view data,
          ImportedSheet& sheet)
      : file_(file), part_(part), data_(data), sheet_(sheet) {}

  void Run() {
    size_t at = 0;
    while (at < data_.size()) {
      const size_t open = data_.find('<', at);
      if (capturing_)
        AppendDecoded(
            text_,
            data_.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
      if (open == std::string_view::npos) break;
      at = Markup(open);
    }
    if (!open_.empty()) Fail("the part ends inside <" + std::string(open_.back()) + ">");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw XlsxError(file_, part_, "not well-formed XML: " + what);
  }

  size_t Find(std::string_view what, size_t from) const {
    const size_t found = data_.find(what, from);
    if (found == std::string_view::npos) Fail("unterminated markup");
    return found;
  }

  // The one-character search (memchr), much cheaper than a search for a string of one.
  size_t Find(char what, size_t from) const {
    const size_t found = data_.find(what, from);
    if (found == std::string_view::npos) Fail("unterminated markup");
    return found;
  }

  // The markup starting at `at` ('<'); answers where the text after it begins.
  size_t Markup(size_t at) {
    const char kind = at + 1 < data_.size() ? data_[at + 1] : '\0';
    if (kind == '!') {
      const std::string_view rest = data_.substr(at);
      if (rest.starts_with("<!--")) return Find("-->", at + 4) + 3;
      if (!rest.starts_with("<![CDATA[")) Fail("a declaration inside <sheetData>");
      const size_t end = Find("]]>", at + 9);
      if (capturing_) text_.append(data_.substr(at + 9, end - at - 9));
      return end + 3;
    }
    if (kind == '?') return Find("?>", at + 2) + 2;
    if (kind == '/') {
      // Mostly the end tag closes the innermost element at once: "</" + its name + ">".
      size_t end = std::string_view::npos;
      std::string_view name;
      if (!open_.empty()) {
        const size_t after = at + 2 + open_.back().size();
        if (after < data_.size() && data_[after] == '>' &&
            data_.substr(at + 2, open_.back().size()) == open_.back()) {
          end = after;
          name = open_.back();
        }
      }
      if (end == std::string_view::npos) {
        end = Find('>', at + 2);
        name = data_.substr(at + 2, end - at - 2);
        while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
        if (open_.empty() || open_.back() != name)
          Fail("the end tag </" + std::string(name) + "> closes no open element");
      }
      open_.pop_back();
      const std::string_view local = WithoutPrefix(name);
      if (local == "t" || local == "c") End(local);
      return end + 1;
    }
    size_t i = at + 1;
    while (i < data_.size() && IsNameCharacter(data_[i])) ++i;
    const std::string_view name = data_.substr(at + 1, i - at - 1);
    if (name.empty()) Fail("a '<' that starts no tag");
    attributes_.clear();
    const std::string_view local = WithoutPrefix(name);
    // Only rows, cells and texts are looked into; other tags are passed over to their end.
    const bool wanted = local == "row" || local == "c" || local == "t";
    while (!wanted) {
      if (i >= data_.size()) Fail("unterminated tag <" + std::string(name) + ">");
      const char c = data_[i];
      if (c == '"' || c == '\'') {
        i = Find(c, i + 1) + 1;
      } else if (c == '>' || c == '/') {
        break;
      } else if (c == '<') {
        Fail("unterminated tag <" + std::string(name) + ">");
      } else {
        ++i;
      }
    }
    while (wanted) {
      while (i < data_.size() && IsSpace(data_[i])) ++i;
      if (i >= data_.size()) Fail("unterminated tag <" + std::string(name) + ">");
      if (data_[i] == '>' || data_[i] == '/') break;
      const size_t nameBegin = i;
      while (i < data_.size() && IsNameCharacter(data_[i])) ++i;
      const std::string_view attribute = data_.substr(nameBegin, i - nameBegin);
      while (i < data_.size() && IsSpace(data_[i])) ++i;
      if (attribute.empty() || i >= data_.size() || data_[i] != '=')
        Fail("a broken attribute in <" + std::string(name) + ">");
      ++i;
      while (i < data_.size() && IsSpace(data_[i])) ++i;
      if (i >= data_.size() || (data_[i] != '"' && data_[i] != '\''))
        Fail("an unquoted attribute in <" + std::string(name) + ">");
      const char quote = data_[i];
      const size_t end = Find(quote, i + 1);
      attributes_.emplace_back(WithoutPrefix(attribute), data_.substr(i + 1, end - i - 1));
      i = end + 1;
    }
    const bool empty = data_[i] == '/';
    if (empty && (i + 1 >= data_.size() || data_[i + 1] != '>'))
      Fail("a broken tag <" + std::string(name) + ">");
    if (wanted) Start(local);
    if (empty) {
      if (wanted) End(local);
    } else {
      open_.push_back(name);
    }
    return i + (empty ? 2 : 1);
  }

  std::string_view Attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_) {
      if (key == name) return value;
    }
    return {};
  }

  void Start(std::string_view name) {
    if (name == "row") {
      int row = 0;
      const std::string_view number = Attribute("r");
      std::from_chars(number.data(), number.data() + number.size(), row);
      if (row < 1 || row > excel::kMaxRows) return;
      if (IsTrue(Attribute("hidden"))) sheet_.hiddenRows.insert(row);
      if (!Attribute("ht").empty() && !IsTrue(Attribute("customHeight")))
        sheet_.rowsOfStandardHeight.insert(row);
    } else if (name == "c") {
      inlineCell_.reset();
      if (Attribute("t") == "inlineStr") {
        inlineCell_ = ReadCellName(Attribute("r"));
        text_.clear();
      }
    } else if (name == "t" && inlineCell_) {
      capturing_ = true;
    }
  }

  void End(std::string_view name) {
    if (name == "t") {
      capturing_ = false;
    } else if (name == "c" && inlineCell_) {
      sheet_.inlineStrings.emplace_back(*inlineCell_, text_);
      inlineCell_.reset();
    }
  }

  const std::string& file_;
  const std::string& part_;
  std::string_view data_;
  ImportedSheet& sheet_;
  std::vector<std::string_view> open_;
  std::vector<std::pair<std::string_view, std::string_view>> attributes_;
  std::optional<excel::CellPos> inlineCell_;
  bool capturing_ = false;
  std::string text_;
};

}  // namespace

void AppendDecoded(std::string& out, std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t amp = text.find('&', at);
    out.append(text.substr(at, amp == std::string_view::npos ? std::string_view::npos : amp - at));
    if (amp == std::string_view::npos) return;
    const size_t semicolon = text.find(';', amp);
    if (semicolon == std::string_view::npos) {
      out.append(text.substr(amp));
      return;
    }
    const std::string_view entity = text.substr(amp + 1, semicolon - amp - 1);
    if (entity == "lt") {
      out += '<';
    } else if (entity == "gt") {
      out += '>';
    } else if (entity == "amp") {
      out += '&';
    } else if (entity == "quot") {
      out += '"';
    } else if (entity == "apos") {
      out += '\'';
    } else if (entity.starts_with('#')) {
      uint32_t code = 0;
      const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      AppendCodePoint(out, code);
    } else {
      out.append(text.substr(amp, semicolon - amp + 1));
    }
    at = semicolon + 1;
  }
}

void ScanSheetData(const std::string& file, const std::string& part, std::string_view data,
                   ImportedSheet& sheet) {
  Scanner(file, part, data, sheet).Run();
}

}  // namespace sim::xlsx
