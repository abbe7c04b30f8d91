#pragma once
// A JSON value of a fixture with its path, for reading it with errors that name the place.

#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/excel/fixture.h"

namespace sim::excel {

class FixtureNode {
 public:
  FixtureNode(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const nlohmann::json& Json() const { return *value_; }
  const std::string& Path() const { return path_; }
  [[noreturn]] void Fail(const std::string& message) const { throw FixtureError(path_, message); }

  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }
  bool IsString() const { return value_->is_string(); }

  // Members of an object: a missing optional one is nullopt; a missing required one fails.
  std::optional<FixtureNode> Find(const std::string& key) const;
  FixtureNode Required(const std::string& key) const;
  // Fails unless this is an object whose keys are all among those allowed.
  void ExpectKeys(std::initializer_list<const char*> allowed) const;

  FixtureNode At(size_t index) const;
  size_t Size() const;  // of an array (fails for anything else)

  std::string String() const;
  bool Bool() const;
  double Number() const;
  int Integer(int low, int high) const;

  // Optional members with defaults.
  std::string StringOr(const std::string& key, const std::string& fallback) const;
  bool BoolOr(const std::string& key, bool fallback) const;

 private:
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace sim::excel
