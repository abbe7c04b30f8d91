#pragma once
// The drawing objects and comments of a heading copy: what stays on the copy, and the comments
// that keep their place while the frame's row and column are put in front of the cells.

#include <string>
#include <vector>

#include "addin/core/host/application.h"
#include "addin/core/host/range.h"
#include "addin/core/host/sheet.h"

namespace kiravel::picsave {

// A shown comment kept on the copy, with its position from the copy range's top-left corner
// before the frame was inserted.
struct KeptComment {
  std::string name;
  double left = 0;
  double top = 0;
};

// With objects: the drawing objects whose top-left cell lies outside the copy range are deleted
// and the shown comments starting outside it hidden; the shown comments starting inside float
// free of the cells and are answered. Without objects every drawing object goes. Then the drawing
// objects move with their cells. Nothing happens on a sheet without objects.
std::vector<KeptComment> PrepareObjectsOnCopy(host::Application& app, host::Worksheet& copy,
                                              const std::shared_ptr<host::Range>& copyRange,
                                              bool objects);

// Puts each kept comment back at its place over the cells, which now begin after the frame's
// corner: its position plus the size of cell A1.
void PlaceKeptComments(host::Worksheet& copy, const std::vector<KeptComment>& kept);

}  // namespace kiravel::picsave
