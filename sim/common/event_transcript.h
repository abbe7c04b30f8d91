#pragma once
// The event log in the transcript's form (docs/scenarios.md): each event one object
// { KIND: BODY }, KIND "messageBox", "inputBox", "dialog", "statusBar", "help" or "fileDialog". The
// player writes the log this way; tests read it back the way a transcript reader would.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sim/common/event_log.h"

namespace sim {

// "messageBox", "inputBox", "dialog", "statusBar" or "help".
std::string EventKind(const Event& event);
nlohmann::json EventBody(const Event& event);
// The transcript's "events": [{ KIND: BODY }, ...].
nlohmann::json EventsJson(const EventLog& log);
// The bodies of the events of one kind, in order.
std::vector<nlohmann::json> OfKind(const EventLog& log, const std::string& kind);
// One control's entry in a "dialog" event's "controls".
nlohmann::json ControlShownJson(const ControlShown& control);

}  // namespace sim
