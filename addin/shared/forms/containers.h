#pragma once
// Controls that hold controls: a multipage (pages of which one shows; the program switches
// them) and a frame (which can scroll what it holds).

#include <string>
#include <vector>

#include "addin/shared/forms/control.h"

namespace kiravel::forms {

class MultiPage : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::MultiPage;
  // A new multipage has two pages, "Page1" and "Page2", as the toolkit makes it.
  explicit MultiPage(const ControlSite& site);

  struct Page {
    std::string name;
    std::string caption;
  };
  // Adds a page at the end and answers its index.
  int32_t AddPage(std::string name, std::string caption = "");
  int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
  const Page& Pages(int32_t index) const;

  // The index of the page that shows. Switching runs Change and tells the toolkit, which shows
  // the person the new page. An index outside the pages raises error 380.
  int32_t Value() const { return value_; }
  void SetValue(int32_t index);
  int32_t Style() const { return style_; }
  void SetStyle(int32_t style) { style_ = style; }

 private:
  std::vector<Page> pages_;
  int32_t value_ = 0;
  int32_t style_ = fmTabStyleTabs;
};

class Frame : public CaptionedControl {
 public:
  static constexpr ControlKind kKind = ControlKind::Frame;
  explicit Frame(const ControlSite& site);

  int32_t ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int32_t bars) { scrollBars_ = bars; }
  double ScrollHeight() const { return scrollHeight_; }
  void SetScrollHeight(double height) { scrollHeight_ = height; }
  double ScrollWidth() const { return scrollWidth_; }
  void SetScrollWidth(double width) { scrollWidth_ = width; }
  double ScrollTop() const { return scrollTop_; }
  void SetScrollTop(double top) { scrollTop_ = top; }
  double ScrollLeft() const { return scrollLeft_; }
  void SetScrollLeft(double left) { scrollLeft_ = left; }

  // The room inside the border and the caption, less the scroll bars it shows.
  double InsideWidth() const;
  double InsideHeight() const;

 private:
  double BorderWidth() const;
  int32_t scrollBars_ = fmScrollBarsNone;
  double scrollHeight_ = 0, scrollWidth_ = 0, scrollTop_ = 0, scrollLeft_ = 0;
};

}  // namespace kiravel::forms
