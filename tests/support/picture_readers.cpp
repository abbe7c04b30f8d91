#include "tests/support/picture_readers.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
// jpeglib.h after cstdio.
#include <jpeglib.h>

namespace kiravel::testing {

using sim::render::Raster;
using sim::render::Rgb;

Raster DecodePng(const Bytes& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  image.format = PNG_FORMAT_RGB;
  Raster r(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, r.rgb.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  return r;
}

namespace {

struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
[[noreturn]] void JumpOut(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

struct GifInput {
  const Bytes* bytes;
  std::size_t at = 0;
};
int ReadGifBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* in = static_cast<GifInput*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(length), in->bytes->size() - in->at);
  std::memcpy(out, in->bytes->data() + in->at, n);
  in->at += n;
  return static_cast<int>(n);
}

}  // namespace

Raster DecodeJpeg(const Bytes& bytes) {
  jpeg_decompress_struct info{};
  JpegFailure failure{};
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JumpOut;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error("libjpeg refused the file");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Raster r(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = r.rgb.data() + static_cast<std::size_t>(info.output_scanline) * r.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return r;
}

DecodedGif DecodeGif(const Bytes& bytes) {
  GifInput input{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&input, ReadGifBytes, &error);
  if (gif == nullptr) throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
    DGifCloseFile(gif, &error);
    throw std::runtime_error("giflib could not read the picture");
  }
  const SavedImage& image = gif->SavedImages[0];
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  DecodedGif out;
  out.paletteSize = map ? map->ColorCount : 0;
  out.pixels = Raster(gif->SWidth, gif->SHeight);
  for (int y = 0; y < image.ImageDesc.Height; ++y) {
    for (int x = 0; x < image.ImageDesc.Width; ++x) {
      const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
      out.pixels.Set(x + image.ImageDesc.Left, y + image.ImageDesc.Top,
                     Rgb{c.Red, c.Green, c.Blue});
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

Raster Decode(const Bytes& bytes) {
  if (bytes.size() > 4 && bytes[0] == 0x89 && bytes[1] == 'P') return DecodePng(bytes);
  if (bytes.size() > 4 && bytes[0] == 'G' && bytes[1] == 'I') return DecodeGif(bytes).pixels;
  if (bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes);
  throw std::runtime_error("not a GIF, JPEG or PNG file");
}

std::uint32_t EmfRecord::U32(std::size_t offset) const {
  if (offset + 4 > body.size()) throw std::runtime_error("EMF record field past its end");
  return body[offset] | (body[offset + 1] << 8) | (body[offset + 2] << 16) |
         (std::uint32_t{body[offset + 3]} << 24);
}

namespace {

std::string Utf8(const std::vector<std::uint8_t>& body, std::size_t offset, std::size_t units) {
  std::string out;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t c = body[offset + 2 * i] | (body[offset + 2 * i + 1] << 8);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
      const char32_t low = body[offset + 2 * i + 2] | (body[offset + 2 * i + 3] << 8);
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    if (c == 0) break;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

EmfFile ReadEmf(const Bytes& bytes) {
  EmfFile file;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    EmfRecord record;
    record.type = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                  (std::uint32_t{bytes[at + 3]} << 24);
    const std::uint32_t size = bytes[at + 4] | (bytes[at + 5] << 8) | (bytes[at + 6] << 16) |
                               (std::uint32_t{bytes[at + 7]} << 24);
    if (size < 8 || size % 4 != 0 || at + size > bytes.size())
      throw std::runtime_error("EMF record runs past the end");
    record.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    file.records.push_back(std::move(record));
    at += size;
  }
  if (at != bytes.size() || file.records.empty() || file.records[0].type != kEmrHeader ||
      std::memcmp(file.records[0].body.data() + 40, " EMF", 4) != 0) {
    throw std::runtime_error("not an enhanced metafile");
  }
  const EmfRecord& h = file.records[0];
  file.boundsLeft = h.I32(8);
  file.boundsTop = h.I32(12);
  file.boundsRight = h.I32(16);
  file.boundsBottom = h.I32(20);
  file.frameRight = h.I32(32);
  file.frameBottom = h.I32(36);
  file.headerBytes = h.U32(48);
  file.headerRecords = h.U32(52);
  return file;
}

std::vector<std::string> EmfFile::Texts() const {
  std::vector<std::string> texts;
  for (const EmfRecord& r : records) {
    if (r.type != kEmrExtTextOutW) continue;
    // EMREXTTEXTOUTW: rclBounds 8, iGraphicsMode 24, scales 28, emrtext 36: reference 36,
    // nChars 44, offString 48 (from the record's start).
    const std::uint32_t chars = r.U32(44), offset = r.U32(48);
    texts.push_back(Utf8(r.body, offset, chars));
  }
  return texts;
}

std::vector<std::string> EmfFile::FaceNames() const {
  std::vector<std::string> names;
  for (const EmfRecord& r : records) {
    // EMREXTCREATEFONTINDIRECTW: ihFont 8, LOGFONTW 12; lfFaceName 28 bytes into the LOGFONTW.
    if (r.type == kEmrExtCreateFontIndirectW) names.push_back(Utf8(r.body, 12 + 28, 32));
  }
  return names;
}

std::size_t EmfFile::Count(std::uint32_t type) const {
  std::size_t n = 0;
  for (const EmfRecord& r : records) n += r.type == type;
  return n;
}

int CountInk(const Raster& r, int x0, int y0, int x1, int y1, int threshold) {
  int ink = 0;
  for (int y = std::max(0, y0); y < std::min(r.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(r.width, x1); ++x) {
      const Rgb c = r.At(x, y);
      ink += c.r < threshold && c.g < threshold && c.b < threshold;
    }
  }
  return ink;
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kiravel::testing
