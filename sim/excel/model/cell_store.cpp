#include "sim/excel/model/cell_store.h"

namespace sim::excel {

CellStore::CellStore(std::shared_ptr<CellEngine> engine, const std::string& workbook, const std::string& sheet)
    : engine_(std::move(engine)), id_(engine_->AddSheet(workbook, sheet)) {}

CellStore::~CellStore() { Detach(); }

void CellStore::Rename(const std::string& name) { engine_->RenameSheet(id_, name); }

void CellStore::Detach() {
  if (!attached_) return;
  attached_ = false;
  engine_->RemoveSheet(id_);
}

CellContent CellStore::Get(CellPos cell) const {
  CellEngine::Reading reading = engine_->Read(id_, cell);
  CellContent content;
  content.value = std::move(reading.value);
  content.formula = std::move(reading.formula);
  content.array = reading.array;
  if (reading.prefixed) content.prefix = "'";
  return content;
}

void CellStore::Set(CellPos cell, const CellContent& content) {
  if (content.HasFormula()) {
    if (content.array) {
      engine_->SetArrayFormula(id_, Area::Cell(cell.row, cell.column), content.formula);
    } else {
      engine_->SetFormula(id_, cell, content.formula);
    }
  } else if (!content.prefix.empty() && content.value.IsText()) {
    engine_->SetText(id_, cell, content.value.AsText(), true);
  } else {
    engine_->SetValue(id_, cell, content.value);
  }
}

void CellStore::Clear(const Area& area) { engine_->ClearBlock(id_, area); }

void CellStore::ForEach(const std::function<void(CellPos, const CellContent&)>& visit) const {
  engine_->ForEachUsedCell(id_, [&](CellPos cell) { visit(cell, Get(cell)); });
}

void CellStore::ForEachIn(const Area& area, const std::function<void(CellPos, const CellContent&)>& visit) const {
  engine_->ForEachUsedCell(id_, area, [&](CellPos cell) { visit(cell, Get(cell)); });
}

std::optional<CellPos> CellStore::LastUsed() const {
  const std::optional<Area> used = engine_->UsedArea(id_);
  if (!used) return std::nullopt;
  return CellPos{used->bottom, used->right};
}

}  // namespace sim::excel
