#pragma once
// A picture an image control shows (a metafile, a bitmap). The toolkit needs its size, a
// description for what a person is told about it, and, to draw it, either its pixels (a
// picture drawn in code) or a platform object of its own (an OLE picture).

#include <string>
#include <vector>

namespace kiravel::forms {

class Picture {
 public:
  virtual ~Picture() = default;
  virtual double WidthPoints() const = 0;
  virtual double HeightPoints() const = 0;
  virtual std::string Description() const = 0;
  // The pixels of a picture drawn in code, a row a string at 96 dpi: '#' ink, '.' paper. Empty
  // for a picture the platform draws by its own means.
  virtual std::vector<std::string> InkRows() const { return {}; }
};

}  // namespace kiravel::forms
