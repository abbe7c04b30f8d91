// CellEngine: calculation, reading computed values, circular references and Evaluate.

#include <algorithm>

#include "addin/core/host_error.h"
#include "sim/excel/formula/cell_engine_impl.h"

namespace sim::excel {

using kiravel::CellError;
using kiravel::Variant;
using Spot = formula::IxionModel::Spot;

namespace {

// How deep reading one value may follow other cells (=A1 chains, error sources); beyond it the
// engine's own answer stands.
constexpr int kMaxFollowDepth = 64;
// How many cells one search for the error a formula passed on may look at.
constexpr int kErrorSearchBudget = 100000;

bool IsComputed(const StoredCell& content) {
  return content.kind == StoredCell::Kind::Formula || content.kind == StoredCell::Kind::Error;
}

}  // namespace

void CellEngine::Impl::RecalculateAll() {
  model.CalculateCells(CalculationOrder());
  circular.reset();
}

void CellEngine::Impl::AfterChange(const std::vector<SheetCell>& changed) {
  std::vector<Spot> cells;
  std::vector<Spot> formulas;
  for (const SheetCell& at : changed) {
    if (!sheets[at.sheet].open) continue;
    const StoredCell* content = Find(at.sheet, at.cell);
    Area area = Area::Cell(at.cell.row, at.cell.column);
    if (content && content->array) area = *content->array;
    cells.push_back({at.sheet, area});
    if (content && IsComputed(*content)) formulas.push_back({at.sheet, area});
  }
  if (mode == CalculationMode::Automatic) {
    model.RecalculateDependents(cells, formulas);
    return;
  }
  // Manual: only the formulas entered or moved are calculated, those referring to others after
  // them.
  if (formulas.size() > 1) {
    std::set<std::pair<SheetId, CellPos>> wanted;
    for (const Spot& spot : formulas) wanted.insert({spot.sheet, spot.area.TopLeft()});
    std::vector<Spot> ordered;
    for (const Spot& spot : CalculationOrder()) {
      if (wanted.count({spot.sheet, spot.area.TopLeft()})) ordered.push_back(spot);
    }
    formulas = std::move(ordered);
  }
  model.CalculateCells(formulas);
}

// ---------------------------------------------------------------------------------------------
// Values.

Variant CellEngine::Impl::ValueOf(SheetId id, CellPos cell, int depth) const {
  if (id <= 0 || id >= static_cast<SheetId>(sheets.size()) || !sheets[id].open) return CellError::Ref;
  const CellMap& cells = sheets[id].cells;
  auto it = cells.find(cell);
  if (it == cells.end()) return {};
  const StoredCell& content = it->second;
  switch (content.kind) {
    case StoredCell::Kind::Number:
      return content.isDate ? Variant(Variant::Date{content.number}) : Variant(content.number);
    case StoredCell::Kind::Text: return content.text;
    case StoredCell::Kind::Bool: return content.boolean;
    case StoredCell::Kind::Error: return content.error;
    case StoredCell::Kind::Formula: break;
  }
  const formula::IxionModel::Result result = model.FormulaResult(id, cell);
  if (result.kind == formula::IxionModel::Result::Kind::Error && CircularCells().count({id, cell})) {
    return 0.0;  // a cell on a circle keeps the value of no iteration
  }
  const CellPos origin = content.array ? content.array->TopLeft() : cell;
  return Interpret(content.tokens, content.engine, result, {id, origin}, depth);
}

Variant CellEngine::Impl::Interpret(const formula::Tokens& tokens, const formula::EngineFormula& engine,
                                    const formula::IxionModel::Result& result,
                                    const formula::Origin& origin, int depth) const {
  using Kind = formula::IxionModel::Result::Kind;
  if (engine.forced) return *engine.forced;
  if (engine.singleCell && depth < kMaxFollowDepth) {
    // =B1 shows B1's value as it is: a Boolean, an error value, a text or a date.
    for (const formula::Token& token : tokens) {
      if (token.kind != formula::TokenKind::Ref) continue;
      if (token.ref.invalid || token.ref.sheetDeleted) return CellError::Ref;
      Variant value = ValueOf(token.ref.sheet.value_or(origin.sheet),
                              {token.ref.first.row, token.ref.first.column}, depth + 1);
      if (value.IsEmpty()) return 0.0;
      return value;
    }
  }
  switch (result.kind) {
    case Kind::Number:
      if (engine.logical) return result.number != 0;
      return result.number;
    case Kind::Text:
      if (result.text == kFalseMarker) return false;
      return result.text;
    case Kind::Error:
      break;
  }
  if (depth < kMaxFollowDepth) {
    if (auto source = FirstErrorSource(tokens, origin, depth)) return *source;
  }
  return result.error;
}

// The engine loses which error a formula passed on; Excel gives the first one met, which is
// the first error value or failing reference in the formula's order.
std::optional<CellError> CellEngine::Impl::FirstErrorSource(const formula::Tokens& tokens,
                                                            const formula::Origin& origin,
                                                            int depth) const {
  int budget = kErrorSearchBudget;
  for (const formula::Token& token : tokens) {
    if (token.kind == formula::TokenKind::Error) return token.error;
    if (token.kind != formula::TokenKind::Ref) continue;
    if (token.ref.invalid || token.ref.sheetDeleted) return CellError::Ref;
    const SheetId target = token.ref.sheet.value_or(origin.sheet);
    if (target <= 0 || target >= static_cast<SheetId>(sheets.size()) || !sheets[target].open) {
      return CellError::Ref;
    }
    std::optional<CellError> found;
    ForEachIn(sheets[target].cells, token.ref.Cells(), [&](CellPos pos, const StoredCell& content) {
      if (found || --budget < 0 || !IsComputed(content)) return;
      const Variant value = ValueOf(target, pos, depth + 1);
      if (value.IsError()) found = value.AsError();
    });
    if (found) return found;
    if (budget < 0) return std::nullopt;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Circular references: the cells of every strongly connected part of the formula graph that
// has more than one cell or a cell referring to itself.

CellEngine::Impl::FormulaGraph CellEngine::Impl::BuildFormulaGraph() const {
  FormulaGraph graph;
  std::map<SheetCell, int> index;  // the cells of an array all map to its top-left cell's node
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (!sheets[id].open) continue;
    for (const auto& [pos, content] : sheets[id].cells) {
      if (content.kind != StoredCell::Kind::Formula) continue;
      if (content.array && content.array->TopLeft() != pos) continue;
      index[{id, pos}] = static_cast<int>(graph.nodes.size());
      graph.nodes.push_back({id, pos});
    }
    for (const auto& [pos, content] : sheets[id].cells) {
      if (content.array && content.array->TopLeft() != pos) {
        index[{id, pos}] = index.at({id, content.array->TopLeft()});
      }
    }
  }
  graph.precedents.resize(graph.nodes.size());
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
    const StoredCell& content = sheets[graph.nodes[n].sheet].cells.at(graph.nodes[n].cell);
    for (const formula::Token& token : content.tokens) {
      if (token.kind != formula::TokenKind::Ref || token.ref.invalid || token.ref.sheetDeleted) continue;
      const SheetId target = token.ref.sheet.value_or(graph.nodes[n].sheet);
      if (!sheets[target].open) continue;
      ForEachIn(sheets[target].cells, token.ref.Cells(), [&](CellPos pos, const StoredCell& c) {
        if (c.kind == StoredCell::Kind::Formula) graph.precedents[n].push_back(index.at({target, pos}));
      });
    }
  }
  return graph;
}

// Formula cells in an order where every cell comes after the formula cells it refers to (cells
// on a circle last), with error values first: one pass of the engine computes them all.
std::vector<Spot> CellEngine::Impl::CalculationOrder() const {
  std::vector<Spot> order;
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (!sheets[id].open) continue;
    for (const auto& [pos, content] : sheets[id].cells) {
      if (content.kind == StoredCell::Kind::Error) order.push_back({id, Area::Cell(pos.row, pos.column)});
    }
  }
  const FormulaGraph graph = BuildFormulaGraph();
  const std::size_t count = graph.nodes.size();
  std::vector<std::vector<int>> dependents(count);
  std::vector<std::size_t> waiting(count);
  for (std::size_t n = 0; n < count; ++n) {
    waiting[n] = graph.precedents[n].size();
    for (int p : graph.precedents[n]) dependents[p].push_back(static_cast<int>(n));
  }
  std::vector<int> ready;
  for (std::size_t n = 0; n < count; ++n) {
    if (waiting[n] == 0) ready.push_back(static_cast<int>(n));
  }
  std::vector<bool> placed(count, false);
  auto place = [&](int n) {
    placed[n] = true;
    const SheetCell& at = graph.nodes[n];
    const StoredCell& content = sheets[at.sheet].cells.at(at.cell);
    order.push_back({at.sheet, content.array ? *content.array : Area::Cell(at.cell.row, at.cell.column)});
  };
  while (!ready.empty()) {
    const int n = ready.back();
    ready.pop_back();
    place(n);
    for (int d : dependents[n]) {
      if (--waiting[d] == 0) ready.push_back(d);
    }
  }
  for (std::size_t n = 0; n < count; ++n) {
    if (!placed[n]) place(static_cast<int>(n));
  }
  return order;
}

