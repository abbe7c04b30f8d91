#pragma once
// The dialogs' remembered choices: text values under application "Quorvane", a section named
// after the tool, and a key. A missing key gives the default; a stored text that does not
// convert to the expected kind raises a type-mismatch error.

#include <string>

#include "addin/core/addin_context.h"

namespace kiravel {

inline constexpr const char* kSettingsApplication = "Quorvane";

bool ReadBoolSetting(AddinContext& context, const std::string& section, const std::string& key,
                     bool fallback);
int32_t ReadIntSetting(AddinContext& context, const std::string& section, const std::string& key,
                       int32_t fallback);
float ReadSingleSetting(AddinContext& context, const std::string& section,
                        const std::string& key, float fallback);
std::string ReadTextSetting(AddinContext& context, const std::string& section,
                            const std::string& key, const std::string& fallback);

void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  const std::string& text);
void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  bool value);  // "True" / "False"
void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  int32_t value);
void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  float value);

}  // namespace kiravel
