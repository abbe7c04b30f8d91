#pragma once
// Enhanced metafiles (GDI) and the OLE picture made of one, as the find-and-jump dialog uses
// them to show the picture Excel put on the clipboard. Win32 results: handle calls answer 0 on
// failure, BOOL calls false.

#include <cstdint>
#include <memory>

#include "addin/shared/forms/picture.h"

namespace kiravel::win {

using Henhmetafile = std::uintptr_t;  // 0 is no metafile

class Metafiles {
 public:
  virtual ~Metafiles() = default;

  // CopyEnhMetaFileA: a copy of the metafile, written to the file fileName names (UTF-8, as every
  // text of the add-in), in memory when it is nullptr; 0 on failure.
  virtual Henhmetafile CopyEnhMetaFileA(Henhmetafile metafile, const char* fileName) = 0;
  virtual bool DeleteEnhMetaFile(Henhmetafile metafile) = 0;
  // OleCreatePictureIndirect for an enhanced metafile (PICTYPE_ENHMETAFILE, IDispatch): a
  // picture an image control can show, or nullptr when it cannot be made. With ownsMetafile the
  // picture deletes the metafile when it is released, and the caller must not.
  virtual std::shared_ptr<const forms::Picture> OleCreatePictureIndirect(Henhmetafile metafile,
                                                                         bool ownsMetafile) = 0;
};

}  // namespace kiravel::win
