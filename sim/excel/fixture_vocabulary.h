#pragma once
// The scenario's words for Excel's settings, each table read both ways so that loading and
// describing cannot drift apart.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim::excel {

using Vocabulary = std::vector<std::pair<const char*, int32_t>>;

const Vocabulary& CalculationWords();         // "automatic", "manual", "semiautomatic"
const Vocabulary& ReferenceStyleWords();      // "A1", "R1C1"
const Vocabulary& DisplayDrawingObjectWords();  // "shapes", "placeholders", "hide"
const Vocabulary& WindowStateWords();         // "normal", "maximized", "minimized"
const Vocabulary& SheetKindWords();           // "worksheet", "chart", "dialog", "macro"
const Vocabulary& EnableSelectionWords();     // "normal", "unlocked", "none"
const Vocabulary& CutCopyModeWords();         // "copy", "cut" (false is no mode)

std::optional<int32_t> WordValue(const Vocabulary& words, const std::string& word);
std::string ValueWord(const Vocabulary& words, int32_t value);
// "one of a, b, c" for error messages.
std::string WordChoices(const Vocabulary& words);

}  // namespace sim::excel
