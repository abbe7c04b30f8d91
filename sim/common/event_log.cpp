#include "sim/common/event_log.h"

namespace sim {

void EventLog::Record(std::string kind, nlohmann::json body) {
  events_.push_back({std::move(kind), std::move(body)});
}

std::vector<nlohmann::json> EventLog::OfKind(const std::string& kind) const {
  std::vector<nlohmann::json> bodies;
  for (const auto& event : events_) {
    if (event.kind == kind) bodies.push_back(event.body);
  }
  return bodies;
}

nlohmann::json EventLog::ToJson() const {
  auto list = nlohmann::json::array();
  for (const auto& event : events_) list.push_back({{event.kind, event.body}});
  return list;
}

}  // namespace sim
