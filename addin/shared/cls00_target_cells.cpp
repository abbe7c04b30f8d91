#include "addin/shared/cls00_target_cells.h"

#include <algorithm>

#include "addin/core/host_error.h"

namespace kiravel {

namespace {

std::string RelativeAddress(const host::Range& range) { return range.Address(false, false); }

// Intersect(r, r): the same cells without overlaps, adjacent cells joined into areas.
std::shared_ptr<host::Range> WithoutOverlaps(host::Application& app, const std::shared_ptr<host::Range>& range) {
  return ValueOr([&] { return app.Intersect({range, range}); }, range);
}

}  // namespace

void cls00TargetCells::AddRange(const std::shared_ptr<host::Range>& range) {
  if (!range) return;
  if (!TargetSheet) TargetSheet = ValueOr([&] { return range->Worksheet(); }, std::shared_ptr<host::Worksheet>());
  IgnoreErrors([&] {
    auto areas = range->Areas();
    const int32_t count = areas->Count();
    for (int32_t i = 1; i <= count; ++i) {
      const std::string address = RelativeAddress(*areas->Item(i));
      if (PendingAddress.size() + address.size() <= kMaxChunkLength) {
        PendingAddress += "," + address;
      } else {
        CloseChunk();
        PendingAddress = "," + address;
      }
    }
  });
}

// The chunk is rewritten as Excel writes the range it names without overlaps, which is often
// shorter. Should that fail, or should Excel's address stop short of the whole range, the text
// is kept as it was.
std::string cls00TargetCells::TakePending() {
  std::string text = PendingAddress.empty() ? std::string() : PendingAddress.substr(1);
  PendingAddress.clear();
  return text;
}

void cls00TargetCells::CloseChunk() {
  std::string text = TakePending();
  if (text.empty()) return;
  IgnoreErrors([&] {
    auto& app = context_.App();
    auto compact = app.Intersect({app.Range(text), app.Range(text)});
    if (!compact) return;
    const std::string address = RelativeAddress(*compact);
    const auto areas = static_cast<int32_t>(std::ranges::count(address, ',')) + 1;
    if (areas == compact->Areas()->Count()) text = address;
  });
  AddressChunks.push_back(std::move(text));
}

void cls00TargetCells::FlushPending() {
  if (std::string text = TakePending(); !text.empty()) AddressChunks.push_back(std::move(text));
}

int32_t cls00TargetCells::GroupCount() {
  FlushPending();
  const auto chunks = static_cast<int32_t>(AddressChunks.size());
  return (chunks + kChunksPerGroup - 1) / kChunksPerGroup;
}

std::shared_ptr<host::Range> cls00TargetCells::GetGroupRange(int32_t group) {
  FlushPending();
  if (group < 1 || !TargetSheet) return nullptr;
  const std::size_t first = static_cast<std::size_t>(group - 1) * kChunksPerGroup;
  if (first >= AddressChunks.size()) return nullptr;
  const std::size_t end = std::min(first + kChunksPerGroup, AddressChunks.size());

  std::vector<std::shared_ptr<host::Range>> ranges;
  for (std::size_t i = first; i < end; ++i) {
    IgnoreErrors([&] { ranges.push_back(TargetSheet->Range(AddressChunks[i])); });
  }
  if (ranges.empty()) return nullptr;
  auto& app = context_.App();
  std::shared_ptr<host::Range> combined = ranges.front();
  if (ranges.size() > 1) combined = ValueOr([&] { return app.Union(ranges); }, combined);
  return WithoutOverlaps(app, combined);
}

std::shared_ptr<host::Range> cls00TargetCells::BuildRange() {
  const int32_t groups = GroupCount();
  if (groups == 0 || groups > kMaxGroups) return nullptr;
  auto& app = context_.App();
  std::shared_ptr<host::Range> result = GetGroupRange(1);
  for (int32_t g = 2; g <= groups; ++g) {
    auto group = GetGroupRange(g);
    if (!result) {
      result = group;
    } else if (group) {
      result = ValueOr([&] { return app.Union({result, group}); }, result);
      result = WithoutOverlaps(app, result);
    }
    IgnoreErrors([&] { context_.windows.desktop.DoEvents(); });
    if (result && ValueOr([&] { return result->Areas()->Count(); }, 0) > kMaxAreas) return nullptr;
  }
  return result;
}

}  // namespace kiravel
