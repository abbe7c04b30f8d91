#include "sim/windows/sim_settings_store.h"

namespace sim::windows {

std::optional<std::string> SimSettingsStore::GetSetting(const std::string& application,
                                                        const std::string& section,
                                                        const std::string& key) {
  auto app = values_.find(application);
  if (app == values_.end()) return std::nullopt;
  auto sec = app->second.find(section);
  if (sec == app->second.end()) return std::nullopt;
  auto value = sec->second.find(key);
  if (value == sec->second.end()) return std::nullopt;
  return value->second;
}

void SimSettingsStore::SaveSetting(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& value) {
  values_[application][section][key] = value;
}

nlohmann::json SimSettingsStore::ToJson(const std::string& application) const {
  auto sections = nlohmann::json::object();
  auto app = values_.find(application);
  if (app == values_.end()) return sections;
  for (const auto& [section, keys] : app->second) {
    for (const auto& [key, value] : keys) sections[section][key] = value;
  }
  return sections;
}

void SimSettingsStore::Load(const std::string& application, const nlohmann::json& sections) {
  for (const auto& [section, keys] : sections.items()) {
    for (const auto& [key, value] : keys.items()) {
      SaveSetting(application, section, key,
                  value.is_string() ? value.get<std::string>() : value.dump());
    }
  }
}

}  // namespace sim::windows
