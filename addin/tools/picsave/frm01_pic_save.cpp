#include "addin/tools/picsave/frm01_pic_save.h"

#include "addin/core/host/application.h"
#include "addin/core/host/shapes.h"
#include "addin/core/host/sheet.h"
#include "addin/core/host_error.h"
#include "addin/shared/ansi_text.h"
#include "addin/shared/dialog_support.h"
#include "addin/shared/help.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/win/file_system.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/picsave/cls01_file_dialog.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel {

namespace pt = picsave_text;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string TypeDescription(const std::string& code) {
  if (code == "JPG") return "JPEG ファイル";
  if (code == "PNG") return "PNG ファイル";
  if (code == "EMF") return "EMF ファイル";
  return "GIF ファイル";
}

constexpr int32_t kMsoComment = 4;

}  // namespace

frm01PicSave::frm01PicSave(AddinContext& context)
    : ToolDialog(context, "frm01PicSave", help_topic::kPicSave) {
  mpgBase.SetStyle(fm::fmTabStyleNone);
  lblCaption.SetFontBold(true);
  for (fm::Label* heading : {&lblFix1_2, &lblFix1_3, &lblFix1_4, &lblFix1_1}) {
    heading->SetFontBold(true);
    heading->SetForeColor(fm::vbBlue);
  }
  lblFix1_2.SetCaption("出力イメージ");
  lblFix1_3.SetCaption("画像形式");
  lblFix1_4.SetCaption("コピー形式");
  lblFix1_1.SetCaption("保存ファイル：");
  const auto option = [](fm::OptionButton& button, const char* caption, const char* accelerator) {
    button.SetCaption(caption);
    button.SetAccelerator(accelerator);
  };
  option(optImageScreen, "画面イメージに合わせる(S)", "S");
  option(optImagePrinter, "印刷イメージに合わせる(P)", "P");
  option(optFileGif, "GIF", "F");
  option(optFileJpeg, "JPEG", "J");
  option(optFilePng, "PNG", "N");
  option(optFileEmf, "EMF", "E");
  option(optCopyPicture, "ピクチャ(T)", "T");
  option(optCopyBitmap, "ビットマップ(B)", "B");
  chkGridLine.SetCaption("セルの枠線(G)");
  chkGridLine.SetAccelerator("G");
  chkObject.SetCaption("セル上のオブジェクト(O)");
  chkObject.SetAccelerator("O");
  chkHeadings.SetCaption("行列番号（擬似画像）(H)");
  chkHeadings.SetAccelerator("H");
  for (fm::Label* box : {&lblOutputImage, &lblFileFormat, &lblCopyFormat})
    box->SetSpecialEffect(fm::fmSpecialEffectEtched);
  lblLine1.SetBackColor(fm::vbButtonShadow);
  lblLine2.SetBackColor(fm::vbWhite);
  fraFile.SetSpecialEffect(fm::fmSpecialEffectSunken);
  lblFile.SetWordWrap(true);
  cmdFile.SetCaption("ファイル名変更");
  lblFix2_1.SetFontBold(true);
  lblFix2_1.SetCaption("画像ファイルを保存しました。処理を選択して下さい。");
  option(optOpenEnd, "開かないで終了(E)", "E");
  option(optOpenPaint, "ペイントで開く(P)", "P");
  option(optOpenIE, "インターネットエクスプローラで開く(I)", "I");
  option(optOpenRef, "関連付けられたアプリケーションで開く(R)", "R");
  cmdOpen.SetCaption("OK");
  for (fm::OptionButton* o : {&optImageScreen, &optImagePrinter}) o->SetGroupName("OutputImage");
  for (fm::OptionButton* o : {&optFileGif, &optFileJpeg, &optFilePng, &optFileEmf})
    o->SetGroupName("FileFormat");
  for (fm::OptionButton* o : {&optCopyPicture, &optCopyBitmap}) o->SetGroupName("CopyFormat");
  for (fm::OptionButton* o : {&optOpenEnd, &optOpenPaint, &optOpenIE, &optOpenRef})
    o->SetGroupName("OpenOption");
  UseStandardControls({&cmdOK, &cmdCancel, &cmdHelp, &lblCopyright});
  LayOut();
  BindEvents();
}

