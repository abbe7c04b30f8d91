#include "sim/windows/sim_text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sim::windows {
namespace {

iconv_t Open(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  return cd;
}

// Length of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// Length of the sequence at `at` as far as its continuation bytes go: a sequence cut short
// ends before the first byte that does not continue it, so the bytes after it are kept.
size_t Utf8SequenceFound(const unsigned char* at, size_t left) {
  const size_t wanted = std::min(Utf8SequenceLength(at[0]), left);
  size_t length = 1;
  while (length < wanted && (at[length] & 0xC0) == 0x80) ++length;
  return length;
}

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Runs one conversion; at a byte sequence the target lacks, `replace` decides how many input
// bytes to skip and what to write in their place.
template <typename Replace>
std::string Convert(iconv_t cd, const std::string& input, std::size_t maxGrowth, Replace replace) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Large enough for the whole result, so that one call usually converts everything.
  std::string output(input.size() * maxGrowth + 8, '\0');
  std::size_t written = 0;
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    if (output.size() - written < 8) output.resize(output.size() * 2);
    char* out = output.data() + written;
    std::size_t outLeft = output.size() - written;
    const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    written = static_cast<std::size_t>(out - output.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
      continue;
    }
    if (errno != EILSEQ && errno != EINVAL) {
      throw std::runtime_error(std::string("iconv failed: ") + std::strerror(errno));
    }
    std::string replacement;
    const std::size_t skip =
        std::min(replace(reinterpret_cast<const unsigned char*>(in), inLeft, replacement), inLeft);
    output.replace(written, replacement.size(), replacement);
    written += replacement.size();
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  output.resize(written);
  return output;
}

}  // namespace

SimTextCodec::SimTextCodec() : toAnsi_(Open("CP932", "UTF-8")), toUtf8_(Open("UTF-8", "CP932")) {}

SimTextCodec::~SimTextCodec() {
  iconv_close(static_cast<iconv_t>(toAnsi_));
  iconv_close(static_cast<iconv_t>(toUtf8_));
}

std::string SimTextCodec::Utf8ToAnsi(const std::string& utf8) {
  return Convert(static_cast<iconv_t>(toAnsi_), utf8, 1,
                 [](const unsigned char* at, size_t left, std::string& out) {
                   const size_t length = Utf8SequenceFound(at, left);
                   // A character beyond U+FFFF is two UTF-16 units on Windows, each one "?".
                   out += length == 4 ? "??" : "?";
                   return length;
                 });
}

std::string SimTextCodec::AnsiToUtf8(const std::string& ansi) {
  return Convert(static_cast<iconv_t>(toUtf8_), ansi, 3,
                 [](const unsigned char* at, size_t left, std::string& out) {
                   out += "\xE3\x83\xBB";  // U+30FB
                   return IsCp932LeadByte(at[0]) && left >= 2 ? size_t{2} : size_t{1};
                 });
}

}  // namespace sim::windows
