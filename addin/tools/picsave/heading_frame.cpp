#include "addin/tools/picsave/heading_frame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "addin/core/context_guard.h"
#include "addin/core/host/application.h"
#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/shared/mod00_main.h"
#include "addin/shared/win/system_info.h"
#include "addin/shared/win/window_hooks.h"
#include "addin/tools/picsave/heading_objects.h"
#include "addin/tools/picsave/met_condition.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel::picsave {

namespace {

constexpr int32_t kLastRow = 65536;
constexpr int32_t kLastColumn = 256;
// Bounds of the narrowing loops: a width never steps below zero.
constexpr int kMaxSteps = 30000;

std::shared_ptr<host::Worksheet> WorksheetAt(const host::Workbook& book, int32_t index) {
  return host::As<host::Worksheet>(book.Sheets()->Item(index));
}

// A work workbook of one worksheet with a copy of the sheet put in front of it: Sheet(1) is the
// copy, Sheet(2) the workbook's own. Close closes it unsaved; one still open when it goes is
// closed with errors ignored.
class WorkCopy {
 public:
  WorkCopy(host::Application& app, host::Worksheet& sheet)
      : book_(app.Workbooks()->Add(xl::xlWBATWorksheet)) {
    try {
      sheet.Copy(*book_->Sheets()->Item(1));
    } catch (...) {
      IgnoreErrors([this] { book_->Close(false); });
      throw;
    }
  }
  ~WorkCopy() {
    if (book_) IgnoreErrors([this] { book_->Close(false); });
  }
  WorkCopy(const WorkCopy&) = delete;
  WorkCopy& operator=(const WorkCopy&) = delete;

  host::Workbook& Book() const { return *book_; }
  std::shared_ptr<host::Worksheet> Sheet(int32_t index) const { return WorksheetAt(*book_, index); }
  void Close() {
    book_->Close(false);
    book_.reset();
  }

 private:
  std::shared_ptr<host::Workbook> book_;
};

std::shared_ptr<host::Range> Block(host::Worksheet& sheet, int32_t rows, int32_t columns) {
  const auto cells = sheet.Cells();
  return sheet.Range(cells->Item(1, 1)->Address(false, false) + ":" +
                     cells->Item(rows, columns)->Address(false, false));
}

int32_t WholePoints(double value) { return static_cast<int32_t>(value + 0.5); }

// The picture last pasted, as the selection of the active sheet.
std::shared_ptr<host::Shape> PastedPicture(AddinContext& context) {
  const auto drawing = host::As<host::DrawingSelection>(context.App().Selection());
  if (!drawing) RaiseError(91);
  return drawing->ShapeRange()->Item(1);
}

bool UsesClassicHeaderColours(AddinContext& context) {
  win::OsVersionInfoA version;
  if (!context.windows.system.GetVersionExA(version)) return true;
  const bool xpOrLater =
      version.dwPlatformId == win::platform_id::kWin32Nt &&
      (version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion > 0));
  if (!xpOrLater) return true;
  try {
    const auto shell = context.windows.com.CreateWshShell();
    return !shell->RegRead("HKCU\\Control Panel\\Appearance\\NewCurrent").empty();
  } catch (const HostError&) {
    return true;
  }
}

struct HeadingColours {
  int32_t face = 0, line = 0, text = 0;
};

int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

HeadingColours ColoursFor(AddinContext& context) {
  auto& desktop = context.windows.desktop;
  const HeadingColours system{static_cast<int32_t>(desktop.GetSysColor(win::sys_color::kBtnFace)),
                              static_cast<int32_t>(desktop.GetSysColor(win::sys_color::kBtnShadow)),
                              static_cast<int32_t>(desktop.GetSysColor(win::sys_color::kBtnText))};
  if (UsesClassicHeaderColours(context)) return system;
  switch (ExcelMajorVersion(context)) {
    case 10:
      return {Rgb(239, 237, 222), Rgb(172, 168, 153), 0};
    case 11:
      return {Rgb(239, 235, 222), Rgb(126, 125, 104), 0};
    default:
      return system;
  }
}

