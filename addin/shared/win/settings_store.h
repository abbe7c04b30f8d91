#pragma once
// The per-user store of string settings keyed by application, section and key (VBA
// GetSetting / SaveSetting).

#include <optional>
#include <string>

namespace kiravel::win {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // nullopt when the key is missing.
  virtual std::optional<std::string> GetSetting(const std::string& application,
                                                const std::string& section,
                                                const std::string& key) = 0;
  virtual void SaveSetting(const std::string& application, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
};

}  // namespace kiravel::win
