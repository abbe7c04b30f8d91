#pragma once
// Texts measured and converted in the system's ANSI code page (code page 932 on the systems
// the add-in is made for), through the Windows services' one text codec.

#include <cstdint>
#include <string>

#include "addin/shared/win/text_codec.h"

namespace kiravel {

// The text's length in bytes in the ANSI code page: 1 for ASCII and half-width katakana, 2 for
// kana, kanji, full-width forms and box-drawing characters.
int32_t AnsiByteLength(win::TextCodec& codec, const std::string& text);

}  // namespace kiravel
