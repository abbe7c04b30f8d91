#pragma once
// Office command bars of the simulated Excel: bars holding controls, popups holding controls,
// Excel's own built-in controls with their ids, and the Click handlers bound to buttons.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/host/command_bars.h"
#include "addin/core/xl_constants.h"

namespace sim::excel {

struct ControlModel;

// The controls of a bar or a popup, in order. Shared so that a control knows where it sits.
struct ControlList {
  std::vector<std::shared_ptr<ControlModel>> items;
};

// How a built-in control follows Excel's state.
enum class BuiltInBehaviour {
  None,
  DisabledWhileEditing,  // disabled while a cell is being edited (File > New, id 18)
  PressedInDesignMode,   // State msoButtonDown while design mode is on (Design Mode, id 1605)
};

struct ControlModel {
  int32_t type = kiravel::xl::msoControlButton;
  int32_t id = 1;  // 1 for the user's own controls
  std::string caption;
  bool beginGroup = false;
  bool enabled = true;
  int32_t style = 0;  // msoButtonAutomatic
  int32_t state = kiravel::xl::msoButtonUp;
  bool builtIn = false;
  bool temporary = false;
  BuiltInBehaviour behaviour = BuiltInBehaviour::None;
  std::shared_ptr<ControlList> children;  // popups only
  std::weak_ptr<ControlList> parent;
  std::map<int, kiravel::host::ClickHandler> clickHandlers;  // by binding number
  int nextBinding = 1;

  bool IsPopup() const { return type == kiravel::xl::msoControlPopup; }
};

struct BarModel {
  std::string name;
  bool builtIn = false;
  bool temporary = false;
  bool visible = true;
  bool enabled = true;
  std::shared_ptr<ControlList> controls = std::make_shared<ControlList>();
};

class CommandBarsModel {
 public:
  // Excel's own bars: "Worksheet Menu Bar", "Chart Menu Bar" and the toolbars the probes use.
  static CommandBarsModel ExcelDefaults();

  const std::vector<std::shared_ptr<BarModel>>& Bars() const { return bars_; }
  // By name, without regard to ASCII case; nullptr when none.
  std::shared_ptr<BarModel> Find(const std::string& name) const;
  // A new bar at the end; a name already taken is refused (nullptr).
  std::shared_ptr<BarModel> AddBar(std::string name, bool temporary);
  void RemoveBar(const BarModel& bar);
  // A name for a bar added without one: "ユーザー設定 1", "ユーザー設定 2", ...
  std::string UnusedBarName() const;

  // The first control with this id, bar by bar, each searched depth first; nullptr when none.
  std::shared_ptr<ControlModel> FindControl(int32_t id) const;

  // A fresh copy of Excel's built-in control with that id (a popup with its contents), or
  // nullptr when Excel has no such control.
  static std::shared_ptr<ControlModel> CopyOfBuiltIn(int32_t id);

 private:
  std::vector<std::shared_ptr<BarModel>> bars_;
};

// Appends a control to a list, making the list its parent.
void AppendControl(const std::shared_ptr<ControlList>& list, std::shared_ptr<ControlModel> control);
// Removes a control from the list it sits in.
void RemoveControl(const ControlModel& control);
// A deep copy (children copied, handlers not).
std::shared_ptr<ControlModel> CopyControl(const ControlModel& control);
// A caption as Office compares it when looking a control up: without the access-key marks.
std::string CaptionKey(const std::string& caption);

}  // namespace sim::excel
