#pragma once
// The setup programs' message boxes: no owner window, a fixed title per program.

#include <cstdint>
#include <string>

#include "addin/shared/win/desktop.h"

namespace kiravel::setup {

// MessageBoxA styles and answers.
inline constexpr int32_t MB_OK = 0x00;
inline constexpr int32_t MB_OKCANCEL = 0x01;
inline constexpr int32_t MB_ICONERROR = 0x10;
inline constexpr int32_t MB_ICONINFORMATION = 0x40;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;

inline constexpr int32_t kErrorStyle = MB_ICONERROR;
inline constexpr int32_t kInformationStyle = MB_ICONINFORMATION;
inline constexpr int32_t kConfirmationStyle = MB_ICONINFORMATION | MB_OKCANCEL;

// Shows the message; answers the button pressed (IDOK, IDCANCEL).
int32_t ShowSetupMessage(win::Desktop& desktop, const std::string& title, const std::string& text,
                         int32_t style);

}  // namespace kiravel::setup
