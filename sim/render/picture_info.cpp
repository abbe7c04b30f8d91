#include "sim/render/picture_info.h"

#include <cstring>

namespace sim::render {

namespace {

std::uint32_t BigEndian(const Bytes& b, std::size_t at, int length) {
  std::uint32_t v = 0;
  for (int i = 0; i < length; ++i) v = (v << 8) | b[at + i];
  return v;
}

std::int32_t LittleEndian32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                   (std::uint32_t{b[at + 3]} << 24));
}

std::optional<PictureInfo> InspectJpeg(const Bytes& b) {
  std::size_t at = 2;
  while (at + 9 < b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    const std::uint32_t length = BigEndian(b, at + 2, 2);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      return PictureInfo{PictureFormat::kJpeg, static_cast<int>(BigEndian(b, at + 7, 2)),
                         static_cast<int>(BigEndian(b, at + 5, 2))};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureInfo> InspectPicture(const Bytes& b) {
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0) {
    return PictureInfo{PictureFormat::kPng, static_cast<int>(BigEndian(b, 16, 4)),
                       static_cast<int>(BigEndian(b, 20, 4))};
  }
  if (b.size() >= 10 &&
      (std::memcmp(b.data(), "GIF89a", 6) == 0 || std::memcmp(b.data(), "GIF87a", 6) == 0)) {
    return PictureInfo{PictureFormat::kGif, b[6] | (b[7] << 8), b[8] | (b[9] << 8)};
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return InspectJpeg(b);
  if (b.size() >= 88 && LittleEndian32(b, 0) == 1 && std::memcmp(b.data() + 40, " EMF", 4) == 0) {
    const std::int32_t left = LittleEndian32(b, 8), top = LittleEndian32(b, 12);
    const std::int32_t right = LittleEndian32(b, 16), bottom = LittleEndian32(b, 20);
    return PictureInfo{PictureFormat::kEmf, right - left + 1, bottom - top + 1};
  }
  return std::nullopt;
}

}  // namespace sim::render
