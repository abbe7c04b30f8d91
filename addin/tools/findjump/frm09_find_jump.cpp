#include "addin/tools/findjump/frm09_find_jump.h"

#include "addin/shared/dialog_support.h"
#include "addin/shared/find_special_cells.h"
#include "addin/shared/help.h"
#include "addin/shared/win/clipboard.h"
#include "addin/tools/findjump/value_comparison.h"

namespace kiravel::find_jump {

using namespace find_jump_text;

frm09FindJump::frm09FindJump(AddinContext& context)
    : ToolDialog(context, "frm09FindJump", help_topic::kFindJump) {
  lblFix1.SetCaption("検索元セルと同じ値／数式／書式のセルを選択します。");
  lblFix2.SetCaption("値／数式");
  lblFix3.SetCaption("検索元セルの値");
  lblFix4.SetCaption("検索元セルの数式");
  lblFix5.SetCaption("書式（条件付書式の場合は基本書式）");
  lblFix6.SetCaption("検索元セルの書式イメージ");
  lblFix7.SetCaption("罫線");
  for (fm::Label* caption : {&lblFix2, &lblFix5}) caption->SetForeColor(fm::vbNavy);
  const struct {
    fm::CaptionedControl* control;
    const char* caption;
    const char* accelerator;
  } captions[] = {{&optNotFind, "検索しない(N)", "N"},
                  {&optValue, "値(V)", "V"},
                  {&chkDistinguish, "数値と文字列を区別する(S)", "S"},
                  {&chkPrefix, "検索値に接頭辞を含める(P)", "P"},
                  {&optText, "表示された文字(X)", "X"},
                  {&optFormulaAbsolute, "数式：絶対一致(A)", "A"},
                  {&optFormulaRelative, "数式：相対一致(F)", "F"},
                  {&chkInteriorColor, "塗りつぶしの色(C)", "C"},
                  {&chkBorderLeft, "左(L)", "L"},
                  {&chkBorderTop, "上(T)", "T"},
                  {&chkBorderRight, "右(R)", "R"},
                  {&chkBorderUp, "右上り(U)", "U"},
                  {&chkBorderBottom, "下(B)", "B"},
                  {&chkBorderDown, "右下り(D)", "D"}};
  for (const auto& c : captions) {
    c.control->SetCaption(c.caption);
    c.control->SetAccelerator(c.accelerator);
  }
  for (fm::OptionButton* option : Options()) option->SetGroupName("FindOption");
  // The dividers: a dark line over a light one.
  for (fm::Label* dark : {&lblLine1, &lblLine3, &lblLine5}) dark->SetBackColor(fm::vbButtonShadow);
  for (fm::Label* light : {&lblLine2, &lblLine4, &lblLine6}) light->SetBackColor(fm::vbWhite);
  for (fm::Label* line : {&lblLine1, &lblLine2, &lblLine3, &lblLine4, &lblLine5, &lblLine6}) {
    line->SetBackStyle(fm::fmBackStyleOpaque);
  }
  for (fm::Frame* frame : {&fraValue, &fraFormula})
    frame->SetSpecialEffect(fm::fmSpecialEffectSunken);
  lblCell.SetBackColor(fm::vbWhite);
  lblCell.SetBackStyle(fm::fmBackStyleOpaque);
  lblCell.SetSpecialEffect(fm::fmSpecialEffectSunken);
  UseStandardControls(
      {.ok = &cmdOK, .cancel = &cmdCancel, .help = &cmdHelp, .copyright = &lblCopyright});
  LayOut();
  BindEvents();
}

void frm09FindJump::LayOut() {
  SetWidth(360);
  SetHeight(330);
  lblFix1.Move(6, 6, 270, 12);
  lblLine1.Move(6, 22, 270, 1);
  lblLine2.Move(6, 23, 270, 1);
  lblFix2.Move(6, 30, 100, 12);
  lblFix3.Move(12, 46, 100, 12);
  fraValue.Move(12, 60, 264, 30);
  lblValue.Move(2, 2, 256, 12);
  lblFix4.Move(12, 94, 100, 12);
  fraFormula.Move(12, 108, 264, 30);
  lblFormula.Move(2, 2, 256, 12);
  optNotFind.Move(12, 144, 120, 16);
  optValue.Move(12, 162, 120, 16);
  chkDistinguish.Move(26, 178, 150, 16);
  chkPrefix.Move(26, 194, 150, 16);
  optText.Move(12, 212, 120, 16);
  optFormulaAbsolute.Move(144, 144, 130, 16);
  optFormulaRelative.Move(144, 162, 130, 16);
  lblLine3.Move(6, 232, 270, 1);
  lblLine4.Move(6, 233, 270, 1);
  lblFix5.Move(6, 238, 200, 12);
  lblFix6.Move(12, 254, 110, 12);
  lblCell.Move(12, 268, 110, 36);
  imgCell.Move(14, 270, 106, 32);
  chkInteriorColor.Move(132, 254, 120, 16);
  lblFix7.Move(132, 272, 30, 12);
  lblLine5.Move(162, 278, 110, 1);
  lblLine6.Move(162, 279, 110, 1);
  // The first column is wider: "右上り(U)" needs more room than the one-character captions.
  chkBorderLeft.Move(132, 284, 54, 16);
  chkBorderTop.Move(188, 284, 38, 16);
  chkBorderRight.Move(228, 284, 50, 16);
  chkBorderUp.Move(132, 300, 54, 16);
  chkBorderBottom.Move(188, 300, 38, 16);
  chkBorderDown.Move(228, 300, 50, 16);
  cmdOK.Move(286, 6, 66, 22);
  cmdCancel.Move(286, 32, 66, 22);
  cmdHelp.Move(286, 58, 66, 22);
  lblCopyright.Move(6, 316, 346, 12);
  imageWidth_ = imgCell.Width();
  imageHeight_ = imgCell.Height();
}

void frm09FindJump::BindEvents() {
  for (fm::OptionButton* option : Options()) {
    option->Click.Bind([this, option] { ChooseOption(*option); });
    option->Enter.Bind([this, option] { SelectOptionOnEnter(*option, cmdOK); });
  }
  chkPrefix.Click.Bind([this] {
    if (!programChange_) prefixChoice_ = chkPrefix.Value();
    ShowValue();
    cmdOK.SetFocus();
  });
  chkDistinguish.Click.Bind([this] {
    if (!programChange_) distinguishChoice_ = chkDistinguish.Value();
    cmdOK.SetFocus();
  });
  // Pressed, the box hands the focus on and changes state at once.
  for (fm::CheckBox* box : {&chkPrefix, &chkDistinguish}) {
    box->MouseDown.Bind([this, box](int32_t, int32_t, double, double) {
      cmdOK.SetFocus();
      box->SetValue(!box->Value());
    });
  }
  BindArrowKeyRing({&cmdOK, &cmdCancel, &cmdHelp});
}

void frm09FindJump::SetByProgram(fm::CheckBox& box, bool value) {
  programChange_ = true;
  box.SetValue(value);
  programChange_ = false;
}

void frm09FindJump::ChooseOption(fm::OptionButton& option) {
  std::vector<fm::OptionButton*> others;
  for (fm::OptionButton* other : Options()) {
    if (other != &option) others.push_back(other);
  }
  ClearOtherOptions(cmdOK, others);
  if (&option == &optValue) {
    SetByProgram(chkPrefix, prefixChoice_);
    SetByProgram(chkDistinguish, distinguishChoice_);
    chkPrefix.SetEnabled(true);
    chkDistinguish.SetEnabled(NumericSource);
  } else {
    SetByProgram(chkPrefix, false);
    SetByProgram(chkDistinguish, false);
    chkPrefix.SetEnabled(false);
    chkDistinguish.SetEnabled(false);
  }
  cmdOK.SetFocus();
}

void frm09FindJump::ShowValue() {
  ShowTextInScrollFrame(*this, fraValue, lblValue,
                        chkPrefix.Value() ? prefixText_ + valueText_ : valueText_);
}

int32_t frm09FindJump::PrepareDialog(const std::shared_ptr<host::Range>& source,
                                     const std::string& prefix,
                                     const std::shared_ptr<host::Range>& searchRange,
                                     const std::string& title) {
  return Prepare(title, [&] {
    host::Application& app = context_.App();
    const Variant value = Require(source).Value();
    NumericSource = ReadsAsNumber(value);
    chkDistinguish.SetEnabled(NumericSource);
    ShowSourcePicture(source);
    valueText_ = ValueText(value);
    prefixText_ = prefix;
    prefixChoice_ = distinguishChoice_ = false;
    SetByProgram(chkPrefix, false);
    SetByProgram(chkDistinguish, false);
    ShowValue();
    const bool hasFormula = source->HasFormula() == Variant(true);
    const std::string formula =
        hasFormula ? (app.ReferenceStyle() == xl::xlA1 ? source->Formula() : source->FormulaR1C1())
                   : "";
    ShowTextInScrollFrame(*this, fraFormula, lblFormula, formula);
    int32_t status = kSpecialCellsNone;
    const bool formulasToFind =
        hasFormula && FindSpecialCells(context_, searchRange, xl::xlCellTypeFormulas, std::nullopt,
                                       status) != nullptr;
    optFormulaAbsolute.SetEnabled(formulasToFind);
    optFormulaRelative.SetEnabled(formulasToFind);
    optNotFind.SetValue(true);
    const auto boxes = FormatBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
      formatBoxEvents_[i].SetFocusTarget(cmdOK);
      formatBoxEvents_[i].SetCheckBox(*boxes[i]);
    }
  });
}

