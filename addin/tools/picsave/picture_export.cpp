// Picture export's rendering, the copy to the destination and the follow-up (steps 4 to 9 of
// cls01PicSave::SavePicture).

#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/settings.h"
#include "addin/shared/win/clipboard.h"
#include "addin/shared/win/message_box.h"
#include "addin/shared/win/shell.h"
#include "addin/tools/picsave/cls01_pic_save.h"
#include "addin/tools/picsave/frm01_pic_save.h"
#include "addin/tools/picsave/pic_save_restore.h"
#include "addin/tools/picsave/picsave_files.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel {

namespace pt = picsave_text;
using picsave::TargetKind;

namespace {

constexpr int32_t kShowNormalFocus = 1;  // vbNormalFocus

// WriteClipboardMetafile: the clipboard's metafile copied to the file; answers the copy's handle
// (deleted again), 0 when nothing was written.
win::Henhmetafile WriteClipboardMetafile(AddinContext& context, const std::string& path) {
  auto& clipboard = context.windows.clipboard;
  auto& metafiles = context.windows.metafiles;
  if (!clipboard.IsClipboardFormatAvailable(win::clipboard_format::kEnhMetafile)) return 0;
  try {
    clipboard.OpenClipboard(0);
    const std::uintptr_t handle = clipboard.GetClipboardData(win::clipboard_format::kEnhMetafile);
    const win::Henhmetafile copy = metafiles.CopyEnhMetaFileA(handle, path.c_str());
    clipboard.CloseClipboard();
    metafiles.DeleteEnhMetaFile(copy);
    return copy;
  } catch (const HostError&) {
    IgnoreErrors([&] { clipboard.CloseClipboard(); });
    return 0;
  }
}

}  // namespace

std::string cls01PicSave::Render(const Choices& choices, Restore& restore) {
  host::Application& app = context_.App();
  IgnoreErrors([&] { sourceWindowState_ = sourceWindow_->WindowState(); });
  if (target_.IsRange()) {
    IgnoreErrors([&] {
      restore.sheet = target_.range->Worksheet();
      restore.window = sourceWindow_;
      restore.printGridlines = choices.copyMode == 2;
      restore.keptGridlines = restore.printGridlines ? restore.sheet->PageSetup()->PrintGridlines()
                                                     : sourceWindow_->DisplayGridlines();
      restore.keptDisplay =
          ValueOr([&] { return Require(app.ActiveWorkbook()).DisplayDrawingObjects(); },
                  xl::xlDisplayShapes);
      restore.excelChanged = true;
      Require(app.ActiveWorkbook())
          .SetDisplayDrawingObjects(choices.objects ? xl::xlDisplayShapes : xl::xlHide);
    });
  }
  IgnoreErrors([&] {
    const auto bar = app.CommandBars()->Item("Chart");
    if (!bar->Visible()) {
      bar->SetEnabled(false);
      restore.chartBar = bar;
    }
  });
  if (target_.IsRange()) pixel_ = picsave::MeasurePixelSize(context_, *target_.range);

  std::string workFile;
  if (choices.formatCode == "EMF") {
    workFile = RenderMetafile(choices);
  } else if (target_.IsChart()) {
    workFile = picsave::MakeWorkFileName(context_);
    target_.chart->Export(workFile, choices.formatCode);
  } else {
    workFile = RenderThroughChart(choices, restore);
  }
  // Step 6.
  if (target_.IsRange()) restore.PutBackExcel();
  app.SetScreenUpdating(true);
  restore.Unlock();
  SetExcelTopmost(context_, true, false);
  return workFile;
}

std::string cls01PicSave::RenderMetafile(const Choices& choices) {
  picsave::CopyTargetPicture(context_, target_, choices.copyMode, xl::xlPicture, choices.gridlines);
  const std::string workFile = picsave::MakeWorkFileName(context_);
  WriteClipboardMetafile(context_, workFile);
  return workFile;
}

// The picture pasted into a chart of its own size in a work workbook, and the chart exported.
std::string cls01PicSave::RenderThroughChart(const Choices& choices, Restore& restore) {
  host::Application& app = context_.App();
  const bool pictureOfRange = target_.IsRange() && choices.copyFormat == xl::xlPicture;
  int32_t lineColour = 0;
  if (target_.IsRange() && choices.headings) {
    app.SetCopyObjectsWithCells(true);
    lineColour = picsave::CopyWithHeadings(context_, target_, choices.copyMode, choices.gridlines,
                                           choices.objects, pixel_);
  } else {
    picsave::CopyTargetPicture(context_, target_, choices.copyMode, choices.copyFormat,
                               choices.gridlines);
  }
  restore.work = app.Workbooks()->Add(xl::xlWBATWorksheet);
  const auto work = restore.work;
  picsave::CopyWindowPlacement(*sourceWindow_, *work->Windows()->Item(1));
  const auto sheet = host::As<host::Worksheet>(work->Sheets()->Item(1));
  sheet->Paste();
  const auto pasted =
      Require(host::As<host::DrawingSelection>(app.Selection())).ShapeRange()->Item(1);
  double width = pasted->Width(), height = pasted->Height();
  pasted->Delete();
  if (pictureOfRange) {
    width += 2 * pixel_.width;
    height += 3 * pixel_.height;
  }
  const auto chart = work->Charts()->Add()->Location(xl::xlLocationAsObject, sheet->Name());
  const auto frameObject = chart->ChartObjectParent();
  auto& frame = Require(frameObject);
  frame.Border()->SetLineStyle(xl::xlNone);
  frame.SetWidth(width + 2 * chart->ChartArea()->Left());
  frame.SetHeight(height + 2 * chart->ChartArea()->Top());
  sourceWindow_->Activate();
  sourceWindow_->SetWindowState(sourceWindowState_);
  app.SetScreenUpdating(true);
  app.SetScreenUpdating(false);
  work->Activate();
  sheet->Activate();
  chart->Paste();
  // The pasted picture is the chart's newest drawing object.
  const auto shapes = chart->Shapes();
  const auto picture = shapes->Item(shapes->Count());
  if (pictureOfRange) {
    picture->SetWidth(width);
    picture->SetHeight(height);
  }
  if (target_.IsRange() && choices.headings) {
    double left = picture->Left(), top = picture->Top();
    if (ExcelMajorVersion(context_) != 9) {
      left += pixel_.width;
      top += pixel_.height;
    }
    const auto down = shapes->AddLine(left, top, left, picture->Height());
    down->Line()->SetWeight(pixel_.width);
    down->Line()->ForeColor()->SetRgb(lineColour);
    const auto across = shapes->AddLine(left, top, picture->Width(), top);
    across->Line()->SetWeight(pixel_.height);
    across->Line()->ForeColor()->SetRgb(lineColour);
  }
  const std::string workFile = picsave::MakeWorkFileName(context_);
  chart->Export(workFile, choices.formatCode);
  // A cell copy takes the large picture off the clipboard.
  sheet->Range("A1")->Copy();
  app.SetCutCopyMode(false);
  work->Close(false);
  restore.work.reset();
  sourceWindow_->Activate();
  sourceWindow_->SetWindowState(sourceWindowState_);
  return workFile;
}

