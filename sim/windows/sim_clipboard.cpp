#include "sim/windows/sim_clipboard.h"

#include <cstring>

namespace sim::windows {

namespace win = kiravel::win;

SimClipboard::Block* SimClipboard::Find(Hglobal memory) {
  auto it = blocks_.find(memory);
  return it == blocks_.end() ? nullptr : &it->second;
}

std::optional<std::string> SimClipboard::Text() const {
  auto format = formats_.find(win::clipboard_format::kText);
  if (format == formats_.end()) return std::nullopt;
  const std::vector<char>& bytes = blocks_.at(format->second).bytes;
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  const size_t length =
      nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes.data()) : bytes.size();
  return codec_.AnsiToUtf8(std::string(bytes.data(), length));
}

void SimClipboard::PutText(const std::string& utf8) {
  ReleaseClipboardData();
  const std::string ansi = codec_.Utf8ToAnsi(utf8);
  const Hglobal memory = nextHandle_++;
  Block& block = blocks_[memory];
  block.bytes.assign(ansi.begin(), ansi.end());
  block.bytes.push_back('\0');
  block.ownedByClipboard = true;
  formats_[win::clipboard_format::kText] = memory;
}

std::size_t SimClipboard::BlocksInUse() const {
  std::size_t count = 0;
  for (const auto& [handle, block] : blocks_) count += block.ownedByClipboard ? 0 : 1;
  return count;
}

bool SimClipboard::OpenClipboard(win::Hwnd) {
  if (heldByAnotherWindow_) return false;
  open_ = true;
  return true;
}

void SimClipboard::ReleaseClipboardData() {
  for (const auto& [format, memory] : formats_) blocks_.erase(memory);
  formats_.clear();
  if (metafile_ && metafiles_) metafiles_->DeleteEnhMetaFile(metafile_);
  metafile_ = 0;
  bitmaps_.clear();
}

std::uintptr_t SimClipboard::SetBitmapData(std::shared_ptr<const sim::render::Scene> picture) {
  if (!open_ || !picture) return 0;
  const std::uintptr_t handle = nextHandle_++;
  bitmaps_[win::clipboard_format::kBitmap] = HeldPicture{handle, std::move(picture)};
  return handle;
}

std::shared_ptr<const sim::render::Scene> SimClipboard::Picture(Dword format) const {
  if (format == win::clipboard_format::kEnhMetafile) {
    const MetafileContent* content = Picture();
    return content ? content->scene : nullptr;
  }
  const auto found = bitmaps_.find(format);
  return found == bitmaps_.end() ? nullptr : found->second.scene;
}

const MetafileContent* SimClipboard::Picture() const {
  return metafile_ && metafiles_ ? metafiles_->Find(metafile_) : nullptr;
}

bool SimClipboard::IsClipboardFormatAvailable(Dword format) { return HasFormat(format); }

std::uintptr_t SimClipboard::GetClipboardData(Dword format) {
  if (!open_) return 0;
  if (format == win::clipboard_format::kEnhMetafile) return metafile_;
  if (const auto bitmap = bitmaps_.find(format); bitmap != bitmaps_.end()) {
    return bitmap->second.handle;
  }
  auto found = formats_.find(format);
  return found == formats_.end() ? 0 : found->second;
}

bool SimClipboard::EmptyClipboard() {
  if (!open_) return false;
  ReleaseClipboardData();
  return true;
}

SimClipboard::Hglobal SimClipboard::SetClipboardData(Dword format, Hglobal memory) {
  // A metafile is handed over by its handle rather than as global memory.
  if (format == win::clipboard_format::kEnhMetafile) {
    if (!open_ || setDataFails_ || !metafiles_ || !metafiles_->Find(memory)) return 0;
    if (metafile_ && metafile_ != memory) metafiles_->DeleteEnhMetaFile(metafile_);
    metafile_ = memory;
    return memory;
  }
  Block* block = Find(memory);
  if (!open_ || !block || block->ownedByClipboard || setDataFails_) return 0;
  auto previous = formats_.find(format);
  if (previous != formats_.end()) blocks_.erase(previous->second);
  block->ownedByClipboard = true;
  formats_[format] = memory;
  return memory;
}

bool SimClipboard::CloseClipboard() {
  if (!open_) return false;
  open_ = false;
  return true;
}

SimClipboard::Hglobal SimClipboard::GlobalAlloc(Dword, std::size_t bytes) {
  if (allocationFails_) return 0;
  const Hglobal memory = nextHandle_++;
  blocks_[memory].bytes.assign(bytes, '\0');
  return memory;
}

char* SimClipboard::GlobalLock(Hglobal memory) {
  Block* block = Find(memory);
  if (lockFails_ || !block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

bool SimClipboard::GlobalUnlock(Hglobal memory) {
  Block* block = Find(memory);
  if (!block || block->locks == 0) return false;
  return --block->locks > 0;
}

SimClipboard::Hglobal SimClipboard::GlobalFree(Hglobal memory) {
  Block* block = Find(memory);
  if (!block || block->ownedByClipboard) {
    ++badFrees_;
    return memory;
  }
  blocks_.erase(memory);
  return 0;
}

}  // namespace sim::windows
