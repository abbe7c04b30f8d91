#include "win32/player/com_scenario_player.h"

#include <objbase.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "addin/core/dsr_addin.h"
#include "player/scenario_player.h"
#include "player/simulated_run.h"
#include "win32/bridge/bridge.h"
#include "win32/com/extensibility.h"
#include "win32/host/dispatch_host.h"
#include "win32/player/real_dialogs.h"
#include "win32/player/real_message_boxes.h"
#include "win32/player/real_settings.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::player {
namespace {

using nlohmann::json;
using ::player::LoadRun;
using ::player::PerformSteps;
using ::player::SimulatedRun;
using ::player::SimulatedSettings;
using ::player::Transcript;

constexpr long kConnectAfterStartup = 1;  // ext_cm_AfterStartup
constexpr long kDisconnectUser = 1;       // ext_dm_UserClosed

// What stopped the run out of the caller's sight (inside a COM call, in a hook) stops it here.
void RethrowForeignFailure() {
  if (auto failure = bridge::TakeForeignFailure()) std::rethrow_exception(failure);
}

// COM for this thread, for as long as the run lasts.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(::CoInitialize(nullptr))) {}
  ~ComApartment() {
    if (initialised_) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

// Quorvane.dsrAddin, created the way Excel creates a COM add-in.
class RealAddin {
 public:
  RealAddin() {
    CLSID classId{};
    if (FAILED(::CLSIDFromProgID(L"Quorvane.dsrAddin", &classId)) ||
        FAILED(::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, kIidExtensibility2,
                                  reinterpret_cast<void**>(&addin_)))) {
      throw std::runtime_error("Quorvane.dsrAddin cannot be created (is Quorvane.dll registered?)");
    }
  }
  ~RealAddin() {
    if (addin_) addin_->Release();
  }
  RealAddin(const RealAddin&) = delete;
  RealAddin& operator=(const RealAddin&) = delete;

  void Connect(const std::shared_ptr<host::Application>& application) {
    IDispatch* bridged = bridge::BridgeApplication(application);
    addin_->OnConnection(bridged, kConnectAfterStartup, nullptr, nullptr);
    bridged->Release();
    RethrowForeignFailure();
  }
  void Disconnect() {
    addin_->OnDisconnection(kDisconnectUser, nullptr);
    RethrowForeignFailure();
  }

 private:
  IDTExtensibility2* addin_ = nullptr;
};

// The text the real clipboard holds, or nothing: in the format placed there (the DLL writes
// CF_TEXT in code page 932; the scenario's text is CF_UNICODETEXT), not one Windows made from
// it with the locale's code page.
std::optional<std::string> RealClipboardText() {
  if (!::OpenClipboard(nullptr)) return std::nullopt;
  UINT format = 0;
  do {
    format = ::EnumClipboardFormats(format);
  } while (format != 0 && format != CF_TEXT && format != CF_UNICODETEXT);
  std::optional<std::string> text;
  if (HANDLE data = format ? ::GetClipboardData(format) : nullptr) {
    if (const void* locked = ::GlobalLock(data)) {
      if (format == CF_UNICODETEXT) {
        text = Utf8(static_cast<const wchar_t*>(locked));
      } else {
        const auto* bytes = static_cast<const char*>(locked);
        const int length = ::MultiByteToWideChar(932, 0, bytes, -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
        ::MultiByteToWideChar(932, 0, bytes, -1, wide.data(), length);
        wide.resize(wide.size() - 1);
        text = Utf8(wide);
      }
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

// The scenario's clipboard text on the real clipboard (none when it gives none), as another
// program would have left it. How the simulated clipboard can be made to fail, the real one
// cannot: such a scenario is refused.
bool LoadRealClipboard(const json& scenario, std::string& error) {
  const json described = scenario.value("clipboard", json::object());
  for (const char* failure :
       {"heldByAnotherWindow", "allocationFails", "lockFails", "setDataFails"}) {
    if (described.value(failure, false)) {
      error = std::string("clipboard.") + failure +
              ": the real clipboard of a --com run cannot be made to fail";
      return false;
    }
  }
  if (!::OpenClipboard(nullptr)) return true;
  ::EmptyClipboard();
  if (described.contains("text")) {
    const std::wstring text = Wide(described["text"].get<std::string>());
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
      auto* units = static_cast<wchar_t*>(::GlobalLock(memory));
      text.copy(units, text.size());
      units[text.size()] = L'\0';
      ::GlobalUnlock(memory);
      if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
  return true;
}

}  // namespace

int PlayScenarioThroughCom(const json& scenario, json& transcript, std::string& error) {
  const std::unique_ptr<SimulatedRun> run = LoadRun(scenario, error);
  if (!run) return ::player::kInvalidScenario;
  if (!LoadRealClipboard(scenario, error)) return ::player::kInvalidScenario;
  LoadRealSettings(scenario.value("settings", json::object()));

  const auto transcriptWith = [&](const json& failure) {
    return Transcript(*run, DescribeRealSettings(), RealClipboardText(), failure);
  };
  ComApartment apartment;
  int status = ::player::kCompleted;
  try {
    // Loaded before the DLL looks for HTML Help, and kept until it lets it go.
    HelpRecorder help(run->log);
    RealMessageBoxes boxes(run->log, run->person, help);
    RealDialogs dialogs(run->log, run->person);
    RealAddin addin;
    try {
      addin.Connect(run->excel.Application());
      PerformSteps(*run, {[&] { addin.Connect(run->excel.Application()); },
                          [&] { addin.Disconnect(); }, &RethrowForeignFailure});
      transcript = transcriptWith(nullptr);
    } catch (const sim::ScriptError& e) {
      transcript = transcriptWith(run->person.NamingLastStep(e.what()));
      status = ::player::kUnfinished;
    }
  } catch (const std::exception& e) {
    transcript = transcriptWith(
        run->person.NamingLastStep(std::string("the simulation failed: ") + e.what()));
    status = ::player::kUnfinished;
  }
  bridge::TakeForeignFailure();
  // A dialog ended by a failed run leaves its quit message behind.
  MSG quit{};
  while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return status;
}

int PlayScenarioThroughDispatch(const json& scenario, json& transcript, std::string& error) {
  const std::unique_ptr<SimulatedRun> run = LoadRun(scenario, error);
  if (!run) return ::player::kInvalidScenario;
  const auto transcriptWith = [&](const json& failure) {
    return Transcript(*run, SimulatedSettings(*run), std::nullopt, failure);
  };
  ComApartment apartment;
  int status = ::player::kCompleted;
  try {
    kiravel::dsrAddin addin(run->windows.Services(), &run->toolkit);
    // The simulated Excel as automation objects, and those as the host contract again.
    const auto connect = [&] {
      IDispatch* bridged = bridge::BridgeApplication(run->excel.Application());
      auto application = ApplicationFromDispatch(bridged);
      bridged->Release();
      addin.IDTExtensibility2_OnConnection(application);
      RethrowForeignFailure();
    };
    try {
      connect();
      PerformSteps(*run, {connect,
                          [&] {
                            addin.IDTExtensibility2_OnDisconnection();
                            RethrowForeignFailure();
                          },
                          &RethrowForeignFailure});
      transcript = transcriptWith(nullptr);
    } catch (const sim::ScriptError& e) {
      transcript = transcriptWith(run->person.NamingLastStep(e.what()));
      status = ::player::kUnfinished;
    }
  } catch (const std::exception& e) {
    transcript = transcriptWith(
        run->person.NamingLastStep(std::string("the simulation failed: ") + e.what()));
    status = ::player::kUnfinished;
  }
  bridge::TakeForeignFailure();
  return status;
}

}  // namespace kiravel::win32::player
