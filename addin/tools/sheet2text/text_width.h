#pragma once
// Widths of texts in bytes of the ANSI code page: the unit every column of the text image is
// measured in. The code page is stateless, so a text's width is the sum of its characters'
// widths; each character is measured once through the given function and remembered.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kiravel::sheet2text {

// The width of a UTF-8 text in ANSI bytes (for example AnsiWidth with the Windows codec).
using WidthFunction = std::function<int32_t(const std::string&)>;

class TextWidth {
 public:
  explicit TextWidth(WidthFunction measure) : measure_(std::move(measure)) {}

  int32_t Of(std::string_view text);
  int32_t OfCharacter(std::string_view character);

 private:
  WidthFunction measure_;
  std::unordered_map<uint32_t, int32_t> characters_;  // by the character's UTF-8 bytes
};

// The byte length of the UTF-8 character that starts at `at` (1 for a stray byte), never
// running past the end of the text.
std::size_t CharacterLength(std::string_view text, std::size_t at);

}  // namespace kiravel::sheet2text
