// Range.Address: areas written in A1 or R1C1 style.

#include <cctype>

#include "sim/excel/grid/address.h"

namespace sim::excel {
namespace {

void AppendA1Row(std::string& out, int row, bool absolute) {
  if (absolute) out += '$';
  out += std::to_string(row);
}

void AppendA1Column(std::string& out, int column, bool absolute) {
  if (absolute) out += '$';
  out += ColumnLetters(column);
}

// "R5" when absolute; "R[2]" / "R[-1]" as an offset from `origin`, or a bare "R" for no offset.
void AppendR1C1Part(std::string& out, char letter, int value, bool absolute, int origin) {
  out += letter;
  if (absolute) {
    out += std::to_string(value);
  } else if (value != origin) {
    out += '[';
    out += std::to_string(value - origin);
    out += ']';
  }
}

void AppendA1(std::string& out, const Area& area, const AddressOptions& options) {
  if (area.IsWholeRows()) {
    AppendA1Row(out, area.top, options.rowAbsolute);
    out += ':';
    AppendA1Row(out, area.bottom, options.rowAbsolute);
  } else if (area.IsWholeColumns()) {
    AppendA1Column(out, area.left, options.columnAbsolute);
    out += ':';
    AppendA1Column(out, area.right, options.columnAbsolute);
  } else {
    AppendA1Column(out, area.left, options.columnAbsolute);
    AppendA1Row(out, area.top, options.rowAbsolute);
    if (area.CellCount() == 1) return;
    out += ':';
    AppendA1Column(out, area.right, options.columnAbsolute);
    AppendA1Row(out, area.bottom, options.rowAbsolute);
  }
}

void AppendR1C1(std::string& out, const Area& area, const AddressOptions& options) {
  const CellPos origin = options.relativeTo;
  auto row = [&](int value) { AppendR1C1Part(out, 'R', value, options.rowAbsolute, origin.row); };
  auto column = [&](int value) {
    AppendR1C1Part(out, 'C', value, options.columnAbsolute, origin.column);
  };
  if (area.IsWholeRows()) {
    row(area.top);
    if (area.bottom == area.top) return;
    out += ':';
    row(area.bottom);
  } else if (area.IsWholeColumns()) {
    column(area.left);
    if (area.right == area.left) return;
    out += ':';
    column(area.right);
  } else {
    row(area.top);
    column(area.left);
    if (area.CellCount() == 1) return;
    out += ':';
    row(area.bottom);
    column(area.right);
  }
}

void AppendArea(std::string& out, const Area& area, const AddressOptions& options) {
  if (options.style == RefStyle::A1) {
    AppendA1(out, area, options);
  } else {
    AppendR1C1(out, area, options);
  }
}

bool IsPlainNameCharacter(unsigned char c) {
  return c >= 0x80 || std::isalnum(c) || c == '_' || c == '.';
}

// Text that Excel would read as a cell or row/column reference rather than as a sheet name.
bool LooksLikeReference(std::string_view name) {
  std::size_t i = 0;
  while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
  const std::size_t letters = i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
  if (i == name.size() && letters >= 1 && letters <= 3 && letters < name.size()) return true;
  // R1C1 shapes: R, C, RC, R2, C3, R2C3.
  std::size_t j = 0;
  auto part = [&](char letter) {
    if (j < name.size() && std::toupper(static_cast<unsigned char>(name[j])) == letter) {
      ++j;
      while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j]))) ++j;
      return true;
    }
    return false;
  };
  const bool hasRow = part('R');
  const bool hasColumn = part('C');
  return (hasRow || hasColumn) && j == name.size();
}

bool NeedsQuotes(std::string_view name) {
  if (name.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(name.front())) || name.front() == '.') return true;
  for (const char c : name) {
    if (!IsPlainNameCharacter(static_cast<unsigned char>(c))) return true;
  }
  return LooksLikeReference(name);
}

}  // namespace

std::string ColumnLetters(int column) {
  if (column < 1) throw std::out_of_range("column number must be 1 or more");
  std::string reversed;
  while (column > 0) {
    const int digit = (column - 1) % 26;
    reversed += static_cast<char>('A' + digit);
    column = (column - 1) / 26;
  }
  return {reversed.rbegin(), reversed.rend()};
}

std::string FormatArea(const Area& area, const AddressOptions& options) {
  std::string out;
  AppendArea(out, area, options);
  return out;
}

std::string FormatAreas(const AreaList& areas, const AddressOptions& options) {
  return FormatAreas(areas, options, kMaxAddressLength);
}

std::string FormatAreas(const AreaList& areas, const AddressOptions& options,
                        std::size_t maxLength) {
  std::string out;
  std::string piece;
  for (const Area& area : areas) {
    piece.clear();
    if (!out.empty()) piece += ',';
    AppendArea(piece, area, options);
    if (maxLength != std::string::npos && out.size() + piece.size() > maxLength) break;
    out += piece;
  }
  return out;
}

std::string SheetPrefix(std::string_view workbook, std::string_view sheet) {
  std::string name;
  if (!workbook.empty()) {
    name += '[';
    name += workbook;
    name += ']';
  }
  name += sheet;
  if (!NeedsQuotes(workbook) && !NeedsQuotes(sheet)) return name + '!';
  std::string quoted = "'";
  for (const char c : name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'!";
}

}  // namespace sim::excel
