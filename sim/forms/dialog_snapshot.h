#pragma once
// What a person reads off a form, as the body of a transcript "dialog" event:
//   { "name", "caption", "page", "focus", "controls": { NAME: { ... } } }
// page is the value of the form's first multipage (0 without one); focus the name of the
// control that has the focus (null when none). Each control gives "enabled" and "visible", and
// by kind: "caption"; "value" (check and option buttons, spin buttons and scroll bars with "min"
// and "max", multipages); "text" (text and combo boxes); "list" (rows: texts, or arrays of
// column texts with several columns), "listIndex" and for list boxes "selected"; "backColor" as
// "#RRGGBB" where the back colour shows (opaque labels, images); "specialEffect" where it is not
// flat; "picture" (an image's picture); "page" for a control on a page of a multipage.

#include <nlohmann/json.hpp>

#include "addin/shared/forms/user_form.h"

namespace sim::forms {

nlohmann::json DialogSnapshot(const kiravel::forms::UserForm& form);
nlohmann::json ControlSnapshot(const kiravel::forms::Control& control);
// "#RRGGBB" of an OLE colour; system colours are resolved as the simulated desktop shows them.
std::string ColorText(kiravel::forms::OleColor color);

}  // namespace sim::forms
