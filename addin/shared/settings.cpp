#include "addin/shared/settings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "addin/core/host_error.h"

namespace kiravel {

namespace {

std::optional<std::string> Stored(AddinContext& context, const std::string& section,
                                  const std::string& key) {
  return context.windows.settings.GetSetting(kSettingsApplication, section, key);
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A decimal text as the runtime's numeric conversion reads it; type mismatch otherwise.
double ToNumber(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  double value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
  if (trimmed.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    RaiseError(kErrTypeMismatch);
  }
  return value;
}

}  // namespace

bool ReadBoolSetting(AddinContext& context, const std::string& section, const std::string& key,
                     bool fallback) {
  const auto text = Stored(context, section, key);
  if (!text) return fallback;
  const std::string word = Trimmed(*text);
  if (word == "True" || word == "TRUE" || word == "true") return true;
  if (word == "False" || word == "FALSE" || word == "false") return false;
  return ToNumber(word) != 0.0;  // a number converts: non-zero is True
}

int32_t ReadIntSetting(AddinContext& context, const std::string& section, const std::string& key,
                       int32_t fallback) {
  const auto text = Stored(context, section, key);
  if (!text) return fallback;
  const double value = std::nearbyint(ToNumber(*text));  // banker's rounding, as CLng does
  if (value < -2147483648.0 || value > 2147483647.0) RaiseError(6);  // overflow
  return static_cast<int32_t>(value);
}

float ReadSingleSetting(AddinContext& context, const std::string& section,
                        const std::string& key, float fallback) {
  const auto text = Stored(context, section, key);
  return text ? static_cast<float>(ToNumber(*text)) : fallback;
}

std::string ReadTextSetting(AddinContext& context, const std::string& section,
                            const std::string& key, const std::string& fallback) {
  return Stored(context, section, key).value_or(fallback);
}

void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  const std::string& text) {
  context.windows.settings.SaveSetting(kSettingsApplication, section, key, text);
}

void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  bool value) {
  WriteSetting(context, section, key, std::string(value ? "True" : "False"));
}

void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  int32_t value) {
  WriteSetting(context, section, key, std::to_string(value));
}

void WriteSetting(AddinContext& context, const std::string& section, const std::string& key,
                  float value) {
  std::ostringstream text;
  text.precision(7);  // a single's significant digits
  text << value;
  WriteSetting(context, section, key, text.str());
}

}  // namespace kiravel
