#pragma once
// The per-user settings store: application -> section -> key -> text.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "addin/shared/win/settings_store.h"

namespace sim::windows {

class SimSettingsStore : public kiravel::win::SettingsStore {
 public:
  std::optional<std::string> GetSetting(const std::string& application,
                                        const std::string& section,
                                        const std::string& key) override;
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override;

  // One application's settings as { section: { key: text } }, the transcript's form.
  nlohmann::json ToJson(const std::string& application) const;
  // Loads { section: { key: text } } for one application; non-text values are written as text.
  void Load(const std::string& application, const nlohmann::json& sections);

 private:
  std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> values_;
};

}  // namespace sim::windows
