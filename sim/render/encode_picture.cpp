#include "sim/render/encoders.h"
#include "sim/render/painter.h"

namespace sim::render {

Bytes EncodePicture(const Scene& scene, PictureFormat format) {
  switch (format) {
    case PictureFormat::kGif:
      return EncodeGif(Paint(scene));
    case PictureFormat::kJpeg:
      return EncodeJpeg(Paint(scene));
    case PictureFormat::kPng:
      return EncodePng(Paint(scene));
    case PictureFormat::kEmf:
      return EncodeEmf(scene);
  }
  return {};
}

std::string FormatCode(PictureFormat format) {
  switch (format) {
    case PictureFormat::kGif:
      return "GIF";
    case PictureFormat::kJpeg:
      return "JPG";
    case PictureFormat::kPng:
      return "PNG";
    case PictureFormat::kEmf:
      return "EMF";
  }
  return "";
}

}  // namespace sim::render
