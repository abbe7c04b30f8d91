#pragma once
// cls00TargetCells: collects the cells a tool will act on as address text, in chunks short
// enough for Excel to turn back into a range (fewer than 256 characters), and hands them back
// in groups of ten chunks or as one range.
//
// Addresses stay text until a group or the whole range is asked for, so collecting tens of
// thousands of scattered cells costs no Excel range objects. BuildRange gives up (answers
// nothing) past 256 groups or 8192 areas, where combining would be too slow or fail. The class
// never raises: an address Excel cannot take contributes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/addin_context.h"

namespace kiravel {

class cls00TargetCells {
 public:
  static constexpr std::size_t kMaxChunkLength = 255;
  static constexpr int32_t kChunksPerGroup = 10;
  static constexpr int32_t kMaxGroups = 256;
  static constexpr int32_t kMaxAreas = 8192;

  explicit cls00TargetCells(AddinContext& context) : context_(context) {}

  // Adds every area of the range, in Excel's order; nothing for nullptr.
  void AddRange(const std::shared_ptr<host::Range>& range);
  // Closes the pending chunk; the number of groups of ten chunks (0 when nothing was added).
  int32_t GroupCount();
  // Group g (from 1) as a range on the target sheet without repeated cells; nullptr past the
  // last group.
  std::shared_ptr<host::Range> GetGroupRange(int32_t group);
  // Everything collected as one range; nullptr when nothing was collected, or when there are
  // more than 256 groups or the range grows past 8192 areas.
  std::shared_ptr<host::Range> BuildRange();
  // Starts a new, empty chunk collection (the pending text stays).
  void Clear() { AddressChunks.clear(); }
  // Closes the pending chunk.
  void FlushPending();

  const std::vector<std::string>& Chunks() const { return AddressChunks; }
  const std::string& Pending() const { return PendingAddress; }

 private:
  // Stores the pending text as a chunk in Excel's shortest form of it.
  void CloseChunk();
  // The pending areas without their leading comma; nothing is pending afterwards.
  std::string TakePending();

  AddinContext& context_;
  std::shared_ptr<host::Worksheet> TargetSheet;
  std::string PendingAddress;  // ",A1:B2,D4": a comma before each area
  std::vector<std::string> AddressChunks;
};

}  // namespace kiravel
