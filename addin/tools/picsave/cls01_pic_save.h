#pragma once
// Picture export (command 0): the selected range, objects or chart saved as a GIF, JPEG, PNG or
// EMF file, with the settings the person picks in frm01PicSave, and then opened as the person
// chooses. Excel draws the picture: CopyPicture onto the clipboard, pasted into a work chart and
// exported through its graphic filters, or the clipboard's metafile written out.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/core/host/host.h"
#include "addin/tools/picsave/heading_frame.h"
#include "addin/tools/picsave/picsave_services.h"
#include "addin/tools/picsave/picture_target.h"

namespace kiravel {

class frm01PicSave;

class cls01PicSave : public PicSaveServices {
 public:
  explicit cls01PicSave(AddinContext& context) : context_(context) {}

  // The entry procedure; 0 when the run ended normally (also for a refusal or a cancel).
  int32_t SavePicture(std::string& title);

  std::optional<std::string> CheckSaveDrive(const std::string& path) override;
  bool IsBackgroundCheckingRelevant() override;
  std::string GetSpecialFolder(int32_t csidl) override;

 private:
  // The choices of the settings page.
  struct Choices {
    std::string path;
    std::string formatCode;
    int32_t copyMode = 1;
    int32_t copyFormat = 2;
    bool gridlines = true;
    bool headings = false;
    bool objects = true;
  };
  // What the run changed in Excel and puts back, whatever happens.
  struct Restore;

  int32_t Run(const std::string& title, Restore& restore);
  // Stop messages and warnings of step 1; false ends the run.
  bool CheckTarget(const std::string& title);
  void ReadSettings();
  void WriteSettings(const Choices& choices);
  // Steps 4 to 6: the work file holding the picture.
  std::string Render(const Choices& choices, Restore& restore);
  std::string RenderThroughChart(const Choices& choices, Restore& restore);
  std::string RenderMetafile(const Choices& choices);
  // Steps 7 to 9 after the work file: false when the copy to the destination failed as the
  // person is told.
  bool CopyToDestination(const std::string& title, const std::string& workFile,
                         const std::string& destination);
  void FollowUp(const std::string& title, frm01PicSave& dialog, const Choices& choices);

  AddinContext& context_;
  picsave::PictureTarget target_;
  bool headingsBlocked_ = false;
  bool emfBlocked_ = false;
  std::shared_ptr<host::Window> sourceWindow_;
  int32_t sourceWindowState_ = 0;
  picsave::PixelSize pixel_;
  std::string workFile_;  // the work file copied to the destination
  // The stored settings, as the dialog is given them.
  std::string formatCode_ = "GIF";
  int32_t copyMode_ = 1, copyFormat_ = 2, operation_ = 1;
  bool gridlines_ = true, objects_ = true, headings_ = false, objectsShown_ = true;
};

}  // namespace kiravel
