#include "sim/excel/model/format_table.h"

#include <functional>
#include <stdexcept>

namespace sim::excel {

namespace {

void Mix(std::size_t& seed, std::size_t value) {
  seed ^= static_cast<std::size_t>(value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

void MixLine(std::size_t& seed, const LineFormat& line) {
  Mix(seed, static_cast<std::size_t>(static_cast<uint32_t>(line.lineStyle)));
  Mix(seed, static_cast<std::size_t>(static_cast<uint32_t>(line.weight)));
  Mix(seed, static_cast<std::size_t>(static_cast<uint32_t>(line.colorIndex)));
}

}  // namespace

std::size_t CellFormatHash::operator()(const CellFormat& f) const {
  std::size_t seed = std::hash<std::string>()(f.numberFormat);
  Mix(seed, std::hash<std::string>()(f.font.name));
  Mix(seed, std::hash<double>()(f.font.size));
  for (int32_t value : {f.interior.colorIndex, f.interior.pattern, f.interior.patternColorIndex,
                        f.font.colorIndex, f.font.underline, f.alignment.horizontal,
                        f.alignment.vertical, f.alignment.orientation, f.alignment.indentLevel}) {
    Mix(seed, static_cast<std::size_t>(static_cast<uint32_t>(value)));
  }
  Mix(seed, (f.font.bold ? 1u : 0u) | (f.alignment.wrapText ? 2u : 0u) |
                (f.alignment.shrinkToFit ? 4u : 0u) | (f.locked ? 8u : 0u) |
                (f.formulaHidden ? 16u : 0u) | (f.leftEdge.setFromFarSide ? 32u : 0u) |
                (f.topEdge.setFromFarSide ? 64u : 0u) | (f.font.italic ? 128u : 0u) |
                (f.font.strikethrough ? 256u : 0u));
  for (const LineFormat* line : {&f.diagonalDown, &f.diagonalUp, &f.leftEdge.line, &f.topEdge.line})
    MixLine(seed, *line);
  return seed;
}

FormatTable::FormatTable() { Intern(CellFormat{}); }

FormatId FormatTable::Intern(const CellFormat& format) {
  if (auto found = ids_.find(format); found != ids_.end()) return found->second;
  if (formats_.size() >= kMaxFormats) throw std::length_error("too many distinct cell formats");
  const auto id = static_cast<FormatId>(formats_.size());
  formats_.push_back(format);
  ids_.emplace(format, id);
  return id;
}

}  // namespace sim::excel