// Narrows a column from its width in steps of at least `step` until `stop` holds; answers the
// column's Width before the step that made it hold.
double NarrowUntil(host::Range& column, double step, const std::function<bool()>& stop) {
  double before = column.Width();
  for (int guard = 0; guard < kMaxSteps; ++guard) {
    const double characters = column.ColumnWidth().AsNumber();
    const double width = column.Width();
    before = width;
    int i = 0;
    while (column.Width() == width && characters - (step + i * 0.01) > 0 && guard + i < kMaxSteps) {
      column.SetColumnWidth(characters - (step + i * 0.01));
      ++i;
    }
    if (column.Width() == width || stop()) return before;
  }
  return before;
}

std::string ColumnLetters(const host::Range& column) {
  const std::string address = column.EntireColumn()->Address(false, false);
  return address.substr(0, address.find(':'));
}

// The width each visible column's heading label needs, in points, measured on the scratch
// sheet: its letters and "i" wrapped in the column, narrowed until the row grows.
std::map<int32_t, double> MeasureColumnLabelWidths(host::Worksheet& scratch,
                                                   const host::Range& range, double step) {
  std::map<int32_t, double> widths;
  scratch.Cells()->Clear();
  for (int32_t column = 1; column <= kLastColumn; ++column) {
    scratch.Cells()->Item(1, column)->SetValue(
        Variant(ColumnLetters(*scratch.Cells()->Item(1, column)) + "i"));
  }
  scratch.Rows()->Item(1)->AutoFit();
  scratch.Columns()->AutoFit();
  const auto row = scratch.Rows()->Item(1);
  const double baseHeight = row->Height();
  for (int32_t j = 1; j <= range.Columns()->Count(); ++j) {
    const auto source = range.Columns()->Item(j);
    if (source->EntireColumn()->Hidden().AsBool()) continue;
    const auto column = scratch.Columns()->Item(source->Column());
    column->SetWrapText(true);
    widths[source->Column()] =
        NarrowUntil(*column, step, [&] { return row->Height() > baseHeight; });
  }
  return widths;
}

// The width a row number of 1, 2 and 3 digits needs, in points, measured in column A.
std::map<int32_t, double> MeasureNumberLabelWidths(host::Worksheet& sheet, double step) {
  std::map<int32_t, double> widths;
  const auto cell = sheet.Range("A1");
  const auto column = cell->EntireColumn();
  for (const auto& [digits, value] : {std::pair{3, 100.0}, std::pair{2, 10.0}, std::pair{1, 1.0}}) {
    cell->SetValue(Variant(value));
    column->AutoFit();
    widths[digits] =
        NarrowUntil(*column, step, [&] { return cell->Text().find('#') != std::string::npos; });
  }
  cell->ClearContents();
  return widths;
}

std::shared_ptr<host::Shape> AddBox(host::Worksheet& sheet, double left, double top, double width,
                                    double height, const std::string& text, int32_t horizontal) {
  const auto box =
      sheet.Shapes()->AddTextbox(xl::msoTextOrientationHorizontal, left, top, width, height);
  box->SetText(text);
  box->SetTextAlignment(horizontal, xl::xlVAlignBottom);
  return box;
}

