// Range(text): the reference texts a person can type, in A1 or R1C1 style.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "sim/excel/grid/address.h"

namespace sim::excel {
namespace {

// Larger numbers are all simply "too large"; capping keeps the arithmetic in range.
constexpr int64_t kNumberCap = 10'000'000;
constexpr std::size_t kMaxSheetNameLength = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters, not bytes: UTF-8 continuation bytes do not start a character.
std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// One side of a "first:last" reference: a cell, a whole row or a whole column.
struct Endpoint {
  enum class Kind { Cell, Row, Column } kind = Kind::Cell;
  int row = 0;
  int column = 0;
};

class ReferenceParser {
 public:
  ReferenceParser(std::string_view text, RefStyle style, CellPos activeCell)
      : text_(text), style_(style), active_(activeCell) {}

  ParsedReference Parse() {
    if (CountCharacters(text_) > kMaxAddressLength) {
      Fail("a reference of 256 characters or more is not accepted");
    }
    SkipBlanks();
    if (AtEnd()) Fail("the reference is empty");
    while (true) {
      SkipBlanks();
      ParsePrefix();
      result_.areas.push_back(ParseArea());
      SkipBlanks();
      if (AtEnd()) break;
      if (text_[pos_] != ',') Fail("unexpected character");
      ++pos_;
    }
    return std::move(result_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReferenceSyntaxError("invalid reference \"" + std::string(text_) + "\" at offset " +
                               std::to_string(pos_) + ": " + what);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  }

  // `Sheet1!`, `'My Sheet'!`, `[Book1.xls]Sheet1!` or `'[My Book.xls]My Sheet'!`, if present.
  void ParsePrefix() {
    std::string name;
    if (!AtEnd() && text_[pos_] == '\'') {
      ++pos_;
      while (true) {
        if (AtEnd()) Fail("unterminated quoted sheet name");
        const char c = text_[pos_++];
        if (c == '\'') {
          if (AtEnd() || text_[pos_] != '\'') break;
          ++pos_;
        }
        name += c;
      }
      if (AtEnd() || text_[pos_] != '!') Fail("a quoted sheet name must be followed by \"!\"");
    } else {
      const std::size_t stop = text_.find_first_of(" \t,!'", pos_);
      if (stop == std::string_view::npos || text_[stop] != '!') return;
      name = text_.substr(pos_, stop - pos_);
      pos_ = stop;
    }
    ++pos_;  // the "!"
    AcceptSheetName(name);
  }

  void AcceptSheetName(std::string_view name) {
    std::string_view workbook;
    if (!name.empty() && name.front() == '[') {
      const std::size_t close = name.find(']');
      if (close == std::string_view::npos) Fail("unterminated workbook name");
      workbook = name.substr(1, close - 1);
      name.remove_prefix(close + 1);
      if (workbook.empty()) Fail("empty workbook name");
    }
    if (name.empty()) Fail("empty sheet name");
    if (name.find_first_of(":\\/?*[]") != std::string_view::npos) {
      Fail("a sheet name cannot hold any of : \\ / ? * [ ]");
    }
    if (CountCharacters(name) > kMaxSheetNameLength) Fail("sheet name longer than 31 characters");
    if (!haveSheet_) {
      haveSheet_ = true;
      result_.workbook = workbook;
      result_.sheet = name;
    } else if (!EqualsIgnoringAsciiCase(workbook, result_.workbook) ||
               !EqualsIgnoringAsciiCase(name, result_.sheet)) {
      Fail("all areas must be on the same sheet");
    }
  }

  Area ParseArea() {
    const Endpoint first = ParseEndpoint();
    if (AtEnd() || text_[pos_] != ':') {
      if (style_ == RefStyle::A1 && first.kind != Endpoint::Kind::Cell) {
        Fail("a whole row or column needs both ends (1:1, A:A)");
      }
      return Combine(first, first);
    }
    ++pos_;
    const Endpoint last = ParseEndpoint();
    if (last.kind != first.kind) Fail("both ends of a range must be of the same kind");
    return Combine(first, last);
  }

  static Area Combine(const Endpoint& a, const Endpoint& b) {
    switch (a.kind) {
      case Endpoint::Kind::Row:
        return {std::min(a.row, b.row), 1, std::max(a.row, b.row), kMaxColumns};
      case Endpoint::Kind::Column:
        return {1, std::min(a.column, b.column), kMaxRows, std::max(a.column, b.column)};
      case Endpoint::Kind::Cell:
        break;
    }
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
  }

  Endpoint ParseEndpoint() { return style_ == RefStyle::A1 ? ParseA1Endpoint() : ParseR1C1Endpoint(); }

  // [$]letters[$]digits, [$]letters or [$]digits.
  Endpoint ParseA1Endpoint() {
    Endpoint point;
    Accept('$');  // absolute and relative forms denote the same cells here
    std::size_t letters = 0;
    int64_t column = 0;
    while (!AtEnd() && IsLetter(text_[pos_])) {
      column = std::min(column * 26 + (Upper(text_[pos_]) - 'A' + 1), kNumberCap);
      ++letters;
      ++pos_;
    }
    if (letters == 0) {
      const std::optional<int64_t> row = ReadNumber();
      if (!row) Fail("expected a column letter or a row number");
      point.kind = Endpoint::Kind::Row;
      point.row = CheckRow(*row);
      return point;
    }
    point.column = CheckColumn(column);
    const bool rowDollar = Accept('$');
    const std::optional<int64_t> row = ReadNumber();
    if (!row) {
      if (rowDollar) Fail("expected a row number after \"$\"");
      point.kind = Endpoint::Kind::Column;
      return point;
    }
    point.row = CheckRow(*row);
    return point;
  }

  // R<n>, R[<k>], R, followed or not by C<n>, C[<k>], C; or a C part alone.
  Endpoint ParseR1C1Endpoint() {
    Endpoint point;
    const std::optional<int> row = ReadR1C1Part('R', active_.row, kMaxRows);
    const std::optional<int> column = ReadR1C1Part('C', active_.column, kMaxColumns);
    if (!row && !column) Fail("expected R or C");
    if (row && column) {
      point.kind = Endpoint::Kind::Cell;
    } else {
      point.kind = row ? Endpoint::Kind::Row : Endpoint::Kind::Column;
    }
    point.row = row.value_or(0);
    point.column = column.value_or(0);
    return point;
  }

  std::optional<int> ReadR1C1Part(char letter, int origin, int limit) {
    if (AtEnd() || Upper(text_[pos_]) != letter) return std::nullopt;
    ++pos_;
    int64_t value = origin;
    if (Accept('[')) {
      const bool negative = Accept('-');
      const std::optional<int64_t> offset = ReadNumber();
      if (!offset || !Accept(']')) Fail("expected an offset such as [1] or [-1]");
      value = origin + (negative ? -*offset : *offset);
    } else if (const std::optional<int64_t> absolute = ReadNumber()) {
      value = *absolute;
    }
    if (value < 1 || value > limit) {
      Fail((letter == 'R' ? "row " : "column ") + std::to_string(value) + " is outside the sheet");
    }
    return static_cast<int>(value);
  }

  std::optional<int64_t> ReadNumber() {
    if (AtEnd() || !IsDigit(text_[pos_])) return std::nullopt;
    int64_t value = 0;
    while (!AtEnd() && IsDigit(text_[pos_])) {
      value = std::min(value * 10 + (text_[pos_] - '0'), kNumberCap);
      ++pos_;
    }
    return value;
  }

  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  int CheckRow(int64_t row) const {
    if (row < 1 || row > kMaxRows) Fail("row " + std::to_string(row) + " is outside the sheet");
    return static_cast<int>(row);
  }

  int CheckColumn(int64_t column) const {
    if (column > kMaxColumns) Fail("the column is outside the sheet (after IV)");
    return static_cast<int>(column);
  }

  std::string_view text_;
  RefStyle style_;
  CellPos active_;
  std::size_t pos_ = 0;
  bool haveSheet_ = false;
  ParsedReference result_;
};

}  // namespace

ParsedReference ParseReference(std::string_view text, RefStyle style, CellPos activeCell) {
  return ReferenceParser(text, style, activeCell).Parse();
}

}  // namespace sim::excel
