#pragma once
// A whole simulated Windows machine for the setup programs: desktop, system facts, registry,
// files and processes, built from the "machine" object of a setup scenario and written back
// in the same shape.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/common/event_log.h"
#include "sim/common/person.h"
#include "sim/windows/file_system_sim.h"
#include "sim/windows/processes_regsvr32.h"
#include "sim/windows/processes_sim.h"
#include "sim/windows/registry_sim.h"
#include "sim/windows/sim_desktop.h"
#include "sim/windows/sim_system_info.h"

namespace sim::windows {

// A machine description that cannot be built; path names the faulty JSON member.
class MachineFormatError : public std::runtime_error {
 public:
  MachineFormatError(std::string path, const std::string& message)
      : std::runtime_error(path + ": " + message), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct SimMachine {
  SimMachine(EventLog& log, Person& person) : desktop(log, person), processes(files) {}

  // Makes the user an administrator or not: the token's groups and the registry's rights.
  void SetAdministrator(bool administrator);
  // Puts the system folder and its regsvr32.exe in place; regsvr32 calls registrationEntry.
  void SetSystemDirectory(const std::string& folder);

  SimDesktop desktop;
  SimSystemInfo system;
  SimRegistry registry;
  SimFileSystem files;
  SimProcesses processes;
  // The add-in DLL's DllRegisterServer / DllUnregisterServer, given by the composition root.
  RegistrationEntry registrationEntry;
};

// Process id of the windows the description puts on the desktop (another program's).
inline constexpr Dword kOtherProgramProcessId = 3000;

// Builds the described state into a new machine; jsonPath names the description in errors.
void LoadMachine(const nlohmann::json& description, SimMachine& machine,
                 const std::string& jsonPath = "machine");
// The files and the registry as they stand, in the description's shape.
nlohmann::json SaveMachine(const SimMachine& machine);

}  // namespace sim::windows
