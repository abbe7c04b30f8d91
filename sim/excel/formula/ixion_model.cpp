#include "sim/excel/formula/ixion_model.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "sim/excel/formula/formula_lexer.h"

namespace sim::excel::formula {

using kiravel::CellError;

namespace {

// The engine's error codes as Excel's error values. The engine reports a type mismatch as an
// invalid expression, and internal failures (stack, general) for errors it cannot name.
CellError ToCellError(ixion::formula_error_t error) {
  switch (error) {
    case ixion::formula_error_t::ref_result_not_available: return CellError::Ref;
    case ixion::formula_error_t::division_by_zero: return CellError::Div0;
    case ixion::formula_error_t::name_not_found: return CellError::Name;
    case ixion::formula_error_t::no_range_intersection: return CellError::Null;
    default: return CellError::Value;
  }
}

ixion::abs_address_t Address(int sheet, CellPos cell) {
  return {sheet, cell.row - 1, cell.column - 1};
}

ixion::abs_range_t Range(const IxionModel::Spot& spot) {
  return ixion::abs_range_t(spot.sheet, spot.area.top - 1, spot.area.left - 1,
                            spot.area.RowCount(), spot.area.ColumnCount());
}

// The scratch cell that EvaluateOnce uses, on the engine's own first sheet.
constexpr CellPos kScratchCell{10, 1};

}  // namespace

// Removing listeners from the engine's dependency tracker (an R-tree of libmdds 2.0) corrupts
// the tree once it holds some thousands of references: an assertion aborts the process. So
// while the tracker is small, a replaced formula cell is unregistered as usual; once it is large
// the old listeners are left in place. They only make recalculation visit a few cells more (it
// skips cells that hold no formula now); once they are as many as half the live ones, and
// before the dependents of a range are listed, the engine's model is rebuilt from the inputs
// recorded here. Results carry over to the rebuilt model, so manual calculation keeps its values.
constexpr std::size_t kTrackedReferencesSafeToRemove = 2048;

struct IxionModel::Impl {
  // What a cell was given, for rebuilding the engine's model.
  struct Input {
    enum class Kind { Number, Text, Bool, Formula, Array } kind = Kind::Number;
    double number = 0;
    std::string text;  // a text constant or the formula text
    bool boolean = false;
    Area area;  // an array formula's area (kept at its top-left cell)
  };
  using Key = std::tuple<int, int, int>;  // sheet, row, column (0-based)

  std::unique_ptr<ixion::model_context> context = NewContext();
  std::unique_ptr<ixion::formula_name_resolver> resolver = NewResolver(*context);
  std::set<Key> failed;  // cells whose calculation threw
  std::vector<std::string> sheetNames;
  std::map<Key, Input> inputs;
  std::size_t trackedReferences = 0;  // references of the registered formula cells
  bool stale = false;                 // the tracker still holds listeners of replaced cells
  std::size_t staleCells = 0;         // formula cells replaced since it was last exact

  static std::unique_ptr<ixion::model_context> NewContext() {
    return std::make_unique<ixion::model_context>(ixion::rc_size_t(kMaxRows, kMaxColumns));
  }
  static std::unique_ptr<ixion::formula_name_resolver> NewResolver(ixion::model_context& cxt) {
    return ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &cxt);
  }
  static Key KeyOf(const ixion::abs_address_t& at) { return {at.sheet, at.row, at.column}; }

  ixion::formula_tokens_t Parse(const ixion::abs_address_t& at, const std::string& text) {
    try {
      return ixion::parse_formula_string(*context, at, *resolver, text);
    } catch (const std::exception& e) {
      RefuseFormula(std::string("the calculation engine cannot read it (") + e.what() + ")");
    }
  }

  std::size_t ReferencesOf(const ixion::abs_address_t& at) const {
    const ixion::formula_cell* cell = context->get_formula_cell(at);
    return cell ? cell->get_ref_tokens(*context, at).size() : 0;
  }

  void Register(const ixion::abs_address_t& at) {
    ixion::register_formula_cell(*context, at);
    trackedReferences += ReferencesOf(at);
  }

  // The cell is about to be given something else.
  void Forget(const ixion::abs_address_t& at) {
    if (context->get_formula_cell(at)) {
      const std::size_t references = ReferencesOf(at);
      if (stale || trackedReferences > kTrackedReferencesSafeToRemove) {
        stale = true;
        ++staleCells;
      } else {
        ixion::unregister_formula_cell(*context, at);
        trackedReferences -= std::min(trackedReferences, references);
      }
    }
    failed.erase(KeyOf(at));
    inputs.erase(KeyOf(at));
  }

