#include "sim/excel/fixture_vocabulary.h"

#include "addin/core/xl_constants.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

using namespace kiravel::xl;

const Vocabulary& CalculationWords() {
  static const Vocabulary kWords{{"automatic", xlCalculationAutomatic},
                                 {"manual", xlCalculationManual},
                                 {"semiautomatic", xlCalculationSemiautomatic}};
  return kWords;
}

const Vocabulary& ReferenceStyleWords() {
  static const Vocabulary kWords{{"A1", xlA1}, {"R1C1", xlR1C1}};
  return kWords;
}

const Vocabulary& DisplayDrawingObjectWords() {
  static const Vocabulary kWords{{"shapes", xlDisplayShapes}, {"placeholders", xlPlaceholders}, {"hide", xlHide}};
  return kWords;
}

const Vocabulary& WindowStateWords() {
  static const Vocabulary kWords{{"normal", xlNormal}, {"maximized", xlMaximized}, {"minimized", xlMinimized}};
  return kWords;
}

const Vocabulary& SheetKindWords() {
  static const Vocabulary kWords{{"worksheet", static_cast<int32_t>(SheetKind::Worksheet)},
                                 {"chart", static_cast<int32_t>(SheetKind::Chart)},
                                 {"dialog", static_cast<int32_t>(SheetKind::Dialog)},
                                 {"macro", static_cast<int32_t>(SheetKind::Macro)}};
  return kWords;
}

const Vocabulary& EnableSelectionWords() {
  static const Vocabulary kWords{{"normal", static_cast<int32_t>(EnableSelection::Normal)},
                                 {"unlocked", static_cast<int32_t>(EnableSelection::UnlockedCells)},
                                 {"none", static_cast<int32_t>(EnableSelection::None)}};
  return kWords;
}

const Vocabulary& CutCopyModeWords() {
  static const Vocabulary kWords{{"copy", xlCopy}, {"cut", xlCut}};
  return kWords;
}

std::optional<int32_t> WordValue(const Vocabulary& words, const std::string& word) {
  for (const auto& [name, value] : words) {
    if (word == name) return value;
  }
  return std::nullopt;
}

std::string ValueWord(const Vocabulary& words, int32_t value) {
  for (const auto& [name, number] : words) {
    if (number == value) return name;
  }
  return std::to_string(value);
}

std::string WordChoices(const Vocabulary& words) {
  std::string text = "one of";
  for (size_t i = 0; i < words.size(); ++i) text += std::string(i == 0 ? " \"" : ", \"") + words[i].first + "\"";
  return text;
}

}  // namespace sim::excel
