// CellEngine: calculation. After a change only the formulas that depend on the changed cells are
// calculated (automatic mode), with volatile ones; a full calculation takes every formula.
// Formulas are calculated in the order the last full calculation found, and a formula that
// reads a cell not calculated yet waits for it: that cell is calculated first and the formula
// again. A formula met again while it waits is on a circle: the circle's cells are 0.

#include <algorithm>

#include "addin/core/host_error.h"
#include "sim/excel/formula/cell_engine_impl.h"

namespace sim::excel {

using kiravel::CellError;
using kiravel::Variant;

void CellEngine::Impl::MarkPending(int n, std::vector<int>& pending) {
  if (nodes[n].pending) return;
  nodes[n].pending = true;
  pending.push_back(n);
}

void CellEngine::Impl::MarkDependents(SheetId sheet, CellPos cell, std::vector<int>& pending,
                                      std::vector<int>& queue) {
  index.ForEachAt(sheet, cell, [&](formula::Listener listener) {
    if (!IsCurrent(listener) || nodes[listener.node].pending) return;
    MarkPending(listener.node, pending);
    queue.push_back(listener.node);
  });
}

void CellEngine::Impl::AfterChange(const std::vector<SheetCell>& changed) {
  if (loading == 0) {
    std::vector<int> pending;
    std::vector<int> queue;  // formulas whose values will change, to follow to their dependents
    std::vector<SheetCell> cells;
    for (const SheetCell& at : changed) {
      const StoredCell* content = IsOpen(at.sheet) ? Find(at.sheet, at.cell) : nullptr;
      if (content && content->kind == StoredCell::Kind::Formula && nodes[content->node].live) {
        MarkPending(content->node, pending);
        queue.push_back(content->node);
      } else {
        cells.push_back(at);
      }
    }
    if (mode == CalculationMode::Automatic) {
      for (const SheetCell& at : cells) MarkDependents(at.sheet, at.cell, pending, queue);
      std::erase_if(volatileNodes,
                    [&](formula::Listener listener) { return !IsCurrent(listener); });
      for (const formula::Listener listener : volatileNodes) {
        if (nodes[listener.node].pending) continue;
        MarkPending(listener.node, pending);
        queue.push_back(listener.node);
      }
      for (std::size_t i = 0; i < queue.size(); ++i) {
        const FormulaNode& node = nodes[queue[i]];
        const Area area =
            node.array ? *node.array : Area::Cell(node.anchor.row, node.anchor.column);
        const SheetId sheet = node.sheet;
        for (int r = area.top; r <= area.bottom; ++r) {
          for (int c = area.left; c <= area.right; ++c)
            MarkDependents(sheet, {r, c}, pending, queue);
        }
      }
    }
    CalculatePending(std::move(pending), false);
  }
  freeNodes.insert(freeNodes.end(), releasedNodes.begin(), releasedNodes.end());
  releasedNodes.clear();
  RebuildIndexIfStale();
}

void CellEngine::Impl::AfterChange(SheetCell changed) {
  if (loading == 0) {
    AfterChange(std::vector<SheetCell>{changed});
    return;
  }
  freeNodes.insert(freeNodes.end(), releasedNodes.begin(), releasedNodes.end());
  releasedNodes.clear();
  RebuildIndexIfStale();
}

void CellEngine::Impl::RecalculateAll() {
  std::vector<int> pending;
  for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
    if (nodes[n].live) MarkPending(n, pending);
  }
  CalculatePending(std::move(pending), true);
  circular.reset();
}

void CellEngine::Impl::CalculatePending(std::vector<int> pending, bool full) {
  std::stable_sort(pending.begin(), pending.end(),
                   [&](int a, int b) { return nodes[a].order < nodes[b].order; });
  std::vector<int> completed;
  completed.reserve(pending.size());
  for (int n : pending) {
    if (nodes[n].pending) CalculateNode(n, completed);
  }
  if (full) {
    for (std::size_t i = 0; i < completed.size(); ++i) nodes[completed[i]].order = i;
    nextOrder = completed.size();
  }
}