  // Rebuilds when the old listeners have grown many, or always when `exact`.
  void MakeFresh(bool exact) {
    if (stale && (exact || staleCells > std::max(kTrackedReferencesSafeToRemove, trackedReferences / 2))) Rebuild();
  }

  // The dirty cells that still hold formulas (old listeners may name cells that no longer do).
  std::vector<ixion::abs_range_t> FormulaCellsOnly(std::vector<ixion::abs_range_t> sorted) const {
    if (!stale) return sorted;
    std::erase_if(sorted, [&](const ixion::abs_range_t& range) { return !context->get_formula_cell(range.first); });
    return sorted;
  }

  void Rebuild() {
    auto fresh = NewContext();
    auto freshResolver = NewResolver(*fresh);
    for (const std::string& name : sheetNames) fresh->append_sheet(name);
    std::vector<ixion::abs_address_t> formulas;
    for (const auto& [key, input] : inputs) {
      const ixion::abs_address_t at{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
      switch (input.kind) {
        case Input::Kind::Number: fresh->set_numeric_cell(at, input.number); break;
        case Input::Kind::Text: fresh->set_string_cell(at, input.text); break;
        case Input::Kind::Bool: fresh->set_boolean_cell(at, input.boolean); break;
        case Input::Kind::Formula:
        case Input::Kind::Array: {
          auto tokens = ixion::parse_formula_string(*fresh, at, *freshResolver, input.text);
          if (input.kind == Input::Kind::Formula) {
            fresh->set_formula_cell(at, std::move(tokens));
          } else {
            fresh->set_grouped_formula_cells(Range({at.sheet, input.area}), std::move(tokens));
          }
          CarryResult(at, *fresh);
          formulas.push_back(at);
          break;
        }
      }
    }
    resolver = std::move(freshResolver);
    context = std::move(fresh);
    trackedReferences = 0;
    for (const auto& at : formulas) Register(at);
    stale = false;
    staleCells = 0;
  }

  // The result the cell had in the current model, if it was calculated there.
  void CarryResult(const ixion::abs_address_t& at, ixion::model_context& fresh) const {
    const ixion::formula_cell* old = context->get_formula_cell(at);
    if (!old) return;
    std::optional<ixion::formula_result> result;
    try {
      result = old->get_raw_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
    } catch (const std::exception&) {
      result.reset();  // never calculated: it stays so in the rebuilt model
    }
    if (result) fresh.get_formula_cell(at)->set_result_cache(*result);
  }

  // The engine stops a whole run at the first cell whose function it lacks; calculate cell by
  // cell then, so that one such cell fails alone.
  void Calculate(const std::vector<ixion::abs_range_t>& sorted) {
    try {
      ixion::calculate_sorted_cells(*context, sorted, 0);
      return;
    } catch (const std::exception&) {
      // fall through to the cell-by-cell run below, which records the failing cells
    }
    for (const auto& range : sorted) {
      try {
        ixion::calculate_sorted_cells(*context, {range}, 0);
      } catch (const std::exception&) {
        failed.insert({range.first.sheet, range.first.row, range.first.column});
      }
    }
  }

  static std::vector<ixion::abs_range_t> Sorted(ixion::model_context& cxt,
                                                const ixion::abs_range_set_t& modified,
                                                const ixion::abs_range_set_t& dirty) {
    return ixion::query_and_sort_dirty_cells(cxt, modified, &dirty);
  }
};

IxionModel::IxionModel() : impl_(std::make_unique<Impl>()) {}

IxionModel::~IxionModel() = default;

int IxionModel::AddSheet(const std::string& engineName) {
  impl_->sheetNames.push_back(engineName);
  return impl_->context->append_sheet(engineName);
}

void IxionModel::SetEmpty(int sheet, CellPos cell) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context->empty_cell(at);
}

void IxionModel::SetNumber(int sheet, CellPos cell, double value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context->set_numeric_cell(at, value);
  impl_->inputs[Impl::KeyOf(at)] = {Impl::Input::Kind::Number, value, {}, false, {}};
}

void IxionModel::SetText(int sheet, CellPos cell, const std::string& value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context->set_string_cell(at, value);
  impl_->inputs[Impl::KeyOf(at)] = {Impl::Input::Kind::Text, 0, value, false, {}};
}

