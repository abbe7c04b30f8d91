#pragma once
// The picture of imgCircle: one arc of a cloud, a half circle on its chord, which the dialog
// stretches to the standard arc's width and height.

#include <memory>
#include <string>
#include <vector>

#include "addin/shared/forms/picture.h"

namespace kiravel {

class ArcPicture : public forms::Picture {
 public:
  ArcPicture();
  double WidthPoints() const override;
  double HeightPoints() const override;
  std::string Description() const override;
  std::vector<std::string> InkRows() const override { return rows_; }
  // Rows of '#' (ink) and '.' (paper), a character a pixel.
  const std::vector<std::string>& Rows() const { return rows_; }

 private:
  std::vector<std::string> rows_;
};

std::shared_ptr<const ArcPicture> StandardArcPicture();

}  // namespace kiravel