// The frame's text boxes on the copy, whose range starts at B2 once they are there; answers
// the line colour.
int32_t DrawHeadingBoxes(AddinContext& context, const host::Range& source, host::Worksheet& copy,
                         host::Worksheet& scratch, std::shared_ptr<host::Range> copyRange,
                         int32_t largestRow, const PixelSize& pixel) {
  host::Application& app = context.App();
  const HeadingColours colours = ColoursFor(context);
  InsertTopRow(context, copy, scratch);
  InsertLeftColumn(context, copy, scratch);
  // The copy range moved one row down and one column right.
  copyRange = copy.Cells()->Item(source.Row() + 1, source.Column() + 1);
  const bool a1 = app.ReferenceStyle() == xl::xlA1;
  std::map<int32_t, double> labelWidths;
  if (a1) {
    labelWidths = MeasureColumnLabelWidths(scratch, source, pixel.columnWidthStep);
  } else {
    labelWidths = MeasureNumberLabelWidths(copy, pixel.columnWidthStep);
  }
  const auto a1Cell = copy.Range("A1");
  a1Cell->SetValue(Variant(static_cast<double>(largestRow)));
  a1Cell->EntireRow()->AutoFit();
  a1Cell->EntireColumn()->AutoFit();
  a1Cell->ClearContents();
  const int32_t firstRow = copyRange->Row(), firstColumn = copyRange->Column();
  if (firstRow > 2) copy.Range("A2:A" + std::to_string(firstRow - 1))->EntireRow()->Delete();
  if (firstColumn > 2) {
    copy.Range(copy.Cells()->Item(1, 2)->Address(false, false) + ":" +
               copy.Cells()->Item(1, firstColumn - 1)->Address(false, false))
        ->EntireColumn()
        ->Delete();
  }
  const int32_t rows = source.Rows()->Count(), columns = source.Columns()->Count();
  std::vector<std::shared_ptr<host::Shape>> boxes;
  boxes.push_back(AddBox(copy, 0, 0, a1Cell->Width(), a1Cell->Height(), "", xl::xlHAlignCenter));
  const double headerWidth = a1Cell->Width(), headerHeight = a1Cell->Height();
  for (int32_t i = 1; i <= rows; ++i) {
    const auto row = copy.Cells()->Item(i + 1, 1);
    if (row->EntireRow()->Hidden().AsBool()) continue;
    boxes.push_back(AddBox(copy, 0, row->Top(), headerWidth, row->Height(),
                           std::to_string(source.Row() + i - 1), xl::xlHAlignCenter));
  }
  const double sheetRight =
      copy.Cells()->Item(1, kLastColumn)->Left() + copy.Cells()->Item(1, kLastColumn)->Width();
  std::shared_ptr<host::Range> lastColumn;
  for (int32_t j = 1; j <= columns; ++j) {
    const auto cell = copy.Cells()->Item(1, j + 1);
    if (cell->EntireColumn()->Hidden().AsBool()) continue;
    const int32_t sourceColumn = source.Column() + j - 1;
    const std::string label =
        a1 ? ColumnLetters(*source.Worksheet()->Cells()->Item(1, sourceColumn))
           : std::to_string(sourceColumn);
    const double needed =
        a1 ? labelWidths[sourceColumn]
           : labelWidths[static_cast<int32_t>(std::to_string(sourceColumn).size())];
    double width = cell->Width();
    int32_t alignment = xl::xlHAlignCenter;
    if (needed > width) {
      alignment = xl::xlHAlignLeft;
      width = std::min(needed, sheetRight - cell->Left());
    }
    boxes.push_back(AddBox(copy, cell->Left(), 0, width, headerHeight, label, alignment));
    lastColumn = cell;
  }
  if (lastColumn && boxes.back()->Width() > lastColumn->Width()) {
    const auto frame = copy.Shapes()->AddShape(xl::msoShapeRectangle, lastColumn->Left(), 0,
                                               lastColumn->Width(), headerHeight);
    frame->Fill()->SetVisible(false);
    frame->Line()->SetWeight(pixel.width);
    frame->Line()->ForeColor()->SetRgb(colours.line);
  }
  // The boxes take the font of the sheet's last cell when it lies outside the used range (an
  // unused cell shows the sheet's standard font), else the Normal style's.
  std::shared_ptr<host::Font> font;
  const auto last = copy.Cells()->Item(kLastRow, kLastColumn);
  if (!app.Intersect({last, copy.UsedRange()})) {
    font = last->Font();
  } else {
    font = Require(app.ActiveWorkbook()).StyleFont("Normal");
  }
  for (const auto& box : boxes) {
    const auto boxFont = box->Font();
    boxFont->SetName(font->Name().AsText());
    boxFont->SetSize(font->Size().AsNumber());
    boxFont->SetBold(font->Bold().AsBool());
    boxFont->SetItalic(font->Italic().AsBool());
    boxFont->SetUnderline(static_cast<int32_t>(font->Underline().AsNumber()));
    boxFont->SetStrikethrough(font->Strikethrough().AsBool());
    boxFont->SetColor(colours.text);
    box->Fill()->ForeColor()->SetRgb(colours.face);
    box->Line()->SetWeight(pixel.width);
    box->Line()->ForeColor()->SetRgb(colours.line);
  }
  std::vector<std::string> names;
  for (const auto& box : boxes) names.push_back(box->Name());
  copy.Shapes()->Range(names)->Group();
  return colours.line;
}

}  // namespace

