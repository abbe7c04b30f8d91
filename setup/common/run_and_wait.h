#pragma once
// Starting regsvr32 and waiting for it.
//
// The program is always started by its full path in the system directory, given as the
// application name, so that a file named regsvr32 in the folder the setup program was started
// from, or in the current folder, is never run in its place. The arguments are those of the
// plain "regsvr32 /s ..." command lines.

#include <string>

#include "setup/common/setup_services.h"

namespace kiravel::setup {

std::string Regsvr32Path(const std::string& systemDirectory);
// "/s" or "/s /u", one blank, and the DLL path in double quotation marks.
std::string RegisterArguments(const std::string& dllPath);
std::string UnregisterArguments(const std::string& dllPath);

// Starts the program with those arguments (command line: the quoted program path, a blank,
// the arguments), waits for it without a time-out and answers true; the exit code is not
// looked at. When it cannot be started, shows the registry-access error under title and
// answers false.
bool RunAndWait(const SetupServices& services, const std::string& title,
                const std::string& program, const std::string& arguments);

}  // namespace kiravel::setup