void frm01PicSave::LayOut() {
  SetWidth(330);
  SetHeight(330);
  mpgBase.Move(0, 0, 330, 300);
  lblCaption.Move(8, 6, 310, 12);
  lblFix1_2.Move(8, 24, 100, 12);
  lblOutputImage.Move(8, 38, 310, 90);
  optImageScreen.Move(16, 44, 150, 16);
  optImagePrinter.Move(166, 44, 150, 16);
  lblLine1.Move(16, 64, 294, 1);
  lblLine2.Move(16, 65, 294, 1);
  chkGridLine.Move(16, 70, 150, 16);
  chkObject.Move(16, 88, 150, 16);
  chkHeadings.Move(16, 106, 150, 16);
  lblFix1_3.Move(8, 134, 100, 12);
  lblFileFormat.Move(8, 148, 150, 46);
  optFileGif.Move(16, 154, 60, 16);
  optFileJpeg.Move(80, 154, 60, 16);
  optFilePng.Move(16, 172, 60, 16);
  optFileEmf.Move(80, 172, 60, 16);
  lblFix1_4.Move(168, 134, 100, 12);
  lblCopyFormat.Move(168, 148, 150, 46);
  optCopyPicture.Move(176, 154, 130, 16);
  optCopyBitmap.Move(176, 172, 130, 16);
  lblFix1_1.Move(8, 200, 100, 12);
  fraFile.Move(8, 214, 230, 40);
  cmdFile.Move(244, 214, 74, 22);
  cmdOK.Move(8, 264, 96, 24);
  cmdCancel.Move(112, 264, 96, 24);
  cmdHelp.Move(216, 264, 96, 24);
  lblFix2_1.Move(8, 10, 310, 12);
  optOpenEnd.Move(16, 40, 290, 16);
  optOpenPaint.Move(16, 62, 290, 16);
  optOpenIE.Move(16, 84, 290, 16);
  optOpenRef.Move(16, 106, 290, 16);
  cmdOpen.Move(112, 264, 96, 24);
  lblCopyright.Move(8, 306, 310, 12);
}

void frm01PicSave::BindEvents() {
  optFileGif.Click.Bind([this] {
    if (optFileGif.Value()) ChooseFormat(optFileGif, "GIF");
  });
  optFileJpeg.Click.Bind([this] {
    if (optFileJpeg.Value()) ChooseFormat(optFileJpeg, "JPG");
  });
  optFilePng.Click.Bind([this] {
    if (optFilePng.Value()) ChooseFormat(optFilePng, "PNG");
  });
  optFileEmf.Click.Bind([this] {
    if (optFileEmf.Value()) ChooseFormat(optFileEmf, "EMF");
  });
  const auto group = [this](fm::OptionButton& self, std::vector<fm::OptionButton*> others,
                            fm::CommandButton& button) {
    self.Click.Bind([this, &self, others, &button] {
      if (self.Value()) ClearOtherOptions(button, others);
    });
    self.Enter.Bind([&self, &button] { SelectOptionOnEnter(self, button); });
  };
  group(optImageScreen, {&optImagePrinter}, cmdOK);
  group(optImagePrinter, {&optImageScreen}, cmdOK);
  group(optCopyPicture, {&optCopyBitmap}, cmdOK);
  group(optCopyBitmap, {&optCopyPicture}, cmdOK);
  group(optOpenEnd, {&optOpenPaint, &optOpenIE, &optOpenRef}, cmdOpen);
  group(optOpenPaint, {&optOpenEnd, &optOpenIE, &optOpenRef}, cmdOpen);
  group(optOpenIE, {&optOpenEnd, &optOpenPaint, &optOpenRef}, cmdOpen);
  group(optOpenRef, {&optOpenEnd, &optOpenPaint, &optOpenIE}, cmdOpen);
  for (fm::OptionButton* format : {&optFileGif, &optFileJpeg, &optFilePng, &optFileEmf}) {
    format->Enter.Bind([this, format] { SelectOptionOnEnter(*format, cmdOK); });
  }
  cmdFile.Click.Bind([this] { cmdFile_Click(); });
  cmdOpen.Click.Bind([this] { cmdOpen_Click(); });
  // The ring: OK, Cancel, Help, File.
  BindArrowKeyRing({&cmdOK, &cmdCancel, &cmdHelp, &cmdFile});
}

