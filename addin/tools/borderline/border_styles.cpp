#include "addin/tools/borderline/border_styles.h"

#include <string>

namespace kiravel {

namespace {

class LineSample : public forms::Picture {
 public:
  explicit LineSample(int32_t style) : style_(style) {}
  double WidthPoints() const override { return 54; }
  double HeightPoints() const override { return 12; }
  std::string Description() const override {
    return std::string("罫線スタイル：") + kBorderStyles[static_cast<size_t>(style_)].name;
  }

 private:
  int32_t style_;
};

}  // namespace

std::shared_ptr<const forms::Picture> BorderStylePicture(int32_t style) {
  return std::make_shared<LineSample>(style);
}

}  // namespace kiravel
