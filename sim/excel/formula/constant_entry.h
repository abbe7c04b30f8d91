#pragma once
// What a typed constant is: the reading Excel gives to a text entered into a cell that does
// not start with "=".

#include <string>

#include "addin/core/variant.h"

namespace sim::excel {

struct TypedConstant {
  kiravel::Variant value;  // empty, number, date, text, Boolean or error
  bool prefixed = false;   // typed with a leading apostrophe
};

// "'12" a prefixed text "12"; "1,000", "-1.5", "1E3", "50%" numbers; TRUE/FALSE (any case);
// error values; "2024/1/5" a date, "9:30" / "9:30:15" a time (as dates); "" empty; else text.
TypedConstant ReadTypedConstant(const std::string& text);

}  // namespace sim::excel