void frm09FindJump::ShowSourcePicture(const std::shared_ptr<host::Range>& source) {
  host::Application& app = context_.App();
  win::Clipboard& clipboard = context_.windows.clipboard;
  win::Metafiles& metafiles = context_.windows.metafiles;
  app.SetScreenUpdating(false);
  std::shared_ptr<host::Workbook> workbook;
  // The work workbook goes, the status bar is cleared and the source shows its moving border
  // again, however the picture came out.
  const auto finish = [&] {
    IgnoreErrors([&] {
      if (workbook) {
        workbook->SetSaved(true);
        workbook->Close(false);
      }
    });
    IgnoreErrors([&] { app.SetStatusBar(std::string()); });
    IgnoreErrors([&] { source->Copy(); });
  };
  try {
    workbook = app.Workbooks()->Add(xl::xlWBATWorksheet);
    const auto sheet = host::As<host::Worksheet>(workbook->Worksheets()->Item(1));
    const auto target = Require(sheet).Range(source->Address());
    source->EntireRow()->Copy();
    target->EntireRow()->PasteSpecial(xl::xlPasteAll);
    source->EntireColumn()->Copy();
    target->EntireColumn()->PasteSpecial(xl::xlPasteAll);
    // The base format alone, with the source's value in place of a formula.
    const auto first = target->Item(1);
    first->SetValue(source->Value());
    const auto conditions = first->FormatConditions();
    for (int32_t i = conditions->Count(); i >= 1; --i) conditions->Item(i)->Delete();
    workbook->SetDisplayDrawingObjects(xl::xlHide);
    target->CopyPicture(xl::xlScreen, xl::xlPicture);
    workbook->SetDisplayDrawingObjects(xl::xlDisplayShapes);
    if (clipboard.IsClipboardFormatAvailable(win::clipboard_format::kEnhMetafile) &&
        clipboard.OpenClipboard(0)) {
      const auto onClipboard = static_cast<win::Henhmetafile>(
          clipboard.GetClipboardData(win::clipboard_format::kEnhMetafile));
      const win::Henhmetafile copy =
          onClipboard ? metafiles.CopyEnhMetaFileA(onClipboard, nullptr) : 0;
      clipboard.CloseClipboard();
      if (copy) {
        auto picture = metafiles.OleCreatePictureIndirect(copy, true);
        if (!picture) metafiles.DeleteEnhMetaFile(copy);
        imgCell.SetPicture(std::move(picture));
      }
    }
  } catch (const HostError&) {
    finish();
    IgnoreErrors([&] { app.SetScreenUpdating(true); });
    throw;
  }
  finish();
  // Sized to the picture, zoomed when it is larger than the box, shown in the box's own size.
  imgCell.SetAutoSize(false);
  imgCell.SetAutoSize(true);
  if (imgCell.Width() > imageWidth_ || imgCell.Height() > imageHeight_)
    imgCell.SetPictureSizeMode(fm::fmPictureSizeModeZoom);
  imgCell.SetAutoSize(false);
  imgCell.SetWidth(imageWidth_);
  imgCell.SetHeight(imageHeight_);
  app.SetScreenUpdating(true);
}

SearchMode frm09FindJump::Mode() const {
  if (optValue.Value()) return SearchMode::Value;
  if (optText.Value()) return SearchMode::Text;
  if (optFormulaAbsolute.Value()) return SearchMode::Formula;
  if (optFormulaRelative.Value()) return SearchMode::FormulaR1C1;
  return SearchMode::None;
}

int32_t frm09FindJump::BorderMask() const {
  const fm::CheckBox* bits[] = {&chkBorderLeft,   &chkBorderTop, &chkBorderRight,
                                &chkBorderBottom, &chkBorderUp,  &chkBorderDown};
  int32_t mask = 0;
  for (int32_t bit = 0; bit < 6; ++bit) {
    if (bits[bit]->Value()) mask |= 1 << bit;
  }
  return mask;
}

bool frm09FindJump::AcceptEntries() {
  if (!optNotFind.Value()) return true;
  for (fm::CheckBox* box : FormatBoxes()) {
    if (box->Value()) return true;
  }
  return WarnAndStay(kNothingChosen);
}

void frm09FindJump::ReleaseOnUnload() {
  for (auto& event : formatBoxEvents_) event = cls00CheckBoxEvent();
}

}  // namespace kiravel::find_jump