bool cls01PicSave::CopyToDestination(const std::string& title, const std::string& workFile,
                                     const std::string& destination) {
  host::Application& app = context_.App();
  auto& files = context_.windows.files;
  const auto fail = [&](const char* reason) {
    IgnoreErrors([&] { app.SetCursor(xl::xlDefault); });
    context_.windows.desktop.MsgBox(std::string(reason) + pt::kNotSaved, win::vbCritical, title);
    IgnoreErrors([&] { files.Kill(workFile); });
    return false;
  };
  const std::int64_t length = files.FileLen(workFile);
  const std::uint64_t required = picsave::RequiredDestinationBytes(length);
  if (picsave::GetDriveFreeBytes(context_, picsave::RootOf(destination)) <= required)
    return fail(pt::kDestinationFull);
  try {
    files.FileCopy(workFile, destination);
  } catch (const HostError& error) {
    if (error.Number() == 61) return fail(pt::kDestinationFull);
    if (error.Number() == 67) return fail(pt::kTooManyFiles);
    IgnoreErrors([&] { app.SetCursor(xl::xlDefault); });
    IgnoreErrors([&] { files.Kill(workFile); });
    throw;
  }
  // Step 9 deletes the work file once the person has chosen what to do next.
  workFile_ = workFile;
  return true;
}

void cls01PicSave::FollowUp(const std::string& title, frm01PicSave& dialog,
                            const Choices& choices) {
  host::Application& app = context_.App();
  const std::string& destination = choices.path;
  const std::string code = choices.formatCode;
  // Paint: the program registered for Paint pictures, new enough for the format.
  std::string paint;
  IgnoreErrors([&] {
    const auto shell = context_.windows.com.CreateWshShell();
    paint = shell->ExpandEnvironmentText(
        shell->RegRead("HKCR\\Paint.Picture\\protocol\\StdFileEditing\\server\\"));
  });
  bool paintAvailable = false;
  if (!paint.empty() && code != "EMF") {
    if (const auto version = picsave::GetFileVersionNumbers(context_, paint)) {
      paintAvailable =
          code == "PNG" ? version->major > 4 && version->minor > 0 : version->major > 4;
    }
  }
  std::shared_ptr<win::InternetExplorer> browser;
  if (code == "GIF" || code == "JPG") {
    IgnoreErrors([&] { browser = context_.windows.com.CreateInternetExplorer(); });
  }
  bool associationAvailable = false;
  IgnoreErrors([&] {
    const auto fso = context_.windows.com.CreateFileSystemObject();
    std::string program(260, '\0');
    associationAvailable =
        context_.windows.shell.FindExecutableA(fso->GetFileName(destination),
                                               fso->GetParentFolderName(destination), program) > 32;
  });
  IgnoreErrors([&] {
    auto& desktop = context_.windows.desktop;
    desktop.SetForegroundWindow(desktop.FindWindowA(std::string("XLMAIN"), app.Caption()));
  });
  IgnoreErrors([&] { app.SetCursor(xl::xlDefault); });
  IgnoreErrors([&] { context_.windows.desktop.DoEvents(); });
  const int32_t prepared =
      dialog.PrepareAfterSave(paintAvailable, browser != nullptr, associationAvailable, operation_);
  if (prepared != 0) RaiseError(prepared);
  dialog.Show();
  if (dialog.ErrorNumber != 0) RaiseError(dialog.ErrorNumber);
  const int32_t operation = dialog.Operation();
  // Step 9.
  IgnoreErrors([&] { context_.windows.files.Kill(workFile_); });
  IgnoreErrors([&] { dialog.Unload(); });
  WriteSetting(context_, "PicSave", "Operation", operation);
  switch (operation) {
    case 2:
      context_.windows.shell.Shell(paint + " \"" + destination + "\"", kShowNormalFocus);
      break;
    case 3:
      IgnoreErrors([&] {
        browser->SetVisible(true);
        browser->Navigate("file://" + destination);
      });
      break;
    case 4: {
      const std::intptr_t result = context_.windows.shell.ShellExecuteA(
          0, "open", destination, "", "", win::show_command::kShowNormal);
      if (result <= 31)
        context_.windows.desktop.MsgBox(picsave::ShellOpenErrorText(result), win::vbCritical,
                                        title);
      break;
    }
    default:
      break;
  }
}

}  // namespace kiravel
