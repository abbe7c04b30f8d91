#pragma once
// What a person saw, in order: message boxes, input boxes, dialogs, status-bar texts, help
// windows. Each event is one kind name and a JSON body in the transcript's own vocabulary, so
// that the player writes the log as it stands and tests can read it back.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

struct Event {
  std::string kind;  // "messageBox", "inputBox", "dialog", "statusBar", "help", ...
  nlohmann::json body;
};

class EventLog {
 public:
  void Record(std::string kind, nlohmann::json body);
  const std::vector<Event>& All() const { return events_; }
  std::vector<nlohmann::json> OfKind(const std::string& kind) const;
  // The body of the latest event, for adding what is known only later (a box's answer).
  nlohmann::json& LastBody() { return events_.back().body; }
  void Clear() { events_.clear(); }
  // The transcript form: [{ kind: body }, ...].
  nlohmann::json ToJson() const;

 private:
  std::vector<Event> events_;
};

}  // namespace sim
