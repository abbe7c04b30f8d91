#include "addin/shared/forms/display_controls.h"

#include "addin/shared/forms/user_form.h"

namespace kiravel::forms {

Label::Label(const ControlSite& site) : CaptionedControl(site, kKind) {
  SetBackStyle(fmBackStyleTransparent);
  SetForeColor(vbButtonText);
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  Fit();
}

void Label::SizeChanged() {
  if (wordWrap_) Fit();
}

void Label::Fit() {
  if (!autoSize_ || fitting_) return;
  fitting_ = true;
  const TextExtent extent = Form().Toolkit().MeasureText(Caption(), wordWrap_ ? Width() : 0);
  if (!wordWrap_) SetWidth(extent.width);
  SetHeight(extent.height);
  fitting_ = false;
}

Image::Image(const ControlSite& site) : Control(site, kKind) {
  SetSpecialEffect(fmSpecialEffectFlat);
}

void Image::SetPicture(std::shared_ptr<const forms::Picture> picture) {
  picture_ = std::move(picture);
  Fit();
}

void Image::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void Image::Fit() {
  if (!autoSize_ || !picture_) return;
  SetWidth(picture_->WidthPoints());
  SetHeight(picture_->HeightPoints());
}

}  // namespace kiravel::forms
