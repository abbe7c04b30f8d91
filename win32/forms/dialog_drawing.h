#pragma once
// What the Win32 toolkit draws with: the dialog font (a Japanese UI font, the first of those the
// system has), OLE colours as Windows colours, and pictures (a picture drawn in code from its
// pixels, an OLE picture by itself) in a rectangle by the image's size mode.

#include <windows.h>

#include "addin/shared/forms/form_constants.h"
#include "addin/shared/forms/picture.h"

namespace kiravel::win32::dialogs {

// The dialog font, 9 points; bold for labels in bold type. Made once, kept for the process.
HFONT DialogFont(bool bold);
// The face name the dialog font was made with (for the documentation and the tests).
const wchar_t* DialogFontFace();

COLORREF WindowsColor(kiravel::forms::OleColor color);

// Draws the picture into the rectangle: clipped and centred, stretched, or zoomed (the whole
// picture, its proportions kept, centred). Ink is drawn in ink, paper in paper.
void DrawPicture(HDC dc, const RECT& box, const kiravel::forms::Picture& picture,
                 int32_t sizeMode, COLORREF ink, COLORREF paper);
// A bitmap of the picture at its own size (for a picture button); nullptr when it has no
// pixels of its own.
HBITMAP PictureBitmap(const kiravel::forms::Picture& picture, COLORREF ink, COLORREF paper);

// A special effect drawn on the rectangle's edge (flat: nothing); answers the rectangle inside.
RECT DrawSpecialEffect(HDC dc, RECT box, int32_t effect);

}  // namespace kiravel::win32::dialogs
