#pragma once
// Cell addresses as Excel 2000-2003 writes and reads them, in A1 and R1C1 style.
//
// Formatting follows Range.Address: `$A$1`, `$A$1:$B$2`, whole columns `$A:$C`, whole rows
// `$1:$3`, the whole sheet `$1:$65536`; in R1C1 `R1C1`, `R1C1:R2C2`, `R1:R3`, `C1:C3`,
// `R1:R65536`, and relative parts as offsets from a cell (`R[1]C[-2]`, `RC`, `R[-1]`).
// Parsing accepts what a person can type into Range(...) or an input box for a reference.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/excel/grid/area.h"

namespace sim::excel {

// Range.Address never returns more than this many characters; a reference text this long or
// longer is refused by Range(...).
inline constexpr std::size_t kMaxAddressLength = 255;

enum class RefStyle { A1, R1C1 };

struct AddressOptions {
  bool rowAbsolute = true;
  bool columnAbsolute = true;
  RefStyle style = RefStyle::A1;
  CellPos relativeTo{1, 1};  // the cell relative R1C1 references count from
};

// 1 -> "A", 26 -> "Z", 27 -> "AA", 256 -> "IV". Throws std::out_of_range below 1.
std::string ColumnLetters(int column);

// One area; a single cell prints as one cell, whole rows take precedence over whole columns
// (so the whole sheet is `$1:$65536` / `R1:R65536`).
std::string FormatArea(const Area&, const AddressOptions&);

// Areas joined by ","; never longer than 255 characters: stops at the last whole area that fits.
std::string FormatAreas(const AreaList&, const AddressOptions&);

// The same with another limit on the length (std::string::npos for none).
std::string FormatAreas(const AreaList&, const AddressOptions&, std::size_t maxLength);

// The prefix that names a sheet in a reference: `Sheet1!`, `'My Sheet'!`, `[Book1.xls]Sheet1!`,
// quoted (with inner quotes doubled) when the names hold characters that need it.
std::string SheetPrefix(std::string_view workbook, std::string_view sheet);

struct ParsedReference {
  std::string workbook;  // "" when not named ("[Book1.xls]Sheet1!A1" names Book1.xls)
  std::string sheet;     // "" when not named; quotes removed ('My Sheet'!A1)
  AreaList areas;        // in the order written
};

class ReferenceSyntaxError : public std::invalid_argument {
  using invalid_argument::invalid_argument;
};

// Parses what a person can type as a reference in that style: cells, areas (A1:B2, B2:A1
// normalised), whole rows and columns ($1:$3, A:C, R1, C2, R1:R3), absolute or relative forms,
// several areas separated by commas, an optional sheet (and workbook) prefix on the whole text
// or on each area (all naming the same sheet), surrounding blanks. R1C1 relative parts
// (R[1]C[-2], RC, R, C) count from activeCell. Throws ReferenceSyntaxError for anything else:
// empty text, out-of-grid rows/columns (row 65537, column IW), garbage, 256 characters or more.
// Letters may be of either case; blanks may also stand around each comma. Sheet and workbook
// names are compared without regard to ASCII case; the first one written is reported.
ParsedReference ParseReference(std::string_view text, RefStyle style, CellPos activeCell = {1, 1});

}  // namespace sim::excel
