#pragma once
// Program start of both setup programs: only one of them runs at a time on a machine.

#include <functional>

#include "addin/shared/win/processes.h"

namespace kiravel::setup {

// Ends at once, silently, when the mutex "Quorvane_RegisterServer" exists; otherwise creates
// it, runs the program, and releases and closes it again. Answers whether the program ran.
bool RunSingleInstance(win::Processes& processes, const std::function<void()>& program);

}  // namespace kiravel::setup
