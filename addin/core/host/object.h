#pragma once
// The root of every host object: what VBA's TypeName answers for it.

#include <memory>
#include <string>

namespace kiravel::host {

class Object {
 public:
  virtual ~Object() = default;
  virtual std::string TypeName() const = 0;
};

// Casts a host object to the interface a caller expects; nullptr when it is of another kind.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<Object>& object) {
  return std::dynamic_pointer_cast<T>(object);
}

}  // namespace kiravel::host
