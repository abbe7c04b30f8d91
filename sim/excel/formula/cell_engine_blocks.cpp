// CellEngine: copying, moving and clearing blocks of cells, with Excel's reference behaviour.

#include "addin/core/host_error.h"
#include "sim/excel/formula/cell_engine_impl.h"

namespace sim::excel {

using kiravel::HostError;
using kiravel::kErrApplicationDefined;
using kiravel::Variant;

namespace {

Area Shifted(const Area& area, int rows, int columns) {
  return {area.top + rows, area.left + columns, area.bottom + rows, area.right + columns};
}

bool OnGrid(const Area& area) {
  return area.top >= 1 && area.left >= 1 && area.bottom <= kMaxRows && area.right <= kMaxColumns;
}

// Copying shifts the relative parts; a part pushed off the grid makes the reference #REF!.
void ShiftRelative(formula::Reference& ref, int rows, int columns) {
  if (ref.invalid) return;
  auto shift = [&](formula::RefCorner& c) {
    if (!c.absRow && !ref.wholeColumns) c.row += rows;
    if (!c.absColumn && !ref.wholeRows) c.column += columns;
  };
  shift(ref.first);
  shift(ref.last);
  if (!OnGrid(ref.Cells())) ref.invalid = true;
}

void MoveTarget(formula::Reference& ref, int rows, int columns) {
  ref.first.row += rows;
  ref.last.row += rows;
  ref.first.column += columns;
  ref.last.column += columns;
}

struct Snapshot {
  CellPos pos;
  StoredCell content;
};

}  // namespace

void CellEngine::Impl::PlaceBlockCell(SheetId id, CellPos target, StoredCell cell, int rows,
                                      int columns) {
  if (cell.kind == StoredCell::Kind::Formula && cell.array) {
    const Area area = Shifted(*cell.array, rows, columns);
    if (area.TopLeft() == target) PutArray(id, area, std::move(cell));
    return;
  }
  Put(id, target, std::move(cell));
}

void CellEngine::ClearBlock(SheetId sheet, const Area& area) {
  impl_->RefuseArrayPart(sheet, area);
  std::vector<SheetCell> changed;
  impl_->EraseBlock(sheet, area, changed);
  impl_->AfterChange(changed);
}

void CellEngine::CopyBlock(SheetId from, const Area& source, SheetId to, CellPos destinationTopLeft,
                           PasteContent content) {
  const int rows = destinationTopLeft.row - source.top;
  const int columns = destinationTopLeft.column - source.left;
  const Area destination = Shifted(source, rows, columns);
  if (!OnGrid(source) || !OnGrid(destination)) {
    throw HostError(kErrApplicationDefined, "The paste area does not fit on the sheet.");
  }
  impl_->RefuseArrayPart(from, source);
  impl_->RefuseArrayPart(to, destination);
  std::vector<Snapshot> copied;
  impl_->ForEachIn(impl_->Sheet(from).cells, source, [&](CellPos pos, const StoredCell& c) {
    copied.push_back({pos, c});
  });
  // Values are read before anything changes (the block may overlap itself).
  std::vector<Variant> values;
  if (content == PasteContent::Values) {
    for (const Snapshot& s : copied) values.push_back(impl_->ValueOf(from, s.pos));
  }
  std::vector<SheetCell> changed;
  impl_->EraseBlock(to, destination, changed);
  for (std::size_t i = 0; i < copied.size(); ++i) {
    StoredCell cell = copied[i].content;
    const CellPos target{copied[i].pos.row + rows, copied[i].pos.column + columns};
    changed.push_back({to, target});
    if (content == PasteContent::Values && cell.kind == StoredCell::Kind::Formula) {
      StoredCell constant;
      const Variant& value = values[i];
      if (value.IsEmpty()) continue;
      if (value.IsText()) {
        constant.kind = StoredCell::Kind::Text;
        constant.text = value.AsText();
      } else if (value.IsBool()) {
        constant.kind = StoredCell::Kind::Bool;
        constant.boolean = value.AsBool();
      } else if (value.IsError()) {
        constant.kind = StoredCell::Kind::Error;
        constant.error = value.AsError();
      } else {
        constant.number = value.AsNumber();
        constant.isDate = value.IsDate();
      }
      impl_->Put(to, target, std::move(constant));
      continue;
    }
    if (cell.kind == StoredCell::Kind::Formula) {
      for (formula::Token& token : cell.tokens) {
        if (token.kind == formula::TokenKind::Ref) ShiftRelative(token.ref, rows, columns);
      }
    }
    impl_->PlaceBlockCell(to, target, std::move(cell), rows, columns);
  }
  impl_->AfterChange(changed);
}

void CellEngine::MoveBlock(SheetId from, const Area& source, SheetId to, CellPos destinationTopLeft) {
  const int rows = destinationTopLeft.row - source.top;
  const int columns = destinationTopLeft.column - source.left;
  const Area destination = Shifted(source, rows, columns);
  if (!OnGrid(source) || !OnGrid(destination)) {
    throw HostError(kErrApplicationDefined, "The paste area does not fit on the sheet.");
  }
  impl_->RefuseArrayPart(from, source);
  impl_->RefuseArrayPart(to, destination);
  if (from == to && rows == 0 && columns == 0) return;

  // Where a reference points after the move, seen from a formula that will stand on
  // `formulaSheet` (and stood on `oldSheet`).
  auto retarget = [&](formula::Reference& ref, SheetId oldSheet, SheetId formulaSheet) -> bool {
    if (ref.invalid || ref.sheetDeleted || ref.lastSheet) return false;  // 3-D references stay
    const SheetId target = ref.sheet.value_or(oldSheet);
    const Area cells = ref.Cells();
    bool changed = false;
    if (target == from && source.Contains(cells)) {
      MoveTarget(ref, rows, columns);
      if (ref.sheet || to != formulaSheet) ref.sheet = to;
      return true;
    }
    if (target == to && destination.Overlaps(cells) && destination.Contains(cells) &&
        !(target == from && source.Overlaps(cells))) {
      ref.invalid = true;  // its cells were overwritten by the pasted block
      return true;
    }
    if (!ref.sheet && target != formulaSheet) {
      ref.sheet = target;  // a moved formula keeps pointing at the sheet it came from
      changed = true;
    }
    return changed;
  };

  // 1. Take the block out.
  std::vector<Snapshot> moved;
  impl_->ForEachIn(impl_->Sheet(from).cells, source, [&](CellPos pos, const StoredCell& c) {
    moved.push_back({pos, c});
  });
  std::vector<SheetCell> changed;
  impl_->EraseBlock(from, source, changed);
  // 2. Empty the destination.
  impl_->EraseBlock(to, destination, changed);
  // 3. Formulas elsewhere follow the moved cells.
  for (SheetId id = 1; id < static_cast<SheetId>(impl_->sheets.size()); ++id) {
    if (!impl_->sheets[id].open) continue;
    std::vector<CellPos> rewritten;
    impl_->sheets[id].cells.ForEach([&](CellPos pos, StoredCell& cell) {
      if (cell.kind != StoredCell::Kind::Formula) return;
      bool hit = false;
      for (formula::Token& token : cell.tokens) {
        if (token.kind == formula::TokenKind::Ref) hit = retarget(token.ref, id, id) || hit;
      }
      if (hit) rewritten.push_back(pos);
    });
    for (CellPos pos : rewritten) {
      impl_->Recompile(id, pos);
      changed.push_back({id, pos});
    }
  }
  // 4. Put the block down; its own references follow too.
  for (Snapshot& s : moved) {
    StoredCell& cell = s.content;
    const CellPos target{s.pos.row + rows, s.pos.column + columns};
    changed.push_back({to, target});
    if (cell.kind == StoredCell::Kind::Formula) {
      for (formula::Token& token : cell.tokens) {
        if (token.kind == formula::TokenKind::Ref) retarget(token.ref, from, to);
      }
    }
    impl_->PlaceBlockCell(to, target, std::move(cell), rows, columns);
  }
  impl_->AfterChange(changed);
}

}  // namespace sim::excel
