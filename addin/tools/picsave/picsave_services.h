#pragma once
// What the export dialog and the save-file dialog ask of the engine (cls01PicSave): the save
// drive test, whether background error checking matters, and special folders.

#include <cstdint>
#include <optional>
#include <string>

namespace kiravel {

class PicSaveServices {
 public:
  virtual ~PicSaveServices() = default;
  // Why the drive of the path cannot take the picture; nullopt when it can.
  virtual std::optional<std::string> CheckSaveDrive(const std::string& path) = 0;
  virtual bool IsBackgroundCheckingRelevant() = 0;
  virtual std::string GetSpecialFolder(int32_t csidl) = 0;
};

}  // namespace kiravel
