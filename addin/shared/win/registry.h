#pragma once
// The registry (advapi32): keys under the predefined roots, their values and access rights.
// Every call answers ERROR_SUCCESS or a system error code, as the Win32 calls do.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shared/win/error_codes.h"
#include "addin/shared/win/types.h"

namespace kiravel::win {

using Hkey = std::uintptr_t;  // 0 is no key
using RegSam = Dword;

inline constexpr Hkey HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Hkey HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Hkey HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr RegSam KEY_QUERY_VALUE = 0x0001;
inline constexpr RegSam KEY_SET_VALUE = 0x0002;
inline constexpr RegSam KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr RegSam KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr RegSam KEY_NOTIFY = 0x0010;
inline constexpr RegSam KEY_READ = 0x00020019;
inline constexpr RegSam KEY_WRITE = 0x00020006;
inline constexpr RegSam KEY_ALL_ACCESS = 0x000F003F;

inline constexpr Dword REG_OPTION_NON_VOLATILE = 0;
inline constexpr Dword REG_CREATED_NEW_KEY = 1;
inline constexpr Dword REG_OPENED_EXISTING_KEY = 2;

inline constexpr Dword REG_NONE = 0;
inline constexpr Dword REG_SZ = 1;
inline constexpr Dword REG_EXPAND_SZ = 2;
inline constexpr Dword REG_BINARY = 3;
inline constexpr Dword REG_DWORD = 4;

using RegData = std::vector<std::uint8_t>;

// The bytes of a REG_SZ value: the text and its terminating NUL.
inline RegData RegSzData(const std::string& text) {
  RegData data(text.begin(), text.end());
  data.push_back(0);
  return data;
}

// The bytes of a REG_DWORD value: four bytes, little-endian.
inline RegData RegDwordData(Dword value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens an existing key with the rights asked for; result is 0 on failure. Sub-key paths are
  // separated by backslashes; key names are not case-sensitive.
  virtual Long RegOpenKeyExA(Hkey key, const std::string& subKey, Dword options, RegSam desired,
                             Hkey& result) = 0;
  // Opens the key, creating it and any missing parents; disposition (when given) tells which.
  virtual Long RegCreateKeyExA(Hkey key, const std::string& subKey, Dword options,
                               RegSam desired, Hkey& result, Dword* disposition) = 0;
  virtual Long RegCloseKey(Hkey key) = 0;
  // Deletes a key that has no sub-keys (the Windows NT rule).
  virtual Long RegDeleteKeyA(Hkey key, const std::string& subKey) = 0;
  // The name of the index-th sub-key; ERROR_NO_MORE_ITEMS past the last one.
  virtual Long RegEnumKeyExA(Hkey key, Dword index, std::string& name) = 0;
  // valueName "" is the key's default value.
  virtual Long RegSetValueExA(Hkey key, const std::string& valueName, Dword type,
                              const RegData& data) = 0;
  // type and data (when given) receive the value's type and all its bytes.
  virtual Long RegQueryValueExA(Hkey key, const std::string& valueName, Dword* type,
                                RegData* data) = 0;
  virtual Long RegDeleteValueA(Hkey key, const std::string& valueName) = 0;
};

}  // namespace kiravel::win