const std::set<SheetCell>& CellEngine::Impl::CircularCells() const {
  if (circular) return *circular;
  const FormulaGraph graph = BuildFormulaGraph();
  const std::vector<SheetCell>& nodes = graph.nodes;
  const std::vector<std::vector<int>>& edges = graph.precedents;
  // Tarjan's algorithm without recursion (formula chains can be long).
  const int count = static_cast<int>(nodes.size());
  std::vector<int> order(nodes.size(), -1), low(nodes.size(), 0);
  std::vector<bool> onStack(nodes.size(), false);
  std::vector<int> stack;
  std::vector<std::pair<int, std::size_t>> work;
  std::set<SheetCell> result;
  int counter = 0;
  for (int start = 0; start < count; ++start) {
    if (order[start] >= 0) continue;
    work.push_back({start, 0});
    while (!work.empty()) {
      auto& [v, next] = work.back();
      if (next == 0 && order[v] < 0) {
        order[v] = low[v] = counter++;
        stack.push_back(v);
        onStack[v] = true;
      }
      if (next < edges[v].size()) {
        const int w = edges[v][next++];
        if (order[w] < 0) {
          work.push_back({w, 0});
        } else if (onStack[w]) {
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      if (low[v] == order[v]) {
        std::vector<int> part;
        int w = -1;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          part.push_back(w);
        } while (w != v);
        const bool selfLoop = std::find(edges[v].begin(), edges[v].end(), v) != edges[v].end();
        if (part.size() > 1 || selfLoop) {
          for (int p : part) {
            const SheetCell& at = nodes[p];
            const StoredCell& content = sheets[at.sheet].cells.at(at.cell);
            if (!content.array) {
              result.insert(at);
              continue;
            }
            for (int r = content.array->top; r <= content.array->bottom; ++r) {
              for (int c = content.array->left; c <= content.array->right; ++c) {
                result.insert({at.sheet, {r, c}});
              }
            }
          }
        }
      }
      const int finished = v;
      work.pop_back();
      if (!work.empty()) {
        const int parent = work.back().first;
        low[parent] = std::min(low[parent], low[finished]);
      }
    }
  }
  circular = std::move(result);
  return *circular;
}

// ---------------------------------------------------------------------------------------------
// Public.

void CellEngine::SetCalculationMode(CalculationMode mode) {
  const bool toAutomatic = mode == CalculationMode::Automatic && impl_->mode == CalculationMode::Manual;
  impl_->mode = mode;
  if (toAutomatic) impl_->RecalculateAll();  // Excel recalculates when switched back
}

CalculationMode CellEngine::GetCalculationMode() const { return impl_->mode; }

void CellEngine::Calculate() { impl_->RecalculateAll(); }

std::optional<CellPos> CellEngine::CircularReference(SheetId sheet) const {
  impl_->Sheet(sheet);
  const auto& cells = impl_->CircularCells();
  auto it = cells.lower_bound({sheet, {1, 1}});
  if (it == cells.end() || it->sheet != sheet) return std::nullopt;
  return it->cell;
}

Variant CellEngine::Evaluate(SheetId sheet, const std::string& expression, Notation notation) {
  impl_->Sheet(sheet);
  const formula::Origin origin{sheet, {1, 1}};
  try {
    formula::Tokens tokens = impl_->ParseFormulaText(expression, notation, origin);
    const formula::EngineFormula engine = impl_->Translate(tokens, origin);
    if (engine.forced) return *engine.forced;
    const auto result = impl_->model.EvaluateOnce(engine.text);
    return impl_->Interpret(tokens, engine, result, origin, 0);
  } catch (const kiravel::HostError&) {
    return CellError::Name;  // Evaluate answers an unreadable text with #NAME?, not an error
  }
}

}  // namespace sim::excel
