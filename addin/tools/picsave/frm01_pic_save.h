#pragma once
// The picture export dialog: page 0 of mpgBase takes the rendering, the gridline, object and
// heading options, the file format, the clipboard format and the destination; page 1 offers
// what to do with the saved file. The engine selects the page; the tabs do not show.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/addin_context.h"
#include "addin/core/host/range.h"
#include "addin/shared/cls00_check_box_event.h"
#include "addin/shared/tool_dialog.h"
#include "addin/tools/picsave/picsave_services.h"

namespace kiravel {

namespace fm = forms;

// What PrepareDialog takes from the engine besides itself and the title.
struct PicSaveDialogInputs {
  bool isChartSheet = false;
  bool isRange = false;
  std::string defaultBase;  // the default path without extension
  std::string formatCode;   // "GIF", "JPG", "PNG" or "EMF"
  bool emfBlocked = false;
  int32_t copyMode = 1;  // 1 as on screen, 2 as printed
  bool gridlines = true;
  bool objects = true;
  bool headings = false;
  std::shared_ptr<host::Range> targetRange;
  bool headingsBlocked = false;
  bool objectsHidden = false;
  int32_t copyFormat = 2;  // 2 bitmap, -4147 picture, 0 a chart
};

class frm01PicSave : public ToolDialog {
 public:
  explicit frm01PicSave(AddinContext& context);

  int32_t PrepareDialog(PicSaveServices& engine, const std::string& title,
                        const PicSaveDialogInputs& inputs);
  int32_t PrepareAfterSave(bool paintAvailable, bool ieAvailable, bool associationAvailable,
                           int32_t lastOperation);

  // Read by the engine after page 0.
  std::string FilePath() const { return lblFile.Caption(); }
  std::string FormatCode;
  int32_t CopyMode() const { return optImageScreen.Value() ? 1 : 2; }
  int32_t CopyFormat() const { return optCopyBitmap.Value() ? 2 : -4147; }
  bool GridLines() const { return chkGridLine.Value(); }
  bool Headings() const { return chkHeadings.Value(); }
  bool Objects() const { return chkObject.Value(); }
  // Read after page 1: 2 Paint, 3 Internet Explorer, 4 the associated program, else 1.
  int32_t Operation() const;

  fm::MultiPage& mpgBase = Add<fm::MultiPage>("mpgBase");
  // Page 0.
  fm::Label& lblCaption = Add<fm::Label>("lblCaption", &mpgBase, 0);
  fm::Label& lblFix1_2 = Add<fm::Label>("lblFix1_2", &mpgBase, 0);
  fm::Label& lblOutputImage = Add<fm::Label>("lblOutputImage", &mpgBase, 0);
  fm::OptionButton& optImageScreen = Add<fm::OptionButton>("optImageScreen", &mpgBase, 0);
  fm::OptionButton& optImagePrinter = Add<fm::OptionButton>("optImagePrinter", &mpgBase, 0);
  fm::Label& lblLine1 = Add<fm::Label>("lblLine1", &mpgBase, 0);
  fm::Label& lblLine2 = Add<fm::Label>("lblLine2", &mpgBase, 0);
  fm::CheckBox& chkGridLine = Add<fm::CheckBox>("chkGridLine", &mpgBase, 0);
  fm::CheckBox& chkObject = Add<fm::CheckBox>("chkObject", &mpgBase, 0);
  fm::CheckBox& chkHeadings = Add<fm::CheckBox>("chkHeadings", &mpgBase, 0);
  fm::Label& lblFix1_3 = Add<fm::Label>("lblFix1_3", &mpgBase, 0);
  fm::Label& lblFileFormat = Add<fm::Label>("lblFileFormat", &mpgBase, 0);
  fm::OptionButton& optFileGif = Add<fm::OptionButton>("optFileGif", &mpgBase, 0);
  fm::OptionButton& optFileJpeg = Add<fm::OptionButton>("optFileJpeg", &mpgBase, 0);
  fm::OptionButton& optFilePng = Add<fm::OptionButton>("optFilePng", &mpgBase, 0);
  fm::OptionButton& optFileEmf = Add<fm::OptionButton>("optFileEmf", &mpgBase, 0);
  fm::Label& lblFix1_4 = Add<fm::Label>("lblFix1_4", &mpgBase, 0);
  fm::Label& lblCopyFormat = Add<fm::Label>("lblCopyFormat", &mpgBase, 0);
  fm::OptionButton& optCopyPicture = Add<fm::OptionButton>("optCopyPicture", &mpgBase, 0);
  fm::OptionButton& optCopyBitmap = Add<fm::OptionButton>("optCopyBitmap", &mpgBase, 0);
  fm::Label& lblFix1_1 = Add<fm::Label>("lblFix1_1", &mpgBase, 0);
  fm::Frame& fraFile = Add<fm::Frame>("fraFile", &mpgBase, 0);
  fm::Label& lblFile = Add<fm::Label>("lblFile", &fraFile);
  fm::CommandButton& cmdFile = Add<fm::CommandButton>("cmdFile", &mpgBase, 0);
  fm::CommandButton& cmdOK = Add<fm::CommandButton>("cmdOK", &mpgBase, 0);
  fm::CommandButton& cmdCancel = Add<fm::CommandButton>("cmdCancel", &mpgBase, 0);
  fm::CommandButton& cmdHelp = Add<fm::CommandButton>("cmdHelp", &mpgBase, 0);
  // Page 1.
  fm::Label& lblFix2_1 = Add<fm::Label>("lblFix2_1", &mpgBase, 1);
  fm::OptionButton& optOpenEnd = Add<fm::OptionButton>("optOpenEnd", &mpgBase, 1);
  fm::OptionButton& optOpenPaint = Add<fm::OptionButton>("optOpenPaint", &mpgBase, 1);
  fm::OptionButton& optOpenIE = Add<fm::OptionButton>("optOpenIE", &mpgBase, 1);
  fm::OptionButton& optOpenRef = Add<fm::OptionButton>("optOpenRef", &mpgBase, 1);
  fm::CommandButton& cmdOpen = Add<fm::CommandButton>("cmdOpen", &mpgBase, 1);
  // Below both pages.
  fm::Label& lblCopyright = Add<fm::Label>("lblCopyright");

 protected:
  bool AcceptEntries() override;
  void ReleaseOnUnload() override;

 private:
  void LayOut();
  void BindEvents();
  void ChooseFormat(fm::OptionButton& option, const std::string& code);
  void ShowPath(const std::string& path);
  std::string DefaultPath() const;
  void cmdFile_Click();
  void cmdOpen_Click();
  // The crossing-shapes question of OK (check 4).
  bool ShapesCrossTheRangeEdges() const;

  PicSaveServices* engine_ = nullptr;
  std::string defaultBase_;
  std::shared_ptr<host::Range> targetRange_;
  std::array<std::unique_ptr<cls00CheckBoxEvent>, 3> checkBoxEvents_;
};

}  // namespace kiravel
