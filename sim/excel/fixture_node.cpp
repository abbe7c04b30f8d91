#include "sim/excel/fixture_node.h"

#include <cmath>

namespace sim::excel {

std::optional<FixtureNode> FixtureNode::Find(const std::string& key) const {
  if (!value_->is_object()) Fail("expected an object");
  auto found = value_->find(key);
  if (found == value_->end()) return std::nullopt;
  return FixtureNode(*found, path_.empty() ? key : path_ + "." + key);
}

FixtureNode FixtureNode::Required(const std::string& key) const {
  auto found = Find(key);
  if (!found) throw FixtureError(path_.empty() ? key : path_ + "." + key, "missing");
  return *found;
}

void FixtureNode::ExpectKeys(std::initializer_list<const char*> allowed) const {
  if (!value_->is_object()) Fail("expected an object");
  for (const auto& [key, value] : value_->items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) throw FixtureError(path_.empty() ? key : path_ + "." + key, "unknown key");
  }
}

FixtureNode FixtureNode::At(size_t index) const {
  return FixtureNode((*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

size_t FixtureNode::Size() const {
  if (!value_->is_array()) Fail("expected an array");
  return value_->size();
}

std::string FixtureNode::String() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

bool FixtureNode::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

double FixtureNode::Number() const {
  if (!value_->is_number()) Fail("expected a number");
  return value_->get<double>();
}

int FixtureNode::Integer(int low, int high) const {
  const double number = Number();
  if (number != std::floor(number) || number < low || number > high) {
    Fail("expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int>(number);
}

std::string FixtureNode::StringOr(const std::string& key, const std::string& fallback) const {
  auto found = Find(key);
  return found ? found->String() : fallback;
}

bool FixtureNode::BoolOr(const std::string& key, bool fallback) const {
  auto found = Find(key);
  return found ? found->Bool() : fallback;
}

}  // namespace sim::excel
