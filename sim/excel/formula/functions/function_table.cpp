// The one table of worksheet functions: name, how many arguments, the rule of each argument
// (the last one repeats), flags, and the code.

#include "sim/excel/formula/functions/function_table.h"

#include <string>
#include <unordered_map>

#include "sim/excel/formula/functions/families.h"

namespace sim::excel::formula {

// The rules' names stand alone here only (the enumerators would otherwise meet other names
// where source files are compiled together).
namespace table {

using enum ArgRule;

template <typename... Rule>
constexpr std::array<ArgRule, 6> R(Rule... rules) {
  std::array<ArgRule, 6> all{Same, Same, Same, Same, Same, Same};
  std::size_t i = 0;
  ((all[i++] = rules), ...);
  return all;
}

constexpr uint8_t kMany = 30;  // Excel 2003 takes at most 30 arguments

const FunctionEntry kFunctions[] = {
    // Math and trigonometry.
    {"ABS", 1, 1, R(Number), 0, math::Abs},
    {"ACOS", 1, 1, R(Number), 0, math::Acos},
    {"ACOSH", 1, 1, R(Number), 0, math::Acosh},
    {"ASIN", 1, 1, R(Number), 0, math::Asin},
    {"ASINH", 1, 1, R(Number), 0, math::Asinh},
    {"ATAN", 1, 1, R(Number), 0, math::Atan},
    {"ATAN2", 2, 2, R(Number), 0, math::Atan2},
    {"ATANH", 1, 1, R(Number), 0, math::Atanh},
    {"CEILING", 2, 2, R(Number), 0, math::Ceiling},
    {"COMBIN", 2, 2, R(Number), 0, math::Combin},
    {"COS", 1, 1, R(Number), 0, math::Cos},
    {"COSH", 1, 1, R(Number), 0, math::Cosh},
    {"DEGREES", 1, 1, R(Number), 0, math::Degrees},
    {"EVEN", 1, 1, R(Number), 0, math::Even},
    {"EXP", 1, 1, R(Number), 0, math::Exp},
    {"FACT", 1, 1, R(Number), 0, math::Fact},
    {"FLOOR", 2, 2, R(Number), 0, math::Floor},
    {"INT", 1, 1, R(Number), 0, math::Int},
    {"LN", 1, 1, R(Number), 0, math::Ln},
    {"LOG", 1, 2, R(Number), 0, math::Log},
    {"LOG10", 1, 1, R(Number), 0, math::Log10},
    {"MMULT", 2, 2, R(Matrix), kArrayArguments, math::Mmult},
    {"MOD", 2, 2, R(Number), 0, math::Mod},
    {"ODD", 1, 1, R(Number), 0, math::Odd},
    {"PI", 0, 0, R(Number), 0, math::Pi},
    {"POWER", 2, 2, R(Number), 0, math::Power},
    {"PRODUCT", 1, kMany, R(Numbers), 0, math::Product},
    {"RADIANS", 1, 1, R(Number), 0, math::Radians},
    {"RAND", 0, 0, R(Number), kVolatile, math::Rand},
    {"ROUND", 2, 2, R(Number), 0, math::Round},
    {"ROUNDDOWN", 2, 2, R(Number), 0, math::RoundDown},
    {"ROUNDUP", 2, 2, R(Number), 0, math::RoundUp},
    {"SIGN", 1, 1, R(Number), 0, math::Sign},
    {"SIN", 1, 1, R(Number), 0, math::Sin},
    {"SINH", 1, 1, R(Number), 0, math::Sinh},
    {"SQRT", 1, 1, R(Number), 0, math::Sqrt},
    {"SUBTOTAL", 2, kMany, R(Number, Reference), 0, stats::Subtotal},
    {"SUM", 1, kMany, R(Numbers), 0, math::Sum},
    {"SUMIF", 2, 3, R(Reference, Scalar, Reference), 0, math::SumIf},
    {"SUMPRODUCT", 1, kMany, R(Matrix), kArrayArguments, math::SumProduct},
    {"SUMSQ", 1, kMany, R(Numbers), 0, math::SumSq},
    {"TAN", 1, 1, R(Number), 0, math::Tan},
    {"TANH", 1, 1, R(Number), 0, math::Tanh},
    {"TRUNC", 1, 2, R(Number), 0, math::Trunc},
    // Statistics.
    {"AVERAGE", 1, kMany, R(Numbers), 0, stats::Average},
    {"AVERAGEA", 1, kMany, R(Values), 0, stats::AverageA},
    {"COUNT", 1, kMany, R(Values), 0, stats::Count},
    {"COUNTA", 1, kMany, R(Values), 0, stats::CountA},
    {"COUNTBLANK", 1, 1, R(Reference), 0, stats::CountBlank},
    {"COUNTIF", 2, 2, R(Reference, Scalar), 0, stats::CountIf},
    {"LARGE", 2, 2, R(Numbers, Number), 0, stats::Large},
    {"MAX", 1, kMany, R(Numbers), 0, stats::Max},
    {"MAXA", 1, kMany, R(Values), 0, stats::MaxA},
    {"MEDIAN", 1, kMany, R(Numbers), 0, stats::Median},
    {"MIN", 1, kMany, R(Numbers), 0, stats::Min},
    {"MINA", 1, kMany, R(Values), 0, stats::MinA},
    {"MODE", 1, kMany, R(Numbers), 0, stats::Mode},
    {"PERCENTILE", 2, 2, R(Numbers, Number), 0, stats::Percentile},
    {"QUARTILE", 2, 2, R(Numbers, Number), 0, stats::Quartile},
    {"RANK", 2, 3, R(Number, Reference, Number), 0, stats::Rank},
    {"SMALL", 2, 2, R(Numbers, Number), 0, stats::Small},
    {"STDEV", 1, kMany, R(Numbers), 0, stats::StDev},
    {"STDEVA", 1, kMany, R(Values), 0, stats::StDevA},
    {"STDEVP", 1, kMany, R(Numbers), 0, stats::StDevP},
    {"STDEVPA", 1, kMany, R(Values), 0, stats::StDevPA},
    {"VAR", 1, kMany, R(Numbers), 0, stats::Var},
    {"VARA", 1, kMany, R(Values), 0, stats::VarA},
    {"VARP", 1, kMany, R(Numbers), 0, stats::VarP},
    {"VARPA", 1, kMany, R(Values), 0, stats::VarPA},
    // Text.
    {"ASC", 1, 1, R(Text), 0, text::Asc},
    {"CHAR", 1, 1, R(Number), 0, text::Char},
    {"CLEAN", 1, 1, R(Text), 0, text::Clean},
    {"CODE", 1, 1, R(Text), 0, text::Code},
    {"CONCATENATE", 1, kMany, R(Text), 0, text::Concatenate},
    {"DOLLAR", 1, 2, R(Number), 0, text::Dollar},
    {"EXACT", 2, 2, R(Text), 0, text::Exact},
    {"FIND", 2, 3, R(Text, Text, Number), 0, text::Find},
    {"FINDB", 2, 3, R(Text, Text, Number), 0, text::FindB},
    {"FIXED", 1, 3, R(Number, Number, Logical), 0, text::Fixed},
    {"JIS", 1, 1, R(Text), 0, text::Jis},
    {"LEFT", 1, 2, R(Text, Number), 0, text::Left},
    {"LEFTB", 1, 2, R(Text, Number), 0, text::LeftB},
    {"LEN", 1, 1, R(Text), 0, text::Len},
    {"LENB", 1, 1, R(Text), 0, text::LenB},
    {"LOWER", 1, 1, R(Text), 0, text::Lower},
    {"MID", 3, 3, R(Text, Number), 0, text::Mid},
    {"MIDB", 3, 3, R(Text, Number), 0, text::MidB},
    {"PROPER", 1, 1, R(Text), 0, text::Proper},
    {"REPLACE", 4, 4, R(Text, Number, Number, Text), 0, text::Replace},
    {"REPLACEB", 4, 4, R(Text, Number, Number, Text), 0, text::ReplaceB},
    {"REPT", 2, 2, R(Text, Number), 0, text::Rept},
    {"RIGHT", 1, 2, R(Text, Number), 0, text::Right},
    {"RIGHTB", 1, 2, R(Text, Number), 0, text::RightB},
    {"SEARCH", 2, 3, R(Text, Text, Number), 0, text::Search},
    {"SEARCHB", 2, 3, R(Text, Text, Number), 0, text::SearchB},
    {"SUBSTITUTE", 3, 4, R(Text, Text, Text, Number), 0, text::Substitute},
    {"T", 1, 1, R(Scalar), 0, text::T},
    {"TEXT", 2, 2, R(Scalar, Text), 0, text::Text},
    {"TRIM", 1, 1, R(Text), 0, text::Trim},
    {"UPPER", 1, 1, R(Text), 0, text::Upper},
    {"VALUE", 1, 1, R(Scalar), 0, text::ValueOfText},
    {"YEN", 1, 2, R(Number), 0, text::Yen},
    // Logical.
    {"AND", 1, kMany, R(Values), 0, logic::And},
    {"FALSE", 0, 0, R(Scalar), 0, logic::False},
    {"IF", 2, 3, R(Any), kLazy, logic::If},
    {"NOT", 1, 1, R(Logical), 0, logic::Not},
    {"OR", 1, kMany, R(Values), 0, logic::Or},
    {"TRUE", 0, 0, R(Scalar), 0, logic::True},
    // Lookup and reference.
    {"ADDRESS", 2, 5, R(Number, Number, Number, Logical, Text), 0, lookup::Address},
    {"AREAS", 1, 1, R(Reference), 0, lookup::Areas},
    {"CHOOSE", 2, kMany, R(Any), kLazy, lookup::Choose},
    {"COLUMN", 0, 1, R(Reference), 0, lookup::Column},
    {"COLUMNS", 1, 1, R(Any), 0, lookup::Columns},
    {"HLOOKUP", 3, 4, R(Scalar, Any, Number, Logical), 0, lookup::HLookup},
    {"INDEX", 2, 4, R(Any), 0, lookup::Index},
    {"INDIRECT", 1, 2, R(Text, Logical), kVolatile, lookup::Indirect},
    {"LOOKUP", 2, 3, R(Scalar, Any), kArrayArguments, lookup::Lookup},
    {"MATCH", 2, 3, R(Scalar, Any, Number), 0, lookup::Match},
    {"OFFSET", 3, 5, R(Reference, Number), kVolatile, lookup::Offset},
    {"ROW", 0, 1, R(Reference), 0, lookup::Row},
    {"ROWS", 1, 1, R(Any), 0, lookup::Rows},
    {"TRANSPOSE", 1, 1, R(Matrix), kArrayArguments, lookup::Transpose},
    {"VLOOKUP", 3, 4, R(Scalar, Any, Number, Logical), 0, lookup::VLookup},
    // Date and time.
    {"DATE", 3, 3, R(Number), kDateResult, dates::Date},
    {"DATEDIF", 3, 3, R(Number, Number, Text), 0, dates::DateDif},
    {"DATEVALUE", 1, 1, R(Text), 0, dates::DateValue},
    {"DAY", 1, 1, R(Number), 0, dates::Day},
    {"DAYS360", 2, 3, R(Number, Number, Logical), 0, dates::Days360},
    {"HOUR", 1, 1, R(Number), 0, dates::Hour},
    {"MINUTE", 1, 1, R(Number), 0, dates::Minute},
    {"MONTH", 1, 1, R(Number), 0, dates::Month},
    {"NOW", 0, 0, R(Number), kVolatile | kDateResult, dates::Now},
    {"SECOND", 1, 1, R(Number), 0, dates::Second},
    {"TIME", 3, 3, R(Number), kDateResult, dates::Time},
    {"TIMEVALUE", 1, 1, R(Text), 0, dates::TimeValue},
    {"TODAY", 0, 0, R(Number), kVolatile | kDateResult, dates::Today},
    {"WEEKDAY", 1, 2, R(Number), 0, dates::Weekday},
    {"YEAR", 1, 1, R(Number), 0, dates::Year},
    // Information.
    {"ERROR.TYPE", 1, 1, R(Scalar), 0, info::ErrorType},
    {"ISBLANK", 1, 1, R(Scalar), 0, info::IsBlank},
    {"ISERR", 1, 1, R(Scalar), 0, info::IsErr},
    {"ISERROR", 1, 1, R(Scalar), 0, info::IsError},
    {"ISLOGICAL", 1, 1, R(Scalar), 0, info::IsLogical},
    {"ISNA", 1, 1, R(Scalar), 0, info::IsNA},
    {"ISNONTEXT", 1, 1, R(Scalar), 0, info::IsNonText},
    {"ISNUMBER", 1, 1, R(Scalar), 0, info::IsNumber},
    {"ISREF", 1, 1, R(Any), 0, info::IsRef},
    {"ISTEXT", 1, 1, R(Scalar), 0, info::IsText},
    {"N", 1, 1, R(Scalar), 0, info::N},
    {"NA", 0, 0, R(Scalar), 0, info::NA},
    {"TYPE", 1, 1, R(Any), 0, info::Type},
    // Financial.
    {"FV", 3, 5, R(Number), 0, finance::Fv},
    {"IRR", 1, 2, R(Numbers, Number), 0, finance::Irr},
    {"NPER", 3, 5, R(Number), 0, finance::Nper},
    {"NPV", 2, kMany, R(Number, Numbers), 0, finance::Npv},
    {"PMT", 3, 5, R(Number), 0, finance::Pmt},
    {"PV", 3, 5, R(Number), 0, finance::Pv},
    {"RATE", 3, 6, R(Number), 0, finance::Rate},
};

}  // namespace table

std::optional<uint32_t> FindFunction(std::string_view upperName) {
  static const auto byName = [] {
    std::unordered_map<std::string_view, uint32_t> names;
    for (uint32_t i = 0; i < std::size(table::kFunctions); ++i)
      names.emplace(table::kFunctions[i].name, i);
    return names;
  }();
  const auto it = byName.find(upperName);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

const FunctionEntry& FunctionAt(uint32_t index) { return table::kFunctions[index]; }

}  // namespace sim::excel::formula
