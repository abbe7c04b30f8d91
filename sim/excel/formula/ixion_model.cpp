#include "sim/excel/formula/ixion_model.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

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

struct IxionModel::Impl {
  ixion::model_context context{ixion::rc_size_t(kMaxRows, kMaxColumns)};
  std::unique_ptr<ixion::formula_name_resolver> resolver;
  std::set<std::tuple<int, int, int>> failed;  // cells whose calculation threw

  ixion::formula_tokens_t Parse(const ixion::abs_address_t& at, const std::string& text) {
    try {
      return ixion::parse_formula_string(context, at, *resolver, text);
    } catch (const std::exception& e) {
      RefuseFormula(std::string("the calculation engine cannot read it (") + e.what() + ")");
    }
  }

  void Forget(const ixion::abs_address_t& at) {
    ixion::unregister_formula_cell(context, at);
    failed.erase({at.sheet, at.row, at.column});
  }

  // The engine stops a whole run at the first cell whose function it lacks; calculate cell by
  // cell then, so that one such cell fails alone.
  void Calculate(const std::vector<ixion::abs_range_t>& sorted) {
    try {
      ixion::calculate_sorted_cells(context, sorted, 0);
      return;
    } catch (const std::exception&) {
      // fall through to the cell-by-cell run below, which records the failing cells
    }
    for (const auto& range : sorted) {
      try {
        ixion::calculate_sorted_cells(context, {range}, 0);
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

IxionModel::IxionModel() : impl_(std::make_unique<Impl>()) {
  impl_->resolver =
      ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &impl_->context);
}

IxionModel::~IxionModel() = default;

int IxionModel::AddSheet(const std::string& engineName) {
  return impl_->context.append_sheet(engineName);
}

void IxionModel::SetEmpty(int sheet, CellPos cell) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context.empty_cell(at);
}

void IxionModel::SetNumber(int sheet, CellPos cell, double value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context.set_numeric_cell(at, value);
}

void IxionModel::SetText(int sheet, CellPos cell, const std::string& value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context.set_string_cell(at, value);
}

void IxionModel::SetBool(int sheet, CellPos cell, bool value) {
  const auto at = Address(sheet, cell);
  impl_->Forget(at);
  impl_->context.set_boolean_cell(at, value);
}

void IxionModel::SetFormula(int sheet, CellPos cell, const std::string& text) {
  const auto at = Address(sheet, cell);
  auto tokens = impl_->Parse(at, text);
  impl_->Forget(at);
  impl_->context.set_formula_cell(at, std::move(tokens));
  ixion::register_formula_cell(impl_->context, at);
}

void IxionModel::SetArrayFormula(int sheet, const Area& area, const std::string& text) {
  const auto at = Address(sheet, area.TopLeft());
  auto tokens = impl_->Parse(at, text);
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) impl_->Forget(Address(sheet, {r, c}));
  }
  impl_->context.set_grouped_formula_cells(Range({sheet, area}), std::move(tokens));
  ixion::register_formula_cell(impl_->context, at);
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
  impl_->Calculate(Impl::Sorted(impl_->context, modified, dirty));
}

IxionModel::Result IxionModel::FormulaResult(int sheet, CellPos cell) const {
  Result result;
  result.kind = Result::Kind::Error;
  const auto at = Address(sheet, cell);
  if (impl_->failed.count({at.sheet, at.row, at.column})) return result;
  try {
    const ixion::cell_access access = impl_->context.get_cell_access(at);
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
  for (const auto& range : ixion::query_and_sort_dirty_cells(impl_->context, modified)) {
    spots.push_back({range.first.sheet,
                     {range.first.row + 1, range.first.column + 1, range.last.row + 1,
                      range.last.column + 1}});
  }
  return spots;
}

IxionModel::Result IxionModel::EvaluateOnce(const std::string& text) {
  SetFormula(0, kScratchCell, text);
  impl_->Calculate({Range({0, Area::Cell(kScratchCell.row, kScratchCell.column)})});
  Result result = FormulaResult(0, kScratchCell);
  SetEmpty(0, kScratchCell);
  return result;
}

}  // namespace sim::excel::formula

// libixion 0.17 leaks a few bytes when IF returns a text; the leak is the library's, so the leak
// checker of sanitizer builds is told to leave it out (the function is only read by the checker).
extern "C" const char* __lsan_default_suppressions() { return "leak:libixion-0.17.so\n"; }
