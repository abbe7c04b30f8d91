#pragma once
// A picture an image control shows (a metafile, a bitmap). The toolkit only needs its size and
// a description for what a person is told about it.

#include <string>

namespace kiravel::forms {

class Picture {
 public:
  virtual ~Picture() = default;
  virtual double WidthPoints() const = 0;
  virtual double HeightPoints() const = 0;
  virtual std::string Description() const = 0;
};

}  // namespace kiravel::forms