void CellEngine::Impl::CalculateNode(int start, std::vector<int>& completed) {
  struct Frame {
    int node;
    std::vector<int> waiting;  // the cells it read that were not calculated yet
    std::size_t next = 0;
  };
  std::vector<Frame> frames;
  frames.push_back({start, {}, 0});
  nodes[start].onPath = true;
  // The frames from the one of `node` up are a circle: its cells become 0.
  auto breakCircle = [&](int node) {
    std::size_t from = frames.size();
    while (from > 0 && frames[from - 1].node != node) --from;
    if (from > 0) --from;
    for (std::size_t i = from; i < frames.size(); ++i) {
      FormulaNode& member = nodes[frames[i].node];
      member.value = formula::Value::Number(0);
      if (member.array)
        member.values = std::make_shared<const formula::Array>(1, 1, formula::Value::Number(0));
      member.pending = false;
      member.onPath = false;
      completed.push_back(frames[i].node);
    }
    frames.resize(from);
  };
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next < frame.waiting.size()) {
      const int wanted = frame.waiting[frame.next++];
      if (!nodes[wanted].pending) continue;
      if (nodes[wanted].onPath) {
        breakCircle(wanted);
        continue;
      }
      nodes[wanted].onPath = true;
      frames.push_back({wanted, {}, 0});
      continue;
    }
    const int n = frame.node;
    if (!nodes[n].pending) {
      nodes[n].onPath = false;
      frames.pop_back();
      continue;
    }
    if (EvaluateNode(n)) {
      nodes[n].pending = false;
      nodes[n].onPath = false;
      completed.push_back(n);
      frames.pop_back();
    } else {
      frame.waiting = std::move(blockers);
      frame.next = 0;
      blockers.clear();
    }
  }
}

bool CellEngine::Impl::EvaluateNode(int n) {
  blockers.clear();
  const FormulaNode& node = nodes[n];
  const formula::EvalSite site{node.sheet, node.anchor, node.array};
  const formula::Operand result = formula::Evaluate(*node.program, site, *this);
  if (!node.array) {
    formula::Value value = formula::CellResult(result, site, *this);
    if (!blockers.empty()) return false;
    nodes[n].value = std::move(value);
    return true;
  }
  formula::Array values = formula::ArrayResult(result, site, *this);
  if (!blockers.empty()) return false;
  nodes[n].values = std::make_shared<const formula::Array>(std::move(values));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Circular references: the cells of every strongly connected part of the formula graph that
// has more than one cell or a cell referring to itself.

CellEngine::Impl::FormulaGraph CellEngine::Impl::BuildFormulaGraph() const {
  FormulaGraph graph;
  std::map<SheetCell, int> positions;  // the cells of an array all map to its top-left cell's node
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (!sheets[id].open) continue;
    sheets[id].cells.ForEach([&](CellPos pos, const StoredCell& content) {
      if (content.kind != StoredCell::Kind::Formula) return;
      if (content.array && content.array->TopLeft() != pos) return;
      positions[{id, pos}] = static_cast<int>(graph.nodes.size());
      graph.nodes.push_back({id, pos});
    });
    sheets[id].cells.ForEach([&](CellPos pos, const StoredCell& content) {
      if (content.array && content.array->TopLeft() != pos) {
        positions[{id, pos}] = positions.at({id, content.array->TopLeft()});
      }
    });
  }
  graph.precedents.resize(graph.nodes.size());
  for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
    const StoredCell& content = sheets[graph.nodes[n].sheet].cells.at(graph.nodes[n].cell);
    for (const formula::RefArea& ref : nodes[content.node].program->references) {
      for (SheetId target : OpenSheetsOf(ref)) {
        ForEachIn(sheets[target].cells, ref.area, [&](CellPos pos, const StoredCell& c) {
          if (c.kind == StoredCell::Kind::Formula)
            graph.precedents[n].push_back(positions.at({target, pos}));
        });
      }
    }
  }
  return graph;
}

const std::set<SheetCell>& CellEngine::Impl::CircularCells() const {
  if (circular) return *circular;
  const FormulaGraph graph = BuildFormulaGraph();
  const std::vector<SheetCell>& cells = graph.nodes;
  const std::vector<std::vector<int>>& edges = graph.precedents;
  // Tarjan's algorithm without recursion (formula chains can be long).
  const int count = static_cast<int>(cells.size());
  std::vector<int> order(cells.size(), -1), low(cells.size(), 0);
  std::vector<bool> onStack(cells.size(), false);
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
            const SheetCell& at = cells[p];
            const StoredCell& content = sheets[at.sheet].cells.at(at.cell);
            if (!content.array) {
              result.insert(at);
              continue;
            }
            for (int r = content.array->top; r <= content.array->bottom; ++r) {
              for (int c = content.array->left; c <= content.array->right; ++c)
                result.insert({at.sheet, {r, c}});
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

void CellEngine::BeginLoading() { ++impl_->loading; }

void CellEngine::EndLoading() {
  if (impl_->loading == 0) return;
  if (--impl_->loading == 0) impl_->RecalculateAll();
}

std::optional<CellPos> CellEngine::CircularReference(SheetId sheet) const {
  impl_->Sheet(sheet);
  const auto& cells = impl_->CircularCells();
  auto it = cells.lower_bound({sheet, {1, 1}});
  if (it == cells.end() || it->sheet != sheet) return std::nullopt;
  return it->cell;
}

}  // namespace sim::excel