void CopyWindowPlacement(host::Window& from, host::Window& to) {
  if (to.WindowState() != xl::xlNormal) return;
  to.SetLeft(from.Left());
  to.SetTop(from.Top());
  to.SetWidth(from.Width());
  to.SetHeight(from.Height());
}

void InsertTopRow(AddinContext&, host::Worksheet& sheet, host::Worksheet& scratch) {
  IgnoreErrors([&] {
    try {
      sheet.Rows()->Item(1)->Insert();
    } catch (const HostError&) {
      sheet.Rows()->Item(kLastRow)->Cut(*scratch.Rows()->Item(1));
      sheet.Rows()->Item(1)->Insert();
    }
  });
}

void InsertLeftColumn(AddinContext&, host::Worksheet& sheet, host::Worksheet& scratch) {
  IgnoreErrors([&] {
    try {
      sheet.Columns()->Item(1)->Insert();
    } catch (const HostError&) {
      sheet.Columns()->Item(kLastColumn)->Cut(*scratch.Columns()->Item(1));
      sheet.Columns()->Item(1)->Insert();
    }
  });
}

std::string FindHeadingObstacles(AddinContext& context, const host::Range& range) {
  std::string text;
  if (range.Rows()->Count() > 100 || range.Columns()->Count() > 50)
    text += picsave_text::kObstacleSize;
  const auto last = LastCellOf(range);
  if (last->Row() == kLastRow || last->Column() == kLastColumn)
    text += picsave_text::kObstacleLastLine;
  const auto sheet = range.Worksheet();
  bool cutFails = false;
  for (const auto& line : {sheet->Rows()->Item(kLastRow), sheet->Columns()->Item(kLastColumn)}) {
    try {
      line->Cut();
    } catch (const HostError&) {
      cutFails = true;
    }
  }
  IgnoreErrors([&] { context.App().SetCutCopyMode(false); });
  if (cutFails) text += picsave_text::kObstacleMerged;
  const auto reachesTheEdge = [](const host::Shape& shape) {
    const auto corner = shape.BottomRightCell();
    return corner->Row() == kLastRow || corner->Column() == kLastColumn;
  };
  bool overlapping = false;
  bool anyDrawingObject = false;
  const auto shapes = sheet->Shapes();
  for (int32_t i = 1; i <= shapes->Count(); ++i) {
    IgnoreErrors([&] {
      const auto shape = shapes->Item(i);
      if (shape->Type() == xl::msoComment) return;
      sheet->DrawingObjects(shape->Name());
      anyDrawingObject = true;
      overlapping = overlapping || reachesTheEdge(*shape);
    });
  }
  if (!anyDrawingObject) {
    for (int32_t i = 1; i <= shapes->Count(); ++i) {
      IgnoreErrors([&] {
        const auto shape = shapes->Item(i);
        if (shape->Type() == xl::msoComment) overlapping = overlapping || reachesTheEdge(*shape);
      });
    }
  }
  if (overlapping) text += picsave_text::kObstacleObject;
  return text;
}

