#pragma once
// The setup programs' message boxes: no owner window, a fixed title per program.

#include <cstdint>
#include <string>

#include "addin/shared/win/desktop.h"
#include "addin/shared/win/message_box.h"

namespace kiravel::setup {

// The MessageBoxA names of the styles and the answer the setup programs use: the same numbers
// as the message-box constants.
inline constexpr int32_t MB_OKCANCEL = win::vbOKCancel;
inline constexpr int32_t MB_ICONERROR = win::vbCritical;
inline constexpr int32_t MB_ICONINFORMATION = win::vbInformation;
inline constexpr int32_t IDOK = win::vbOK;

inline constexpr int32_t kErrorStyle = MB_ICONERROR;
inline constexpr int32_t kInformationStyle = MB_ICONINFORMATION;
inline constexpr int32_t kConfirmationStyle = MB_ICONINFORMATION | MB_OKCANCEL;

// Shows the message; answers the button pressed (IDOK for OK).
int32_t ShowSetupMessage(win::Desktop& desktop, const std::string& title, const std::string& text,
                         int32_t style);

}  // namespace kiravel::setup
