#include "addin/core/variant.h"

#include <array>
#include <sstream>
#include <utility>

#include "addin/core/host_error.h"

namespace kiravel {

namespace {

constexpr std::array<std::pair<CellError, const char*>, 7> kErrorTexts{{
    {CellError::Null, "#NULL!"},
    {CellError::Div0, "#DIV/0!"},
    {CellError::Value, "#VALUE!"},
    {CellError::Ref, "#REF!"},
    {CellError::Name, "#NAME?"},
    {CellError::Num, "#NUM!"},
    {CellError::NA, "#N/A"},
}};

[[noreturn]] void Mismatch() { RaiseError(kErrTypeMismatch); }

}  // namespace

std::string CellErrorText(CellError error) {
  for (const auto& [code, text] : kErrorTexts) {
    if (code == error) return text;
  }
  return "#VALUE!";
}

std::optional<CellError> CellErrorFromText(const std::string& text) {
  for (const auto& [code, name] : kErrorTexts) {
    if (text == name) return code;
  }
  return std::nullopt;
}

double Variant::AsNumber() const {
  if (const auto* n = std::get_if<double>(&value_)) return *n;
  if (const auto* d = std::get_if<Date>(&value_)) return d->serial;
  if (const auto* b = std::get_if<bool>(&value_)) return *b ? -1.0 : 0.0;
  if (IsEmpty()) return 0.0;
  Mismatch();
}

const std::string& Variant::AsText() const {
  if (const auto* t = std::get_if<std::string>(&value_)) return *t;
  Mismatch();
}

bool Variant::AsBool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  if (const auto* n = std::get_if<double>(&value_)) return *n != 0.0;
  if (IsEmpty()) return false;
  Mismatch();
}

CellError Variant::AsError() const {
  if (const auto* e = std::get_if<CellError>(&value_)) return *e;
  Mismatch();
}

double Variant::DateSerial() const {
  if (const auto* d = std::get_if<Date>(&value_)) return d->serial;
  Mismatch();
}

std::string DebugText(const Variant& value) {
  if (value.IsEmpty()) return "(empty)";
  if (value.IsMixed()) return "(mixed)";
  if (value.IsBool()) return value.AsBool() ? "TRUE" : "FALSE";
  if (value.IsError()) return CellErrorText(value.AsError());
  if (value.IsText()) return "\"" + value.AsText() + "\"";
  std::ostringstream out;
  if (value.IsDate()) out << "date ";
  out << value.AsNumber();
  return out.str();
}

}  // namespace kiravel
