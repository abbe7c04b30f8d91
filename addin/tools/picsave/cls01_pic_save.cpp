#include "addin/tools/picsave/cls01_pic_save.h"

#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/settings.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/picsave/frm01_pic_save.h"
#include "addin/tools/picsave/pic_save_restore.h"
#include "addin/tools/picsave/picsave_files.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel {

namespace pt = picsave_text;
using picsave::TargetKind;

namespace {

constexpr const char* kSection = "PicSave";
constexpr double kMaxPoints = 5000;
constexpr std::uint64_t kMinWorkSpace = 10240;

}  // namespace

int32_t cls01PicSave::SavePicture(std::string& title) {
  return ErrorNumberOf([&] {
    Restore restore(context_);
    return Run(title, restore);
  });
}

int32_t cls01PicSave::Run(const std::string& title, Restore& restore) {
  host::Application& app = context_.App();
  sourceWindow_ = app.ActiveWindow();
  restore.Lock();
  target_ = picsave::ClassifyTarget(context_);
  if (!CheckTarget(title)) return 0;
  ReadSettings();
  PicSaveDialogInputs inputs;
  inputs.isChartSheet = target_.kind == TargetKind::ChartSheet;
  inputs.isRange = target_.IsRange();
  inputs.defaultBase = picsave::DefaultBaseName(context_, target_);
  inputs.formatCode = formatCode_;
  inputs.emfBlocked = emfBlocked_;
  inputs.copyMode = copyMode_;
  inputs.gridlines = gridlines_;
  inputs.objects = objects_;
  inputs.headings = headings_;
  inputs.targetRange = target_.range;
  inputs.headingsBlocked = headingsBlocked_;
  inputs.objectsHidden = !objectsShown_;
  inputs.copyFormat = copyFormat_;

  frm01PicSave dialog(context_);
  struct Unloader {
    frm01PicSave& form;
    ~Unloader() {
      IgnoreErrors([this] { form.Unload(); });
    }
  } unloader{dialog};
  const int32_t prepared = dialog.PrepareDialog(*this, title, inputs);
  restore.Unlock();
  if (prepared != 0) return prepared;
  dialog.Show();
  if (dialog.ErrorNumber != 0) return dialog.ErrorNumber;
  if (dialog.Cancelled) return 0;

  app.SetCursor(xl::xlWait);
  restore.Lock();
  Choices choices;
  choices.path = dialog.FilePath();
  choices.formatCode = dialog.FormatCode;
  choices.copyMode = dialog.CopyMode();
  choices.copyFormat = dialog.CopyFormat();
  choices.gridlines = dialog.GridLines();
  choices.headings = dialog.Headings();
  choices.objects = dialog.Objects();
  WriteSettings(choices);
  app.SetScreenUpdating(false);
  const std::string workFile = Render(choices, restore);
  if (!CopyToDestination(title, workFile, choices.path)) return 0;
  FollowUp(title, dialog, choices);
  return 0;
}

bool cls01PicSave::CheckTarget(const std::string& title) {
  std::string stop;
  bool sized = true;
  if (target_.IsRange()) {
    const auto sheet = target_.range->Worksheet();
    if (sheet->ProtectContents() && sheet->EnableSelection() == xl::xlNoSelection) {
      stop = pt::kNothingSelected;
      sized = false;  // the size is taken as 0
    }
  }
  if (stop.empty() && sized) {
    const picsave::TargetSize size = picsave::SizeOf(context_, target_);
    if (size.width > kMaxPoints || size.height > kMaxPoints) stop = target_.Label() + pt::kTooLarge;
  }
  if (stop.empty()) {
    const std::string workFolder = picsave::GetWorkFolder(context_);
    if (picsave::GetDriveFreeBytes(context_, picsave::RootOf(workFolder)) < kMinWorkSpace)
      stop = pt::kNoWorkSpace;
  }
  if (!stop.empty()) {
    context_.windows.desktop.MsgBox(stop, win::vbCritical, title);
    return false;
  }
  std::string warning;
  if (target_.IsRange()) {
    const std::string obstacles = picsave::FindHeadingObstacles(context_, *target_.range);
    if (!obstacles.empty()) {
      warning = obstacles + pt::kNoHeadings;
      headingsBlocked_ = true;
    }
  }
  if (ExcelMajorVersion(context_) == 9 && target_.kind != TargetKind::ChartSheet) {
    if (!picsave::CheckMetafileSize(context_, target_, headingsBlocked_)) {
      emfBlocked_ = true;
      if (!warning.empty()) warning += "\r\n";
      warning += target_.Label() + pt::kEmfSizePrefix + pt::kEmfImpossible;
    }
  }
  if (warning.empty()) return true;
  const int32_t answer = context_.windows.desktop.MsgBox(warning + "\r\n" + pt::kContinue,
                                                         win::vbQuestion + win::vbOKCancel, title);
  return answer != win::vbCancel;
}

void cls01PicSave::ReadSettings() {
  host::Application& app = context_.App();
  objectsShown_ = ValueOr(
      [&] { return Require(app.ActiveWorkbook()).DisplayDrawingObjects() == xl::xlDisplayShapes; },
      false);
  formatCode_ = ReadTextSetting(context_, kSection, "PicFormat", "GIF");
  if (emfBlocked_ && formatCode_ == "EMF") formatCode_ = "GIF";
  copyMode_ = ReadIntSetting(context_, kSection, "CopyMode", 1);
  if (target_.IsChart()) {
    copyFormat_ = 0;
  } else {
    copyFormat_ = ReadIntSetting(context_, kSection, "CopyFormat", 2);
    if (formatCode_ == "EMF") copyFormat_ = xl::xlPicture;
  }
  if (target_.IsRange()) {
    gridlines_ = ReadBoolSetting(context_, kSection, "GridLine", true);
    objects_ = objectsShown_ && ReadBoolSetting(context_, kSection, "SaveObject", true);
    headings_ = !headingsBlocked_ && ReadBoolSetting(context_, kSection, "Headings", false);
  }
  operation_ = ReadIntSetting(context_, kSection, "Operation", 1);
}

void cls01PicSave::WriteSettings(const Choices& choices) {
  WriteSetting(context_, kSection, "PicFormat", choices.formatCode);
  WriteSetting(context_, kSection, "CopyMode", choices.copyMode);
  if (!target_.IsChart()) WriteSetting(context_, kSection, "CopyFormat", choices.copyFormat);
  if (!target_.IsRange()) return;
  WriteSetting(context_, kSection, "GridLine", choices.gridlines);
  if (objectsShown_) WriteSetting(context_, kSection, "SaveObject", choices.objects);
  if (!headingsBlocked_) WriteSetting(context_, kSection, "Headings", choices.headings);
}

std::optional<std::string> cls01PicSave::CheckSaveDrive(const std::string& path) {
  return picsave::CheckSaveDrive(context_, path);
}

bool cls01PicSave::IsBackgroundCheckingRelevant() {
  if (ExcelMajorVersion(context_) == 9) return false;
  host::Application& app = context_.App();
  if (ValueOr([&] { return app.ReferenceStyle(); }, xl::xlA1) != xl::xlR1C1) return false;
  return ValueOr([&] { return app.ErrorCheckingOptions()->BackgroundChecking(); }, false);
}

std::string cls01PicSave::GetSpecialFolder(int32_t csidl) {
  return picsave::GetSpecialFolder(context_, csidl);
}

}  // namespace kiravel