int32_t frm01PicSave::PrepareDialog(PicSaveServices& engine, const std::string& title,
                                    const PicSaveDialogInputs& in) {
  return Prepare(title, [&] {
    engine_ = &engine;
    optImageScreen.SetValue(true);
    lblFile.Move(0, 0, fraFile.InsideWidth(), lblFile.Height());
    mpgBase.SetValue(0);
    defaultBase_ = in.defaultBase;
    optFileEmf.SetEnabled(!in.emfBlocked);
    if (in.formatCode == "JPG") {
      optFileJpeg.SetValue(true);
    } else if (in.formatCode == "PNG") {
      optFilePng.SetValue(true);
    } else if (in.formatCode == "EMF") {
      optFileEmf.SetValue(true);
    } else {
      optFileGif.SetValue(true);
    }
    if (FormatCode.empty()) ChooseFormat(optFileGif, "GIF");  // a value already set shows no click
    if (in.copyMode == 1) {
      optImageScreen.SetValue(true);
    } else {
      optImagePrinter.SetValue(true);
    }
    if (in.isChartSheet) {
      lblCaption.SetCaption(std::string(pt::kCaptionChartSheet) + pt::kCaptionTail);
      for (fm::Control* control : std::initializer_list<fm::Control*>{
               &chkGridLine, &chkObject, &chkHeadings, &optCopyPicture, &optCopyBitmap}) {
        control->SetEnabled(false);
      }
    } else {
      if (in.isRange) {
        lblCaption.SetCaption(std::string(pt::kCaptionRange) + pt::kCaptionTail);
        chkGridLine.SetValue(in.gridlines);
        if (in.objectsHidden) {
          chkObject.SetEnabled(false);
        } else {
          chkObject.SetValue(in.objects);
        }
        if (in.headingsBlocked) {
          chkHeadings.SetEnabled(false);
        } else {
          chkHeadings.SetValue(in.headings);
        }
      } else {
        lblCaption.SetCaption(std::string(pt::kCaptionObjects) + pt::kCaptionTail);
        for (fm::Control* control :
             std::initializer_list<fm::Control*>{&chkGridLine, &chkObject, &chkHeadings}) {
          control->SetEnabled(false);
        }
      }
      if (in.copyFormat == 2) {
        optCopyBitmap.SetValue(true);
      } else if (in.copyFormat == -4147) {
        optCopyPicture.SetValue(true);
      } else {
        optCopyPicture.SetEnabled(false);
        optCopyBitmap.SetEnabled(false);
      }
      if (optCopyPicture.Enabled() && FormatCode == "EMF") {
        optCopyBitmap.SetEnabled(false);
        optCopyPicture.SetValue(true);
      }
    }
    for (std::size_t i = 0; i < checkBoxEvents_.size(); ++i) {
      checkBoxEvents_[i] = std::make_unique<cls00CheckBoxEvent>();
      checkBoxEvents_[i]->SetFocusTarget(cmdOK);
    }
    checkBoxEvents_[0]->SetCheckBox(chkGridLine);
    checkBoxEvents_[1]->SetCheckBox(chkObject);
    checkBoxEvents_[2]->SetCheckBox(chkHeadings);
    targetRange_ = in.isRange ? in.targetRange : nullptr;
  });
}

void frm01PicSave::ChooseFormat(fm::OptionButton& option, const std::string& code) {
  std::vector<fm::OptionButton*> others;
  for (fm::OptionButton* format : {&optFileGif, &optFileJpeg, &optFilePng, &optFileEmf}) {
    if (format != &option) others.push_back(format);
  }
  ClearOtherOptions(cmdOK, others);
  FormatCode = code;
  ShowPath(DefaultPath());
  if (optCopyPicture.Enabled()) {
    if (code == "EMF") {
      optCopyBitmap.SetEnabled(false);
      optCopyPicture.SetValue(true);
    } else {
      optCopyBitmap.SetEnabled(true);
    }
  }
}

std::string frm01PicSave::DefaultPath() const { return defaultBase_ + "." + Lower(FormatCode); }

void frm01PicSave::ShowPath(const std::string& path) {
  ShowTextInScrollFrame(*this, fraFile, lblFile, path);
}

