#pragma once
// The palette grid of the colour dialogs: the workbook's 56 palette colours as square labels in
// 7 rows of 8, the last two rows (the chart colours) after a separator line. All three colour
// dialogs lay their labels out with it; only the labels' names differ.

#include <array>
#include <cstdint>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/shared/forms/user_form.h"

namespace kiravel {

inline constexpr int32_t kPaletteSize = 56;
inline constexpr int32_t kPaletteRows = 7;
inline constexpr int32_t kPaletteColumns = 8;
// Rows above the separator line.
inline constexpr int32_t kPaletteRowsAboveLine = 5;

// The colour indexes, row by row.
inline constexpr std::array<std::array<int32_t, kPaletteColumns>, kPaletteRows> kPaletteGrid = {{
    {1, 53, 52, 51, 49, 11, 55, 56},
    {9, 46, 12, 10, 14, 5, 47, 16},
    {3, 45, 43, 50, 42, 41, 13, 48},
    {7, 44, 6, 4, 8, 33, 54, 15},
    {38, 40, 36, 35, 34, 37, 39, 2},
    {17, 18, 19, 20, 21, 22, 23, 24},
    {25, 26, 27, 28, 29, 30, 31, 32},
}};

// Where the grid goes and how big its squares are, in points.
struct PaletteGridPlace {
  double left = 0;
  double top = 0;
  double square = 12;        // a colour label's side
  double gap = 3;            // between neighbouring squares
  double separatorGap = 6;   // the extra room for the separator line
};

// Row and column (from 0) of a colour index 1-56 in the grid.
struct PaletteCell {
  int32_t row;
  int32_t column;
};
PaletteCell PaletteCellOf(int32_t colorIndex);

// The two-digit text of an index ("01" ... "56", "00"), as the labels' names carry it.
std::string TwoDigits(int32_t number);

// The labels of one palette: label i (1-56) is named prefix + two digits, added to the form (on
// the container and page given) in index order.
class PaletteGrid {
 public:
  PaletteGrid(forms::UserForm& form, const std::string& prefix, forms::Control* parent = nullptr,
              int32_t page = -1);

  forms::Label& Label(int32_t colorIndex) const;  // 1-56
  // Moves every label to its square of the grid.
  void LayOut(const PaletteGridPlace& place) const;
  // The top of the separator line between rows 5 and 6, and the grid's full width and height.
  static double SeparatorTop(const PaletteGridPlace& place);
  static double Width(const PaletteGridPlace& place);
  static double Height(const PaletteGridPlace& place);

 private:
  std::array<forms::Label*, kPaletteSize> labels_{};
};

// The active workbook's palette (Workbook.Colors): colour i at index i - 1, as OLE colours.
std::array<forms::OleColor, kPaletteSize> ReadWorkbookPalette(AddinContext& context);

}  // namespace kiravel
