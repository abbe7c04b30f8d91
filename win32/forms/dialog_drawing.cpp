#include "win32/forms/dialog_drawing.h"

#include <olectl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "win32/services/ole_picture.h"

namespace kiravel::win32::dialogs {

namespace fm = kiravel::forms;

namespace {

// Japanese UI faces in the order a Japanese Windows offers them; under Wine the IPA fonts
// (fonts-ipafont-gothic) stand in when the others are missing.
constexpr const wchar_t* kFaces[] = {L"MS UI Gothic", L"MS PGothic", L"ＭＳ Ｐゴシック",
                                     L"IPAPGothic",   L"IPAGothic",  L"VL PGothic",
                                     L"Noto Sans CJK JP"};

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

const wchar_t* ChooseFace() {
  HDC screen = ::GetDC(nullptr);
  const wchar_t* chosen = L"MS Shell Dlg";
  for (const wchar_t* face : kFaces) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    ::EnumFontFamiliesExW(screen, &wanted, &FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    if (found) {
      chosen = face;
      break;
    }
  }
  ::ReleaseDC(nullptr, screen);
  return chosen;
}

HFONT MakeFont(bool bold) {
  LOGFONTW font{};
  font.lfHeight = -12;  // 9 points at 96 dpi
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, DialogFontFace(), LF_FACESIZE);
  return ::CreateFontIndirectW(&font);
}

// The picture's pixels as a 32-bit bitmap, ink and paper in their colours.
HBITMAP InkBitmap(const std::vector<std::string>& rows, COLORREF ink, COLORREF paper) {
  if (rows.empty() || rows.front().empty()) return nullptr;
  const int width = static_cast<int>(rows.front().size());
  const int height = static_cast<int>(rows.size());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return bitmap;
  const auto quad = [](COLORREF color) {
    return static_cast<DWORD>(GetBValue(color) | (GetGValue(color) << 8) | (GetRValue(color) << 16));
  };
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < height; ++y) {
    const std::string& row = rows[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const bool inked = static_cast<size_t>(x) < row.size() && row[static_cast<size_t>(x)] == '#';
      pixels[y * width + x] = quad(inked ? ink : paper);
    }
  }
  return bitmap;
}

// Where a picture of the given size goes in the box by the size mode.
RECT Placement(const RECT& box, int width, int height, int32_t sizeMode) {
  const int boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
  if (sizeMode == fm::fmPictureSizeModeStretch || width <= 0 || height <= 0) return box;
  int drawnWidth = width, drawnHeight = height;
  if (sizeMode == fm::fmPictureSizeModeZoom) {
    const double scale = std::min(static_cast<double>(boxWidth) / width,
                                  static_cast<double>(boxHeight) / height);
    drawnWidth = static_cast<int>(std::lround(width * scale));
    drawnHeight = static_cast<int>(std::lround(height * scale));
  }
  const int left = box.left + (boxWidth - drawnWidth) / 2;
  const int top = box.top + (boxHeight - drawnHeight) / 2;
  return {left, top, left + drawnWidth, top + drawnHeight};
}

}  // namespace

const wchar_t* DialogFontFace() {
  static const wchar_t* face = ChooseFace();
  return face;
}

HFONT DialogFont(bool bold) {
  static HFONT regular = MakeFont(false);
  static HFONT heavy = MakeFont(true);
  return bold ? heavy : regular;
}

COLORREF WindowsColor(fm::OleColor color) {
  if (color & fm::kSystemColorFlag) {
    return ::GetSysColor(static_cast<int>(color & ~fm::kSystemColorFlag));
  }
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

void DrawPicture(HDC dc, const RECT& box, const fm::Picture& picture, int32_t sizeMode,
                 COLORREF ink, COLORREF paper) {
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  if (IPicture* ole = OlePictureOf(picture)) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    ole->get_Width(&width);
    ole->get_Height(&height);
    const int pixelsWide = static_cast<int>(std::lround(picture.WidthPoints() / fm::kPointsPerPixel));
    const int pixelsHigh = static_cast<int>(std::lround(picture.HeightPoints() / fm::kPointsPerPixel));
    const RECT at = Placement(box, pixelsWide, pixelsHigh, sizeMode);
    ole->Render(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, height, width,
                -height, nullptr);
  } else if (HBITMAP bitmap = InkBitmap(picture.InkRows(), ink, paper)) {
    BITMAP size{};
    ::GetObjectW(bitmap, sizeof size, &size);
    const RECT at = Placement(box, size.bmWidth, size.bmHeight, sizeMode);
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, bitmap);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, source, 0, 0,
                 size.bmWidth, size.bmHeight, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
  }
  ::RestoreDC(dc, saved);
}

HBITMAP PictureBitmap(const fm::Picture& picture, COLORREF ink, COLORREF paper) {
  return InkBitmap(picture.InkRows(), ink, paper);
}

RECT DrawSpecialEffect(HDC dc, RECT box, int32_t effect) {
  UINT edge = 0;
  switch (effect) {
    case fm::fmSpecialEffectRaised: edge = EDGE_RAISED; break;
    case fm::fmSpecialEffectSunken: edge = EDGE_SUNKEN; break;
    case fm::fmSpecialEffectEtched: edge = EDGE_ETCHED; break;
    case fm::fmSpecialEffectBump: edge = EDGE_BUMP; break;
    default: return box;
  }
  ::DrawEdge(dc, &box, edge, BF_RECT | BF_ADJUST);
  return box;
}

}  // namespace kiravel::win32::dialogs
