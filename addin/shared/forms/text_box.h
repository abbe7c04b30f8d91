#pragma once
// A text box: one line of text a person types; its Value is its text.

#include "addin/shared/forms/control.h"

namespace kiravel::forms {

class TextBox : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::TextBox;
  explicit TextBox(const ControlSite& site);

  const std::string& Text() const { return text_; }
  // Runs Change when the text differs.
  void SetText(std::string text);
  const std::string& Value() const { return text_; }
  void SetValue(std::string text) { SetText(std::move(text)); }
  int32_t MaxLength() const { return maxLength_; }  // 0: no limit
  void SetMaxLength(int32_t length) { maxLength_ = length; }

 private:
  std::string text_;
  int32_t maxLength_ = 0;
};

}  // namespace kiravel::forms
