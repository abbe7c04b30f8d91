#include "sim/common/event_transcript.h"

#include <nlohmann/json.hpp>

namespace sim {

namespace {

using nlohmann::json;

template <typename Value>
void PutIf(json& object, const char* key, const std::optional<Value>& value) {
  if (value) object[key] = *value;
}

json Body(const MessageBoxSeen& box) {
  json body = {{"title", box.title},
               {"text", box.text},
               {"icon", box.icon},
               {"buttons", box.buttons},
               {"defaultButton", box.defaultButton}};
  if (box.help) body["help"] = {{"file", box.help->file}, {"context", box.help->context}};
  if (const auto& place = box.position) {
    body["position"] = {{"left", place->left},
                        {"top", place->top},
                        {"width", place->width},
                        {"height", place->height}};
  }
  PutIf(body, "answer", box.answer);
  return body;
}

json Body(const InputBoxSeen& box) {
  return {{"title", box.title},
          {"prompt", box.prompt},
          {"answer", box.answer ? json(*box.answer) : json(nullptr)}};
}

json Body(const DialogSeen& dialog) {
  json controls = json::object();
  for (const auto& [name, control] : dialog.controls) controls[name] = ControlShownJson(control);
  return {{"name", dialog.name},
          {"caption", dialog.caption},
          {"page", dialog.page},
          {"focus", dialog.focus ? json(*dialog.focus) : json(nullptr)},
          {"controls", controls}};
}

json Body(const StatusBarText& status) { return status.text; }

json Body(const HelpShown& help) { return {{"file", help.file}, {"topic", help.topic}}; }

json Body(const FileDialogSeen& seen) {
  return {{"title", seen.title},
          {"folder", seen.folder},
          {"fileName", seen.fileName},
          {"fileType", seen.fileType},
          {"ok", seen.okText},
          {"cancel", seen.cancelText},
          {"answer", seen.answer ? json(*seen.answer) : json(nullptr)}};
}

// A row of one column is its text; a row of several, the list of their texts.
json ListRows(const std::vector<std::vector<std::string>>& rows) {
  json list = json::array();
  for (const auto& row : rows) list.push_back(row.size() == 1 ? json(row.front()) : json(row));
  return list;
}

}  // namespace

std::string EventKind(const Event& event) {
  static const char* const kKinds[] = {"messageBox", "inputBox", "dialog",
                                       "statusBar",  "help",     "fileDialog"};
  static_assert(std::size(kKinds) == std::variant_size_v<Event>);
  return kKinds[event.index()];
}

json EventBody(const Event& event) {
  return std::visit([](const auto& seen) { return Body(seen); }, event);
}

json EventsJson(const EventLog& log) {
  json list = json::array();
  for (const Event& event : log.All()) list.push_back({{EventKind(event), EventBody(event)}});
  return list;
}

std::vector<json> OfKind(const EventLog& log, const std::string& kind) {
  std::vector<json> bodies;
  for (const Event& event : log.All()) {
    if (EventKind(event) == kind) bodies.push_back(EventBody(event));
  }
  return bodies;
}

json ControlShownJson(const ControlShown& control) {
  json shown = {{"enabled", control.enabled}, {"visible", control.visible}};
  PutIf(shown, "page", control.page);
  PutIf(shown, "caption", control.caption);
  PutIf(shown, "bold", control.bold);
  PutIf(shown, "value", control.checked);
  PutIf(shown, "value", control.value);
  PutIf(shown, "min", control.min);
  PutIf(shown, "max", control.max);
  PutIf(shown, "text", control.text);
  if (control.list) shown["list"] = ListRows(*control.list);
  PutIf(shown, "listIndex", control.listIndex);
  PutIf(shown, "selected", control.selected);
  PutIf(shown, "columnWidths", control.columnWidths);
  PutIf(shown, "backColor", control.backColor);
  PutIf(shown, "specialEffect", control.specialEffect);
  PutIf(shown, "picture", control.picture);
  return shown;
}

}  // namespace sim
