#include "win32/player/real_message_boxes.h"

#include <string>

#include "win32/bridge/bridge.h"
#include "win32/player/real_dialog_reader.h"

namespace kiravel::win32::player {
namespace {

constexpr char kHelpButton[] = "Help";

// The button that closes a box without choosing anything, once the run has stopped.
int Dismissal(const std::string& buttons) {
  if (buttons.find("Cancel") != std::string::npos) return IDCANCEL;
  if (buttons.rfind("Yes", 0) == 0) return IDNO;
  if (buttons.rfind("Abort", 0) == 0) return IDABORT;
  return IDOK;
}

// What the Help button and F1 do: the box gets WM_HELP for its Help button, and calls the
// help routine it was given with its help context.
void AskForHelp(HWND box) {
  HWND button = ::GetDlgItem(box, IDHELP);
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = IDHELP;
  info.hItemHandle = button;
  info.dwContextId = ::GetWindowContextHelpId(box);
  ::SendMessageW(box, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  if (::IsWindowVisible(window) && IsToolkitDialog(window)) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// Whether a dialog of the DLL shows on this thread: the add-in centres every box over its
// dialog with a CBT hook, where it could move it, and the event says where the box went.
bool OverDialog() {
  bool found = false;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindShownDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

RealMessageBoxes::RealMessageBoxes(sim::EventLog& log, sim::Person& person, HelpRecorder& help)
    : log_(log),
      person_(person),
      help_(help),
      answerer_([this](const MessageBoxView& box) { return Answer(box); }) {}

int RealMessageBoxes::Answer(const MessageBoxView& shown) {
  // After a failure nothing more is seen: the boxes only go away.
  if (bridge::HasForeignFailure()) return Dismissal(shown.buttons);
  sim::MessageBoxSeen seen{shown.title, shown.text, shown.icon, shown.buttons, shown.defaultButton};
  RECT place{};
  if (OverDialog() && ::GetWindowRect(shown.window, &place)) {
    seen.position = sim::ScreenPlace{place.left, place.top, place.right - place.left, place.bottom - place.top};
  }
  // The Help button is not one of the choices: what it opens is the box's help, read by
  // pressing it (the box stays).
  const auto help = seen.buttons.rfind(kHelpButton);
  if (help != std::string::npos && help + 4 == seen.buttons.size()) {
    seen.buttons.erase(help);
    help_.BeginReading();
    AskForHelp(shown.window);
    seen.help = help_.EndReading().value_or(sim::MessageBoxHelp{"", shown.helpContext});
  }
  sim::MessageBoxSeen& box = log_.Record(std::move(seen));
  try {
    const std::string answer = person_.AnswerMessageBox(box);
    const int id = AnswerId(answer);
    if (id == 0 || box.buttons.find(answer) == std::string::npos) {
      throw sim::ScriptError("the answer \"" + answer + "\" is not a button of the " +
                             sim::Describe(box) + " (" + box.buttons + ")");
    }
    box.answer = answer;
    return id;
  } catch (...) {
    // It cannot go through the box's message loop: the run stops when the box is gone.
    bridge::NoteForeignFailure(std::current_exception());
    return Dismissal(box.buttons);
  }
}

}  // namespace kiravel::win32::player
