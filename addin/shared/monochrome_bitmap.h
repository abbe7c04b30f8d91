#pragma once
// A one-colour picture drawn in code for a dialog's image or button: rows of '#' (ink) and '.'
// (paper), one character a pixel at 96 dpi.

#include <string>
#include <vector>

#include "addin/shared/forms/picture.h"

namespace kiravel {

class MonochromeBitmap : public forms::Picture {
 public:
  // subject says what the picture shows (a person reading a transcript sees it).
  MonochromeBitmap(std::vector<std::string> rows, std::string subject);

  double WidthPoints() const override;
  double HeightPoints() const override;
  std::string Description() const override;
  std::vector<std::string> InkRows() const override { return rows_; }
  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  std::vector<std::string> rows_;
  std::string subject_;
};

}  // namespace kiravel