void IxionModel::SetBool(int sheet, CellPos cell, bool value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context->set_boolean_cell(at, value);
  impl_->inputs[Impl::KeyOf(at)] = {Impl::Input::Kind::Bool, 0, {}, value, {}};
}

void IxionModel::SetFormula(int sheet, CellPos cell, const std::string& text) {
  const auto at = Address(sheet, cell);
  auto tokens = impl_->Parse(at, text);
  impl_->Forget(at);
  impl_->context->set_formula_cell(at, std::move(tokens));
  impl_->Register(at);
  impl_->inputs[Impl::KeyOf(at)] = {Impl::Input::Kind::Formula, 0, text, false, {}};
}

void IxionModel::SetArrayFormula(int sheet, const Area& area, const std::string& text) {
  const auto at = Address(sheet, area.TopLeft());
  auto tokens = impl_->Parse(at, text);
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) impl_->Forget(Address(sheet, {r, c}));
  }
  impl_->context->set_grouped_formula_cells(Range({sheet, area}), std::move(tokens));
  impl_->Register(at);
  impl_->inputs[Impl::KeyOf(at)] = {Impl::Input::Kind::Array, 0, text, false, area};
}

void IxionModel::CalculateCells(const std::vector<Spot>& formulas) {
  std::vector<ixion::abs_range_t> ranges;
  for (const Spot& spot : formulas) ranges.push_back(Range(spot));
  impl_->Calculate(ranges);
}

void IxionModel::RecalculateDependents(const std::vector<Spot>& changed,
                                       const std::vector<Spot>& formulas) {
  ixion::abs_range_set_t modified;
  ixion::abs_range_set_t dirty;
  for (const Spot& spot : changed) modified.insert(Range(spot));
  for (const Spot& spot : formulas) dirty.insert(Range(spot));
  impl_->MakeFresh(false);
  impl_->Calculate(impl_->FormulaCellsOnly(Impl::Sorted(*impl_->context, modified, dirty)));
}

IxionModel::Result IxionModel::FormulaResult(int sheet, CellPos cell) const {
  Result result;
  result.kind = Result::Kind::Error;
  const auto at = Address(sheet, cell);
  if (impl_->failed.count({at.sheet, at.row, at.column})) return result;
  try {
    const ixion::cell_access access = impl_->context->get_cell_access(at);
    const ixion::formula_result value = access.get_formula_result();
    switch (value.get_type()) {
      case ixion::formula_result::result_type::value:
        result.kind = Result::Kind::Number;
        result.number = value.get_value();
        break;
      case ixion::formula_result::result_type::string:
        result.kind = Result::Kind::Text;
        result.text = value.get_string();
        break;
      case ixion::formula_result::result_type::error:
        result.error = ToCellError(value.get_error());
        break;
      case ixion::formula_result::result_type::matrix:
        break;  // a matrix where one value was expected
    }
  } catch (const ixion::formula_error& e) {
    result.error = ToCellError(e.get_error());
  } catch (const std::exception&) {
    result.error = CellError::Value;
  }
  return result;
}

std::vector<IxionModel::Spot> IxionModel::DependentCells(int sheet, const Area& area) const {
  ixion::abs_range_set_t modified{Range({sheet, area})};
  std::vector<Spot> spots;
  impl_->MakeFresh(true);
  for (const auto& range : ixion::query_and_sort_dirty_cells(*impl_->context, modified)) {
    spots.push_back({range.first.sheet,
                     {range.first.row + 1, range.first.column + 1, range.last.row + 1,
                      range.last.column + 1}});
  }
  return spots;
}

IxionModel::Result IxionModel::EvaluateOnce(const std::string& text) {
  // Never registered with the dependency tracker: it is calculated here and gone again.
  const auto at = Address(0, kScratchCell);
  auto tokens = impl_->Parse(at, text);
  impl_->context->set_formula_cell(at, std::move(tokens));
  impl_->Calculate({Range({0, Area::Cell(kScratchCell.row, kScratchCell.column)})});
  Result result = FormulaResult(0, kScratchCell);
  impl_->context->empty_cell(at);
  impl_->failed.erase(Impl::KeyOf(at));
  return result;
}

}  // namespace sim::excel::formula

// libixion 0.17 leaks a few bytes when IF returns a text; the leak is the library's, so the leak
// checker of sanitizer builds is told to leave it out (the function is only read by the checker).
extern "C" const char* __lsan_default_suppressions() { return "leak:libixion-0.17.so\n"; }
