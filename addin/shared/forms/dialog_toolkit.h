#pragma once
// The dialog toolkit: what presents forms to a person. A form is loaded when it is made (its
// window exists, hidden), shown modally by Show (which returns once a handler has hidden the
// form), and unloaded by its owner. The toolkit also measures text for labels that size
// themselves and hears of the changes a person would see while the form shows.

#include <string>

namespace kiravel::forms {

class UserForm;

struct TextExtent {
  double width = 0;   // points
  double height = 0;  // points
};

enum class FormChange {
  Caption,   // the form's caption
  Position,  // the form's Left, Top, Width or Height
  Page,      // a multipage switched pages
};

class DialogToolkit {
 public:
  virtual ~DialogToolkit() = default;

  // The form was made: its window exists from now on, hidden, with the form's caption.
  virtual void Load(UserForm& form) = 0;
  // Shows the form modally and lets the person use it; returns when the form is hidden. Raises
  // error 400 when the form is showing already. Errors raised by the form's handlers end the
  // showing (the form is hidden) and propagate to the caller.
  virtual void Show(UserForm& form) = 0;
  // The form was unloaded (or destroyed): its window goes away.
  virtual void Unload(UserForm& form) = 0;
  virtual void Changed(UserForm& form, FormChange change) = 0;

  // The size a text needs in the dialog font; wrapWidth > 0 wraps lines at that width.
  virtual TextExtent MeasureText(const std::string& text, double wrapWidth) const = 0;
  // The width of a vertical scroll bar (also the default width of a new scroll bar control).
  virtual double ScrollBarWidth() const = 0;
};

}  // namespace kiravel::forms
