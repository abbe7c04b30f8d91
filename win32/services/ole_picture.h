#pragma once
// The OLE picture behind a picture the Windows services made (OleCreatePictureIndirect), for
// drawing it; nullptr for any other picture.

#include <ocidl.h>

#include "addin/shared/forms/picture.h"

namespace kiravel::win32 {

IPicture* OlePictureOf(const forms::Picture& picture);

}  // namespace kiravel::win32
