#include "addin/shared/ansi_text.h"

namespace kiravel {

int32_t AnsiByteLength(win::TextCodec& codec, const std::string& text) {
  return static_cast<int32_t>(codec.Utf8ToAnsi(text).size());
}

}  // namespace kiravel