PixelSize MeasurePixelSize(AddinContext& context, const host::Range& range) {
  host::Application& app = context.App();
  const auto sheet = range.Worksheet();
  PixelSize size;
  WorkCopy work(app, *sheet);
  const auto copy = work.Sheet(1);
  const auto scratch = work.Sheet(2);
  IgnoreErrors([&] { copy->DrawingObjects()->Delete(); });
  InsertLeftColumn(context, *copy, *scratch);
  InsertTopRow(context, *copy, *scratch);
  const auto column = copy->Columns()->Item(1);
  const double keptCharacters = column->ColumnWidth().AsNumber();
  const double keptWidth = column->Width();
  int k = 0;
  do {
    ++k;
    column->SetColumnWidth(keptCharacters - k * 0.01);
  } while (column->Width() >= keptWidth && k < kMaxSteps && keptCharacters - (k + 1) * 0.01 > 0);
  size.columnWidthStep = k * 0.01;
  size.width = keptWidth - column->Width();
  const auto row = copy->Rows()->Item(1);
  const double keptHeight = row->Height();
  k = 0;
  do {
    ++k;
    row->SetRowHeight(keptHeight - k * 0.01);
  } while (row->Height() >= keptHeight && k < kMaxSteps && keptHeight - (k + 1) * 0.01 > 0);
  size.height = keptHeight - row->Height();
  work.Close();
  sheet->Activate();
  return size;
}

bool CheckMetafileSize(AddinContext& context, const PictureTarget& target, bool headingsBlocked) {
  host::Application& app = context.App();
  app.SetScreenUpdating(false);
  const auto source = host::As<host::Worksheet>(target.sheet);
  if (!source) return true;
  WorkCopy work(app, *source);
  const auto copy = work.Sheet(1);
  const auto fresh = work.Sheet(2);
  double width = 0, height = 0;
  std::function<void()> copyPicture;
  switch (target.kind) {
    case TargetKind::Range: {
      fresh->Activate();
      int32_t offset = 0;
      if (!headingsBlocked) {
        fresh->Range("A1")->SetValue(Variant(10000.0));
        fresh->Range("A1")->EntireRow()->AutoFit();
        fresh->Range("A1")->EntireColumn()->AutoFit();
        offset = 1;
      }
      const int32_t rows = target.range->Rows()->Count(),
                    columns = target.range->Columns()->Count();
      for (int32_t i = 1; i <= rows; ++i) {
        fresh->Rows()
            ->Item(i + offset)
            ->SetRowHeight(target.range->Rows()->Item(i)->RowHeight().AsNumber());
      }
      for (int32_t j = 1; j <= columns; ++j) {
        fresh->Columns()
            ->Item(j + offset)
            ->SetColumnWidth(target.range->Columns()->Item(j)->ColumnWidth().AsNumber());
      }
      const auto block = Block(*fresh, rows + offset, columns + offset);
      block->Select();
      width = block->Width();
      height = block->Height();
      copyPicture = [block] { block->CopyPicture(xl::xlScreen, xl::xlPicture); };
      break;
    }
    case TargetKind::Objects: {
      target.shapes->Copy();
      copy->Activate();
      copy->Paste();
      const auto group = host::As<host::DrawingSelection>(app.Selection())->ShapeRange()->Group();
      group->Select();
      width = group->Width();
      height = group->Height();
      copyPicture = [group] { group->CopyPicture(xl::xlScreen, xl::xlPicture); };
      break;
    }
    case TargetKind::Object:
    case TargetKind::ChartSheet: {
      copy->Activate();
      if (target.chartObject) {
        const auto object = copy->ChartObjects(target.chartObject->Name());
        object->Select();
        width = object->Width();
        height = object->Height();
        copyPicture = [object] { object->CopyPicture(xl::xlScreen, xl::xlPicture); };
      } else {
        const auto shape = copy->Shapes()->Item(target.shapes->Item(1)->Name());
        shape->Select();
        width = shape->Width();
        height = shape->Height();
        copyPicture = [shape] { shape->CopyPicture(xl::xlScreen, xl::xlPicture); };
      }
      break;
    }
  }
  const int32_t sourceWidth = WholePoints(width), sourceHeight = WholePoints(height);
  copyPicture();
  copy->Activate();
  copy->Paste();
  const auto pasted = PastedPicture(context);
  const int32_t pastedWidth = WholePoints(pasted->Width()),
                pastedHeight = WholePoints(pasted->Height());
  work.Close();
  source->Activate();
  IgnoreErrors([&] {
    if (target.IsRange()) {
      target.range->Select();
    } else if (target.chartObject) {
      target.chartObject->Select();
    } else {
      target.shapes->Select();
    }
  });
  app.SetScreenUpdating(true);
  return pastedWidth >= sourceWidth && pastedHeight >= sourceHeight;
}

