#include "addin/tools/sheet2text/text_width.h"

namespace kiravel::sheet2text {

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  const std::size_t left = text.size() - at;
  return length < left ? length : left;
}

int32_t TextWidth::OfCharacter(std::string_view character) {
  if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
    return 1;  // ASCII is one byte in every ANSI code page
  }
  uint32_t key = 0;  // up to four bytes, packed: unique for each character
  for (char byte : character.substr(0, 4)) key = (key << 8) | static_cast<unsigned char>(byte);
  auto it = characters_.find(key);
  if (it != characters_.end()) return it->second;
  const int32_t width = measure_(std::string(character));
  characters_.emplace(key, width);
  return width;
}

int32_t TextWidth::Of(std::string_view text) {
  int32_t width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterLength(text, at);
    width += OfCharacter(text.substr(at, length));
    at += length;
  }
  return width;
}

}  // namespace kiravel::sheet2text
