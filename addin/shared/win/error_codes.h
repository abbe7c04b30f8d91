#pragma once
// System error codes (winerror.h) returned by the registry calls and reported by the others.

#include <cstdint>

namespace kiravel::win {

using Long = std::int32_t;  // a registry call's result: ERROR_SUCCESS or a system error code

inline constexpr Long ERROR_SUCCESS = 0;
inline constexpr Long ERROR_FILE_NOT_FOUND = 2;
inline constexpr Long ERROR_PATH_NOT_FOUND = 3;
inline constexpr Long ERROR_ACCESS_DENIED = 5;
inline constexpr Long ERROR_INVALID_HANDLE = 6;
inline constexpr Long ERROR_INVALID_PARAMETER = 87;
inline constexpr Long ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr Long ERROR_BAD_PATHNAME = 161;
inline constexpr Long ERROR_ALREADY_EXISTS = 183;
inline constexpr Long ERROR_MORE_DATA = 234;
inline constexpr Long ERROR_NO_MORE_ITEMS = 259;
inline constexpr Long ERROR_NOT_OWNER = 288;
inline constexpr Long ERROR_KEY_DELETED = 1018;

}  // namespace kiravel::win
