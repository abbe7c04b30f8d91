#pragma once
// Errors raised by the host, the dialog toolkit and the Windows services. Every platform call
// may fail; a failure is raised as HostError carrying the host's error number and description.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kiravel {

class HostError : public std::runtime_error {
 public:
  HostError(int32_t number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}

  int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  int32_t number_;
  std::string description_;
};

// Excel's common error numbers.
inline constexpr int32_t kErrApplicationDefined = 1004;  // application- or object-defined error
inline constexpr int32_t kErrObjectRequired = 424;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrSubscriptOutOfRange = 9;
inline constexpr int32_t kErrInvalidProcedureCall = 5;
inline constexpr int32_t kErrNotImplemented = 445;  // "object doesn't support this action"

// The standard description of an error number, as the runtime gives it for a raised number.
std::string StandardErrorDescription(int32_t number);

// Raises a number with its standard description (what `Err.Raise number` does).
[[noreturn]] void RaiseError(int32_t number);

// Runs one step with every host error ignored ("On Error Resume Next" for one statement).
// Only host errors are swallowed; anything else (a script that ran out of answers, a logic
// fault) still propagates.
template <typename Step>
void IgnoreErrors(Step&& step) {
  try {
    step();
  } catch (const HostError&) {
  }
}

// Reads a value with host errors turned into a fallback.
template <typename Read, typename T>
auto ValueOr(Read&& read, T fallback) -> decltype(read()) {
  try {
    return read();
  } catch (const HostError&) {
    return fallback;
  }
}

// The error handler of an entry procedure or a dialog's set-up: runs the steps, which answer an
// error number, and answers the number of a host error they raise instead.
template <typename Steps>
int32_t ErrorNumberOf(Steps&& steps) {
  try {
    return steps();
  } catch (const HostError& error) {
    return error.Number();
  }
}

}  // namespace kiravel
