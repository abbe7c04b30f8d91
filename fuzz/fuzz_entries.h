#pragma once
// The fuzz entries: each reads one input of arbitrary bytes as a person or a scenario could
// give it and checks that what reads it refuses it or takes it, never anything else. A refusal
// is the reader's own error (HostError, ReferenceSyntaxError, exit status 2); a crash, any other
// exception, a broken round trip (abort) or a sanitizer report is a finding.
//
// The same entries run under libFuzzer (fuzz/libfuzzer_target.cpp) and, over the corpus and the
// regression inputs in the repository, as ordinary tests (fuzz/fuzz_regression_test.cpp).

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A reference as typed into Range(...) or an input box. The first byte picks the style ('R':
// R1C1, 'A': A1, anything else: A1 with that byte kept in the text); the rest is the text.
// What parses is formatted in both styles and must parse back to the same areas.
void AddressInput(const std::uint8_t* data, std::size_t size);

// A formula as set into a cell, without its "=": lexed, parsed and compiled. The first byte
// picks the notation as for AddressInput. What is taken is printed in both notations; in its
// own the printed text must be taken again, and in A1 print the same.
void FormulaInput(const std::uint8_t* data, std::size_t size);

// A number format and a value: the format up to the first line break, then the value ("12.5",
// "TRUE", "#N/A", "'text"; nothing: a handful of typical values). The cell's text is made for
// three column widths.
void NumberFormatInput(const std::uint8_t* data, std::size_t size);

// A scenario file's bytes, read and played as `kiravel play` does.
void ScenarioInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
