#pragma once
// The three small pictures of the dialog: a 2 x 2 range drawn as each output type shows it.

#include <memory>
#include <string>
#include <vector>

#include "addin/shared/forms/picture.h"
#include "addin/tools/sheet2text/output_types.h"

namespace kiravel::sheet2text {

// A one-colour bitmap: rows of '#' (ink) and '.' (paper), one character a pixel at 96 dpi.
class MonochromeBitmap : public forms::Picture {
 public:
  MonochromeBitmap(std::vector<std::string> rows, std::string subject);

  double WidthPoints() const override;
  double HeightPoints() const override;
  std::string Description() const override;
  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  std::vector<std::string> rows_;
  std::string subject_;
};

std::shared_ptr<const MonochromeBitmap> TypePicture(OutputType type);

}  // namespace kiravel::sheet2text
