#pragma once
// Conversion between the add-in's UTF-8 text and the system's ANSI code page (code page 932 on
// the Japanese systems the add-in is made for): WideCharToMultiByte / MultiByteToWideChar on
// Windows. Widths "in bytes" and text handed to ANSI calls go through this one service.

#include <string>

namespace kiravel::win {

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // A character the code page lacks becomes the default character "?", as WideCharToMultiByte
  // does; text that is not valid UTF-8 is converted up to the fault and then the same way.
  virtual std::string Utf8ToAnsi(const std::string& utf8) = 0;
  // Bytes that are not a character of the code page become U+30FB ("・"), as
  // MultiByteToWideChar does for code page 932.
  virtual std::string AnsiToUtf8(const std::string& ansi) = 0;
};

}  // namespace kiravel::win
