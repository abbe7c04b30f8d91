#pragma once
// What a person sees on the simulated platform, one type per kind of event: message boxes,
// input boxes, dialogs, status-bar texts and help windows. The members are those of the
// transcript's events (docs/scenarios.md); event_transcript.h writes them in that form.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/common/file_dialog_seen.h"

namespace sim {

// The help file and context a message box's Help button opens.
struct MessageBoxHelp {
  std::string file;
  int32_t context = 0;
  bool operator==(const MessageBoxHelp&) const = default;
};

// A window's place on the screen, in pixels.
struct ScreenPlace {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ScreenPlace&) const = default;
};

struct MessageBoxSeen {
  std::string title;
  std::string text;
  std::string icon;     // "critical", "question", "exclamation", "information" or "none"
  std::string buttons;  // "OK", "OKCancel", "YesNo", "YesNoCancel", "RetryCancel", ...
  int32_t defaultButton = 1;
  std::optional<MessageBoxHelp> help{};
  std::optional<ScreenPlace> position{};  // only where a hook saw the box and could move it
  std::optional<std::string> answer{};    // the button pressed, once the person has answered
  bool operator==(const MessageBoxSeen&) const = default;
};

struct InputBoxSeen {
  std::string title;
  std::string prompt;
  std::string defaultText;              // what the box offers; the transcript leaves it out
  std::optional<std::string> answer{};  // what was typed; nullopt while open or when cancelled
  bool operator==(const InputBoxSeen&) const = default;
};

// One control of a showing dialog as a person reads it. Every control has enabled and visible;
// the rest only where the control's kind shows it.
struct ControlShown {
  bool enabled = true;
  bool visible = true;
  std::optional<int32_t> page{};         // the page of a multipage the control is on
  std::optional<std::string> caption{};  // captioned controls
  std::optional<bool> bold{};            // labels whose caption is in bold type
  std::optional<bool> checked{};         // "value" of check boxes, option and toggle buttons
  std::optional<int32_t> value{};        // "value" of spin buttons, scroll bars and multipages
  std::optional<int32_t> min{};
  std::optional<int32_t> max{};
  std::optional<std::string> text{};  // text and combo boxes
  // List rows, each the texts of its columns; listIndex and, for list boxes, the rows selected.
  std::optional<std::vector<std::vector<std::string>>> list{};
  std::optional<int32_t> listIndex{};
  std::optional<std::vector<int32_t>> selected{};
  std::optional<std::vector<double>> columnWidths{};  // list columns' widths, where set (0 hides one)
  std::optional<std::string> backColor{};  // "#RRGGBB" where the back colour shows
  std::optional<int32_t> specialEffect{};  // where it is not flat
  std::optional<std::string> picture{};    // an image's picture
  bool operator==(const ControlShown&) const = default;
};

struct DialogSeen {
  std::string name;
  std::string caption;
  int32_t page = 0;                    // the value of the form's first multipage, 0 without one
  std::optional<std::string> focus{};  // the control that has the focus
  std::map<std::string, ControlShown> controls{};
  bool operator==(const DialogSeen&) const = default;
};

struct StatusBarText {
  std::string text;
  bool operator==(const StatusBarText&) const = default;
};

struct HelpShown {
  std::string file;
  std::uintptr_t topic = 0;
  bool operator==(const HelpShown&) const = default;
};

using Event = std::variant<MessageBoxSeen, InputBoxSeen, DialogSeen, StatusBarText, HelpShown,
                           FileDialogSeen>;

// How errors name a prompt: message box "TEXT", input box "PROMPT".
std::string Describe(const MessageBoxSeen& box);
std::string Describe(const InputBoxSeen& box);

}  // namespace sim
