#pragma once
// Drawing objects on a sheet: the Shapes collection and its shapes.

#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/host/object.h"

namespace kiravel::host {

class Range;

class Shape : public Object {
 public:
  std::string TypeName() const override { return "Shape"; }
  virtual std::string Name() const = 0;
  // Geometry in points from the sheet's top-left corner.
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // The cells under the shape's top-left and bottom-right corners.
  virtual std::shared_ptr<Range> TopLeftCell() const = 0;
  virtual std::shared_ptr<Range> BottomRightCell() const = 0;
};

// A sheet's shapes, back to front.
class Shapes {
 public:
  virtual ~Shapes() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<Shape> Item(int32_t index) const = 0;  // 1-based
  // The shape of that name; an error when there is none.
  virtual std::shared_ptr<Shape> Item(const std::string& name) const = 0;
};

}  // namespace kiravel::host
