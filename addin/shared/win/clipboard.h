#pragma once
// The Windows clipboard and the movable global memory it takes its data in (user32 and
// kernel32), with the Win32 results: BOOL calls answer false on failure, handle calls 0.

#include <cstddef>
#include <cstdint>

#include "addin/shared/win/types.h"

namespace kiravel::win {

using Hglobal = std::uintptr_t;  // 0 is no memory

namespace clipboard_format {
inline constexpr Dword kText = 1;  // text in the ANSI code page, ended by a NUL
inline constexpr Dword kBitmap = 2;        // a device-dependent bitmap (an HBITMAP)
inline constexpr Dword kEnhMetafile = 14;  // an enhanced metafile handle (CF_ENHMETAFILE)
}  // namespace clipboard_format
namespace global_memory {
inline constexpr Dword kMoveable = 0x0002;
}  // namespace global_memory

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Opens the clipboard for this task (owner 0: no owner window); false while another window
  // has it open.
  virtual bool OpenClipboard(Hwnd owner) = 0;
  // Drops what the clipboard holds; false unless this task has it open.
  virtual bool EmptyClipboard() = 0;
  // Hands the memory over to the clipboard as data of the format; answers the memory, or 0.
  // Once handed over the memory belongs to the system and must not be freed.
  virtual Hglobal SetClipboardData(Dword format, Hglobal memory) = 0;
  virtual bool CloseClipboard() = 0;
  // Whether the clipboard holds data of the format (the clipboard need not be open).
  virtual bool IsClipboardFormatAvailable(Dword format) = 0;
  // The data of the format while this task has the clipboard open: the memory of a text, the
  // metafile handle of clipboard_format::kEnhMetafile (both still the clipboard's); 0 when
  // there is none.
  virtual std::uintptr_t GetClipboardData(Dword format) = 0;

  virtual Hglobal GlobalAlloc(Dword flags, std::size_t bytes) = 0;
  // The block's first byte, or nullptr; each lock counts until unlocked.
  virtual char* GlobalLock(Hglobal memory) = 0;
  // True while the block is still locked after this call, false once unlocked (as Win32).
  virtual bool GlobalUnlock(Hglobal memory) = 0;
  // 0 when freed, else the memory again.
  virtual Hglobal GlobalFree(Hglobal memory) = 0;
};

}  // namespace kiravel::win
