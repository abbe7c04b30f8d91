#include "addin/core/addin_menus.h"

namespace kiravel {

using namespace caption;

const std::vector<MenuItem>& WorksheetMenuItems() {
  static const std::vector<MenuItem> items{
      {kRemoveSelection, false, {{kRemoveLast}, {kRemoveArea}, {kRemoveCell, true}}},
      {kReverseSelect},
      {kResetLastCell},
      {kSwapArea, true},
      {kColorStripe},
      {kChangeColor},
      {kFindJump},
      {kAnalyzeCells, true},
      {kSheet2Text, true},
      {kPictureSave},
      {kDrawBorder, true},
      {kBorder2Shape},
      {kCloudyShape, false, {{kCell2Cloud}, {kForm2Cloud}}},
      {kChangeZOrder, true},
      {kShowHelp, true},
  };
  return items;
}

const std::vector<MenuItem>& ChartMenuItems() {
  static const std::vector<MenuItem> items{
      {kPictureSave},
      {kChangeZOrder, true},
      {kShowHelp, true},
  };
  return items;
}

}  // namespace kiravel
