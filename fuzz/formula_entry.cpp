#include <optional>
#include <string>
#include <string_view>

#include "addin/core/host_error.h"
#include "fuzz/check.h"
#include "fuzz/fuzz_entries.h"
#include "sim/excel/formula/formula_lexer.h"
#include "sim/excel/formula/formula_printer.h"
#include "sim/excel/formula/formula_syntax.h"
#include "sim/excel/formula/program.h"

namespace fuzz {
namespace {

namespace formula = sim::excel::formula;

// Two workbooks: Book1.xls with "Sheet1" (the formula's) and "My Sheet", Book2.xls with "Sheet1".
class FuzzSheets : public formula::SheetDirectory {
 public:
  std::string SheetName(formula::SheetId id) const override {
    return id == 1 ? "My Sheet" : "Sheet1";
  }
  std::string WorkbookName(formula::SheetId id) const override {
    return id == 2 ? "Book2.xls" : "Book1.xls";
  }
  std::optional<formula::SheetId> Resolve(formula::SheetId formulaSheet, const std::string& workbook,
                                          const std::string& sheet) const override {
    const std::string book = workbook.empty() ? WorkbookName(formulaSheet) : workbook;
    for (formula::SheetId id = 0; id < 3; ++id) {
      if (Same(book, WorkbookName(id)) && Same(sheet, SheetName(id))) return id;
    }
    return std::nullopt;
  }

 private:
  static bool Same(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
};

// Lexes, parses and compiles as setting a cell's formula does; nullopt when it is refused.
std::optional<formula::Tokens> Read(std::string_view body, formula::Notation notation,
                                    const formula::Origin& origin, const FuzzSheets& sheets) {
  try {
    formula::Tokens tokens = formula::LexFormula(body, notation, origin, sheets);
    const formula::SyntaxNode root = formula::ParseSyntax(tokens);
    formula::CheckArgumentCounts(tokens, root);
    (void)formula::Compile(tokens, root, origin);
    return tokens;
  } catch (const kiravel::HostError&) {
    return std::nullopt;
  }
}

}  // namespace

void FormulaInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  formula::Notation notation = formula::Notation::A1;
  if (!body.empty() && (body[0] == 'R' || body[0] == 'A')) {
    notation = body[0] == 'R' ? formula::Notation::R1C1 : formula::Notation::A1;
    body.remove_prefix(1);
  }
  const FuzzSheets sheets;
  const formula::Origin origin{0, {5, 3}};
  const auto tokens = Read(body, notation, origin, sheets);
  if (!tokens) return;
  // In the other notation a name may read as a reference ("r", "R1C1"), as in Excel itself:
  // that text is only printed. In the notation it was written in, what is shown must read
  // back; in A1 to the same text (R1C1 shows a range of one line as that line, "C:C" as "C",
  // so "C:C:C" shows as "C:C" and that as "C").
  const formula::Notation other =
      notation == formula::Notation::A1 ? formula::Notation::R1C1 : formula::Notation::A1;
  (void)formula::PrintFormula(*tokens, other, origin, sheets);
  const std::string text = formula::PrintFormula(*tokens, notation, origin, sheets);
  // A formula shown longer than it was typed (".5" shows as "0.5") may pass the length a
  // formula is typed with; Excel too refuses it typed again.
  if (text.size() > formula::kMaxFormulaLength) return;
  const auto again = Read(text, notation, origin, sheets);
  if (!again) Broken("the printed formula =" + text + " is refused");
  const std::string twice = formula::PrintFormula(*again, notation, origin, sheets);
  if (notation == formula::Notation::A1) {
    Check(twice == text, "the printed formula =" + text + " prints again as =" + twice);
  } else if (!Read(twice, notation, origin, sheets)) {
    Broken("the printed formula =" + twice + " is refused");
  }
}

}  // namespace fuzz
