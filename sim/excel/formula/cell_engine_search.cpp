// CellEngine: Find and Replace in formulas, SpecialCells, dependents.

#include <set>

#include "sim/excel/formula/cell_engine_impl.h"

namespace sim::excel {

using kiravel::Variant;

namespace {

// Letter case folded, widths kept apart: ASCII A-Z and full-width Ａ-Ｚ each fold to their own
// lower case, so "ａ" never matches "a". The length in bytes is unchanged, so positions in the
// folded text are positions in the original.
std::string FoldCase(const std::string& text) {
  std::string folded = text;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xEF && i + 2 < folded.size() && static_cast<unsigned char>(folded[i + 1]) == 0xBC) {
      const auto last = static_cast<unsigned char>(folded[i + 2]);
      if (last >= 0xA1 && last <= 0xBA) {  // U+FF21..U+FF3A -> U+FF41..U+FF5A
        folded[i + 1] = static_cast<char>(0xBD);
        folded[i + 2] = static_cast<char>(last - 0xA1 + 0x81);
      }
      i += 2;
    }
  }
  return folded;
}

bool MatchesFilter(const Variant& value, int filter) {
  if (value.IsNumber() || value.IsDate()) return filter & kSpecialNumbers;
  if (value.IsText()) return filter & kSpecialTexts;
  if (value.IsBool()) return filter & kSpecialLogical;
  if (value.IsError()) return filter & kSpecialErrors;
  return false;
}

}  // namespace

std::vector<CellPos> CellEngine::FindInFormulas(SheetId sheet, const Area& area,
                                                const std::string& what) const {
  const std::string wanted = FoldCase(what);
  std::vector<CellPos> found;
  impl_->ForEachIn(impl_->Sheet(sheet).cells, area, [&](CellPos pos, const StoredCell&) {
    if (FoldCase(Formula(sheet, pos)).find(wanted) != std::string::npos) found.push_back(pos);
  });
  return found;
}

int CellEngine::Replace(SheetId sheet, const Area& area, const std::string& what,
                        const std::string& replacement) {
  if (what.empty()) return 0;
  const std::string wanted = FoldCase(what);
  std::vector<CellPos> cells;
  impl_->ForEachIn(impl_->Sheet(sheet).cells, area, [&](CellPos pos, const StoredCell&) { cells.push_back(pos); });
  int changed = 0;
  for (CellPos pos : cells) {
    const StoredCell* content = impl_->Find(sheet, pos);
    if (!content) continue;
    if (content->array && content->array->TopLeft() != pos) continue;  // the array is one formula
    const std::string text = Formula(sheet, pos);
    const std::string folded = FoldCase(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = folded.find(wanted); at != std::string::npos; at = folded.find(wanted, start)) {
      result += text.substr(start, at - start) + replacement;
      start = at + what.size();
    }
    if (start == 0) continue;
    result += text.substr(start);
    if (content->array) {
      SetArrayFormula(sheet, *content->array, result);
    } else if (content->prefixed) {
      SetText(sheet, pos, result, true);
    } else {
      SetFormula(sheet, pos, result);
    }
    ++changed;
  }
  return changed;
}

std::vector<CellPos> CellEngine::SpecialCells(SheetId sheet, const Area& area, SpecialKind kind,
                                              int valueFilter) const {
  std::vector<CellPos> found;
  impl_->ForEachIn(impl_->Sheet(sheet).cells, area, [&](CellPos pos, const StoredCell& content) {
    const bool isFormula = content.kind == StoredCell::Kind::Formula;
    if (isFormula != (kind == SpecialKind::Formulas)) return;
    if (MatchesFilter(impl_->ValueOf(sheet, pos), valueFilter)) found.push_back(pos);
  });
  return found;
}

std::vector<CellPos> CellEngine::DirectDependents(SheetId sheet, const Area& area) const {
  std::vector<CellPos> found;
  impl_->Sheet(sheet).cells.ForEach([&](CellPos pos, const StoredCell& content) {
    if (content.kind != StoredCell::Kind::Formula) return;
    for (const formula::Token& token : content.tokens) {
      if (token.kind == formula::TokenKind::Ref && !token.ref.invalid && !token.ref.sheetDeleted &&
          token.ref.sheet.value_or(sheet) == sheet && token.ref.Cells().Overlaps(area)) {
        found.push_back(pos);
        break;
      }
    }
  });
  return found;
}

// Every formula reached from the area through the index, then from those formulas' cells on.
std::vector<CellPos> CellEngine::Dependents(SheetId sheet, const Area& area) const {
  impl_->Sheet(sheet);
  std::vector<bool> seen(impl_->nodes.size(), false);
  std::vector<int> queue;
  auto reach = [&](SheetId at, const Area& cells) {
    impl_->index.ForEachIn(at, cells, [&](formula::Listener listener) {
      if (!impl_->IsCurrent(listener) || seen[listener.node]) return;
      seen[listener.node] = true;
      queue.push_back(listener.node);
    });
  };
  reach(sheet, area);
  std::set<CellPos> found;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const FormulaNode& node = impl_->nodes[queue[i]];
    const Area cells = node.array ? *node.array : Area::Cell(node.anchor.row, node.anchor.column);
    if (node.sheet == sheet) {
      for (int r = cells.top; r <= cells.bottom; ++r) {
        for (int c = cells.left; c <= cells.right; ++c) found.insert({r, c});
      }
    }
    reach(node.sheet, cells);
  }
  return {found.begin(), found.end()};
}

}  // namespace sim::excel
