#pragma once
// The scripted person in front of the real dialogs of Quorvane.dll (the Win32 toolkit), on the
// calling thread: a dialog shown is read off its windows and noted as a "dialog" event (again
// when it switches pages while it shows), and the scenario's dialog steps are performed on it
// with real input — mouse presses and releases on the control's window, keys, typed
// characters, list rows clicked — from a thread timer that the dialog's own message loop runs.

#include <windows.h>

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "player/step_person.h"
#include "sim/common/event_log.h"

namespace kiravel::win32::player {

class RealDialogs {
 public:
  RealDialogs(sim::EventLog& log, ::player::StepPerson& person);
  ~RealDialogs();
  RealDialogs(const RealDialogs&) = delete;
  RealDialogs& operator=(const RealDialogs&) = delete;

 private:
  static LRESULT CALLBACK ActivationHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK Act(HWND, UINT, UINT_PTR timer, DWORD);
  void Shown(HWND dialog);
  void PictureForTheDocumentation(const wchar_t* suffix) const;
  void PerformNextStep();
  void Perform(const std::string& verb, const nlohmann::json& argument);

  sim::EventLog& log_;
  ::player::StepPerson& person_;
  HHOOK activation_ = nullptr;
  HHOOK messages_ = nullptr;
  HWND dialog_ = nullptr;  // the dialog the steps go to
  long seenShowing_ = 0;
};

}  // namespace kiravel::win32::player