int32_t CopyWithHeadings(AddinContext& context, const PictureTarget& target, int32_t copyMode,
                         bool gridlines, bool objects, const PixelSize& pixel) {
  host::Application& app = context.App();
  const auto sourceWindow = app.ActiveWindow();
  const auto source = target.range->Worksheet();
  const int32_t largestRow = std::max<int32_t>(
      100, ValueOr([&] { return LastCellOf(*sourceWindow->VisibleRange())->Row(); }, 100));
  WorkCopy work(app, *source);
  const auto copy = work.Sheet(1);
  const auto scratch = work.Sheet(2);
  auto copyRange = host::As<host::Range>(app.Selection());
  if (!copyRange) copyRange = copy->Range(target.range->Address(false, false));
  CopyWindowPlacement(*sourceWindow, *work.Book().Windows()->Item(1));
  sourceWindow->Activate();
  context.windows.desktop.DoEvents();
  app.SetScreenUpdating(true);
  context.windows.desktop.DoEvents();
  app.SetScreenUpdating(false);
  const int32_t rows = target.range->Rows()->Count() + 1,
                columns = target.range->Columns()->Count() + 1;
  if (copyMode == 1) {
    work.Book().Windows()->Item(1)->SetDisplayGridlines(gridlines);
  } else {
    copy->PageSetup()->SetPrintGridlines(gridlines);
  }
  // Formulas are frozen to the values they show, and met conditional formats to plain formats,
  // so that inserting the frame changes nothing the picture shows.
  const auto freezeCondition = [&](host::Range& cell) {
    IgnoreErrors([&] {
      const int32_t met = FindMetCondition(context, cell);
      if (met > 0) ApplyConditionFormat(cell, *copy->Range(cell.Address(false, false)), met);
    });
  };
  const auto eachCell = [](const host::Range& cells, const std::function<void(host::Range&)>& visit) {
    const auto areas = cells.Areas();
    for (int32_t a = 1; a <= areas->Count(); ++a) {
      const auto area = areas->Item(a);
      for (int32_t c = 1; c <= area->Count(); ++c) visit(*area->Item(c));
    }
  };
  const auto visible = VisibleCellsOf(context, target.range);
  if (IsSingleCell(*target.range) || IsMergedRange(*target.range, true)) {
    const auto first = target.range->Item(1);
    copy->Range(first->Address(false, false))->SetValue(first->Value());
    freezeCondition(*first);
  } else if (visible) {
    IgnoreErrors([&] {
      eachCell(*visible->SpecialCells(xl::xlCellTypeFormulas), [&](host::Range& cell) {
        copy->Range(cell.Address(false, false))->SetValue(cell.Value());
      });
    });
    IgnoreErrors([&] {
      eachCell(*visible->SpecialCells(xl::xlCellTypeAllFormatConditions), freezeCondition);
    });
  }
  const std::vector<KeptComment> kept = PrepareObjectsOnCopy(app, *copy, copyRange, objects);
  const bool relevant = ValueOr(
      [&] {
        return ExcelMajorVersion(context) != 9 && app.ReferenceStyle() == xl::xlR1C1 &&
               app.ErrorCheckingOptions()->BackgroundChecking();
      },
      false);
  if (relevant) app.ErrorCheckingOptions()->SetBackgroundChecking(false);
  const int32_t lineColour =
      DrawHeadingBoxes(context, *target.range, *copy, *scratch, copyRange, largestRow, pixel);
  PlaceKeptComments(*copy, kept);
  sourceWindow->Activate();
  PictureTarget framed;
  framed.kind = TargetKind::Range;
  framed.range = Block(*copy, rows, columns);
  framed.sheet = copy;
  CopyTargetPicture(context, framed, copyMode, xl::xlBitmap, gridlines);
  if (relevant) IgnoreErrors([&] { app.ErrorCheckingOptions()->SetBackgroundChecking(true); });
  work.Close();
  return lineColour;
}

}  // namespace kiravel::picsave