void frm01PicSave::cmdFile_Click() {
  Guarded([&] {
    if (lblFile.Caption() != DefaultPath()) {
      const int32_t answer =
          MessageOverDialog(pt::kBackToDefault, win::vbQuestion + win::vbYesNoCancel);
      if (answer == win::vbYes) {
        ShowPath(DefaultPath());
        return;
      }
      if (answer == win::vbCancel) return;
    }
    cls01FileDialog fileDialog(context_);
    std::string chosen;
    const bool picked =
        fileDialog.ShowSaveDialog(*engine_, TypeDescription(FormatCode), "." + Lower(FormatCode),
                                  chosen, lblFile.Caption(), Caption());
    if (fileDialog.ErrorNumber != 0) RaiseError(fileDialog.ErrorNumber);
    if (picked && chosen != lblFile.Caption()) ShowPath(chosen);
  });
}

bool frm01PicSave::ShapesCrossTheRangeEdges() const {
  const auto sheet = targetRange_->Worksheet();
  bool crossing = false;
  IgnoreErrors([&] {
    const auto shapes = sheet->Shapes();
    for (int32_t i = 1; i <= shapes->Count() && !crossing; ++i) {
      IgnoreErrors([&] {
        const auto shape = shapes->Item(i);
        if (shape->Type() != kMsoComment) return;
        const auto first = shape->TopLeftCell();
        const auto covered =
            context_.App().Range(first->Address() + ":" + shape->BottomRightCell()->Address());
        const bool overlaps = context_.App().Intersect({covered, targetRange_}) != nullptr;
        const bool startsOutside = context_.App().Intersect({first, targetRange_}) == nullptr;
        crossing = overlaps && startsOutside;
      });
    }
  });
  if (crossing) return true;
  const bool hasObjects = ValueOr([&] { return sheet->DrawingObjects()->Count() > 0; }, false);
  if (!hasObjects) return false;
  std::vector<std::shared_ptr<host::Shape>> inside;
  return CollectShapesInRange(context_, *targetRange_, inside, true);
}

bool frm01PicSave::AcceptEntries() {
  const std::string path = lblFile.Caption();
  if (const auto refusal = engine_->CheckSaveDrive(path)) return WarnAndStay(*refusal);
  if (AnsiByteLength(context_.windows.codec, path) > 255) return WarnAndStay(pt::kPathTooLong);
  if (chkHeadings.Value() && optCopyPicture.Value()) return WarnAndStay(pt::kHeadingsNeedBitmap);
  const auto ask = [this](const char* question) {
    return MessageOverDialog(question, win::vbQuestion + win::vbYesNo) == win::vbYes;
  };
  if (chkHeadings.Value() && chkObject.Value() && targetRange_ && ShapesCrossTheRangeEdges() &&
      !ask(pt::kCrossingShapes)) {
    return false;
  }
  if (targetRange_ && chkHeadings.Value() && engine_->IsBackgroundCheckingRelevant() &&
      !ask(pt::kBackgroundChecking)) {
    return false;
  }
  const win::Dword attributes = context_.windows.files.GetFileAttributesA(path);
  const bool exists = attributes != win::file_attribute::kInvalid &&
                      !(attributes & win::file_attribute::kDirectory);
  if (exists && !ask(pt::kOverwrite)) return false;
  return true;
}

int32_t frm01PicSave::PrepareAfterSave(bool paintAvailable, bool ieAvailable,
                                       bool associationAvailable, int32_t lastOperation) {
  return ErrorNumberOf([&] {
    mpgBase.SetValue(1);
    optOpenEnd.SetValue(true);
    optOpenPaint.SetEnabled(paintAvailable);
    optOpenIE.SetEnabled(ieAvailable);
    optOpenRef.SetEnabled(associationAvailable);
    fm::OptionButton* const last[] = {nullptr, nullptr, &optOpenPaint, &optOpenIE, &optOpenRef};
    if (lastOperation >= 2 && lastOperation <= 4 && last[lastOperation]->Enabled()) {
      last[lastOperation]->SetValue(true);
    }
    cmdOpen.SetFocus();
    return 0;
  });
}

int32_t frm01PicSave::Operation() const {
  if (optOpenPaint.Value()) return 2;
  if (optOpenIE.Value()) return 3;
  if (optOpenRef.Value()) return 4;
  return 1;
}

void frm01PicSave::cmdOpen_Click() { HideInFrontOfExcel(); }

void frm01PicSave::ReleaseOnUnload() {
  targetRange_.reset();
  for (auto& sink : checkBoxEvents_) sink.reset();
  engine_ = nullptr;
}

}  // namespace kiravel
