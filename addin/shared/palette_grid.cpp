#include "addin/shared/palette_grid.h"

namespace kiravel {

PaletteCell PaletteCellOf(int32_t colorIndex) {
  for (int32_t row = 0; row < kPaletteRows; ++row) {
    for (int32_t column = 0; column < kPaletteColumns; ++column) {
      if (kPaletteGrid[static_cast<size_t>(row)][static_cast<size_t>(column)] == colorIndex) return {row, column};
    }
  }
  RaiseError(kErrSubscriptOutOfRange);
}

std::string TwoDigits(int32_t number) {
  const std::string digits = std::to_string(number);
  return digits.size() < 2 ? "0" + digits : digits;
}

PaletteGrid::PaletteGrid(forms::UserForm& form, const std::string& prefix, forms::Control* parent, int32_t page) {
  for (int32_t index = 1; index <= kPaletteSize; ++index) {
    auto& label = form.Add<forms::Label>(prefix + TwoDigits(index), parent, page);
    label.SetBackStyle(forms::fmBackStyleOpaque);  // a colour square shows its back colour
    labels_[static_cast<size_t>(index - 1)] = &label;
  }
}

forms::Label& PaletteGrid::Label(int32_t colorIndex) const {
  if (colorIndex < 1 || colorIndex > kPaletteSize) RaiseError(kErrSubscriptOutOfRange);
  return *labels_[static_cast<size_t>(colorIndex - 1)];
}

void PaletteGrid::LayOut(const PaletteGridPlace& place) const {
  const double step = place.square + place.gap;
  for (int32_t index = 1; index <= kPaletteSize; ++index) {
    const PaletteCell cell = PaletteCellOf(index);
    const double below = cell.row >= kPaletteRowsAboveLine ? place.separatorGap : 0;
    Label(index).Move(place.left + cell.column * step, place.top + cell.row * step + below, place.square,
                      place.square);
  }
}

double PaletteGrid::SeparatorTop(const PaletteGridPlace& place) {
  return place.top + kPaletteRowsAboveLine * (place.square + place.gap) + place.separatorGap / 2 - place.gap / 2;
}

double PaletteGrid::Width(const PaletteGridPlace& place) {
  return kPaletteColumns * place.square + (kPaletteColumns - 1) * place.gap;
}

double PaletteGrid::Height(const PaletteGridPlace& place) {
  return kPaletteRows * place.square + (kPaletteRows - 1) * place.gap + place.separatorGap;
}

std::array<forms::OleColor, kPaletteSize> ReadWorkbookPalette(AddinContext& context) {
  const std::vector<int32_t> colors = Require(context.App().ActiveWorkbook()).Colors();
  if (colors.size() != static_cast<size_t>(kPaletteSize)) RaiseError(kErrSubscriptOutOfRange);
  std::array<forms::OleColor, kPaletteSize> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<forms::OleColor>(colors[i]);
  return palette;
}

}  // namespace kiravel
