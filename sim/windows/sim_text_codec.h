#pragma once
// Code page 932 conversions through glibc's iconv ("CP932"), which maps the same characters
// as Windows, including its one-way fallbacks (U+00A5 to 0x5C, U+301C to 0x8160, ...).

#include <string>

#include "addin/shared/win/text_codec.h"

namespace sim::windows {

class SimTextCodec : public kiravel::win::TextCodec {
 public:
  SimTextCodec();
  ~SimTextCodec() override;
  SimTextCodec(const SimTextCodec&) = delete;
  SimTextCodec& operator=(const SimTextCodec&) = delete;

  std::string Utf8ToAnsi(const std::string& utf8) override;
  std::string AnsiToUtf8(const std::string& ansi) override;

 private:
  void* toAnsi_;  // iconv_t, kept open: a conversion is reset, not reopened, per call
  void* toUtf8_;
};

}  // namespace sim::windows
