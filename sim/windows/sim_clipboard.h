#pragma once
// The Windows clipboard and movable global memory. The clipboard holds one block per format;
// memory handed to it belongs to it until the next EmptyClipboard. Tests can make it fail the
// way a real desktop does: another window keeps the clipboard open, memory runs out or cannot be
// locked, or the clipboard refuses the data.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/shared/win/clipboard.h"
#include "addin/shared/win/text_codec.h"
#include "sim/render/scene.h"
#include "sim/windows/sim_metafiles.h"

namespace sim::windows {

class SimClipboard : public kiravel::win::Clipboard {
 public:
  using Dword = kiravel::win::Dword;
  using Hglobal = kiravel::win::Hglobal;

  // Enhanced metafiles handed to the clipboard are those of `metafiles`; it deletes them when
  // it is emptied.
  explicit SimClipboard(kiravel::win::TextCodec& codec, SimMetafiles* metafiles = nullptr)
      : codec_(codec), metafiles_(metafiles) {}
  SimMetafiles* Metafiles() const { return metafiles_; }
  // The enhanced metafile the clipboard holds; nullptr when it holds none.
  const MetafileContent* Picture() const;

  // Failure modes.
  void SetHeldByAnotherWindow(bool held) { heldByAnotherWindow_ = held; }
  void SetAllocationFails(bool fails) { allocationFails_ = fails; }
  void SetLockFails(bool fails) { lockFails_ = fails; }
  // SetClipboardData answers 0 and leaves the memory with the caller.
  void SetClipboardDataFails(bool fails) { setDataFails_ = fails; }

  // What the clipboard holds: clipboard_format::kText decoded from code page 932 up to its NUL, or nothing.
  std::optional<std::string> Text() const;
  // Puts a text there as another program would have copied it.
  void PutText(const std::string& utf8);
  bool HasFormat(Dword format) const {
    return formats_.count(format) != 0 || bitmaps_.count(format) != 0 ||
           (format == kiravel::win::clipboard_format::kEnhMetafile && metafile_ != 0);
  }
  // A bitmap as Excel's CopyPicture(xlBitmap) leaves it, while this task has the clipboard
  // open, replacing the bitmap it held. Answers its handle, 0 when the clipboard is not open.
  std::uintptr_t SetBitmapData(std::shared_ptr<const sim::render::Scene> picture);
  // The drawing the clipboard holds as clipboard_format::kEnhMetafile (a metafile with a
  // drawing) or kBitmap; null when there is none.
  std::shared_ptr<const sim::render::Scene> Picture(Dword format) const;
  bool IsOpen() const { return open_; }
  // Blocks allocated by the caller and neither handed over nor freed.
  std::size_t BlocksInUse() const;
  // GlobalFree calls on memory that was not the caller's to free: never allocated, freed
  // already, or handed over to the clipboard.
  std::size_t BadFrees() const { return badFrees_; }

  bool OpenClipboard(kiravel::win::Hwnd owner) override;
  bool EmptyClipboard() override;
  Hglobal SetClipboardData(Dword format, Hglobal memory) override;
  bool CloseClipboard() override;
  bool IsClipboardFormatAvailable(Dword format) override;
  std::uintptr_t GetClipboardData(Dword format) override;
  Hglobal GlobalAlloc(Dword flags, std::size_t bytes) override;
  char* GlobalLock(Hglobal memory) override;
  bool GlobalUnlock(Hglobal memory) override;
  Hglobal GlobalFree(Hglobal memory) override;

 private:
  struct Block {
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false;
  };
  Block* Find(Hglobal memory);
  void ReleaseClipboardData();

  kiravel::win::TextCodec& codec_;
  SimMetafiles* metafiles_;
  kiravel::win::Henhmetafile metafile_ = 0;  // clipboard_format::kEnhMetafile, 0 when none
  std::map<Hglobal, Block> blocks_;
  std::map<Dword, Hglobal> formats_;
  struct HeldPicture {
    std::uintptr_t handle;
    std::shared_ptr<const sim::render::Scene> scene;
  };
  std::map<Dword, HeldPicture> bitmaps_;  // bitmap handles are no memory blocks
  Hglobal nextHandle_ = 0x10000;
  bool open_ = false;
  bool heldByAnotherWindow_ = false;
  bool allocationFails_ = false;
  bool lockFails_ = false;
  bool setDataFails_ = false;
  std::size_t badFrees_ = 0;
};

}  // namespace sim::windows
