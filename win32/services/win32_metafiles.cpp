#include "win32/services/win32_metafiles.h"

#include <olectl.h>
#include <windows.h>

#include "win32/services/handles.h"
#include "win32/services/ole_picture.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

namespace {

constexpr double kPointsPerHimetric = 72.0 / 2540.0;

// An OLE picture (IPicture) as a picture an image control shows; released with the object.
class OlePicture final : public forms::Picture {
 public:
  explicit OlePicture(IPicture* picture) : picture_(picture) {}
  ~OlePicture() override { picture_->Release(); }
  OlePicture(const OlePicture&) = delete;
  OlePicture& operator=(const OlePicture&) = delete;

  double WidthPoints() const override {
    OLE_XSIZE_HIMETRIC width = 0;
    picture_->get_Width(&width);
    return width * kPointsPerHimetric;
  }
  double HeightPoints() const override {
    OLE_YSIZE_HIMETRIC height = 0;
    picture_->get_Height(&height);
    return height * kPointsPerHimetric;
  }
  std::string Description() const override { return "enhanced metafile"; }
  IPicture* Get() const { return picture_; }

 private:
  IPicture* picture_;
};

}  // namespace

IPicture* OlePictureOf(const forms::Picture& picture) {
  const auto* ole = dynamic_cast<const OlePicture*>(&picture);
  return ole ? ole->Get() : nullptr;
}

// The file name is the add-in's UTF-8 and goes to the wide call: handed to CopyEnhMetaFileA as
// it is, a name like C:\Data\売上.emf would be read in the ANSI code page (932 on a Japanese
// Windows) and the file written under garbled characters, or not at all.
win::Henhmetafile Win32Metafiles::CopyEnhMetaFileA(win::Henhmetafile metafile,
                                                   const char* fileName) {
  const HENHMETAFILE source = AsNative<HENHMETAFILE>(metafile);
  if (!fileName) return AsNumber(::CopyEnhMetaFileW(source, nullptr));
  return AsNumber(::CopyEnhMetaFileW(source, Wide(fileName).c_str()));
}

bool Win32Metafiles::DeleteEnhMetaFile(win::Henhmetafile metafile) {
  return ::DeleteEnhMetaFile(AsNative<HENHMETAFILE>(metafile)) != 0;
}

std::shared_ptr<const forms::Picture> Win32Metafiles::OleCreatePictureIndirect(
    win::Henhmetafile metafile, bool ownsMetafile) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_ENHMETAFILE;
  description.emf.hemf = AsNative<HENHMETAFILE>(metafile);
  // The picture is asked for as IDispatch (as a picture property of a control takes it); its
  // size is read through IPicture.
  IDispatch* object = nullptr;
  if (FAILED(::OleCreatePictureIndirect(&description, IID_IDispatch, ownsMetafile ? TRUE : FALSE,
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT found = object->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&picture));
  object->Release();
  if (FAILED(found) || !picture) return nullptr;
  return std::make_shared<OlePicture>(picture);
}

}  // namespace kiravel::win32
