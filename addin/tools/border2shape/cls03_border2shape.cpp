#include "addin/tools/border2shape/cls03_border2shape.h"

#include <array>
#include <functional>

#include "addin/core/host/application.h"
#include "addin/core/host_error.h"
#include "addin/shared/help.h"
#include "addin/shared/win/message_box.h"
#include "addin/tools/border2shape/frm03_border2shape.h"

namespace kiravel {

using namespace border2shape_text;

namespace {

using RangePtr = std::shared_ptr<host::Range>;

// The borders, in the order the finish takes them off.
constexpr std::array<int32_t, 8> kAllBorders = {
    xl::xlDiagonalUp, xl::xlDiagonalDown, xl::xlEdgeLeft,       xl::xlEdgeTop,
    xl::xlEdgeBottom, xl::xlEdgeRight,    xl::xlInsideVertical, xl::xlInsideHorizontal};

std::string Progress(const char* text, int64_t done, int64_t total) {
  return text + std::to_string(done) + " / " + std::to_string(total);
}

// One row of the per-cell table: the side, whether it is drawn for the block m, and its ends.
struct CellLine {
  int32_t index;
  std::function<bool(const BorderCounts&, const host::Range& m, const host::Range& target)> drawn;
  bool fromBottom, fromRight, toBottom, toRight;  // each end at m's top or bottom, left or right
};

const std::array<CellLine, 6>& CellLines() {
  static const std::array<CellLine, 6> lines{{
      {xl::xlEdgeTop,
       [](const BorderCounts& n, const host::Range&, const host::Range&) { return n.Top > 0; },
       false, false, false, true},
      {xl::xlEdgeBottom,
       [](const BorderCounts& n, const host::Range& m, const host::Range& target) {
         return n.Bottom > 0 &&
                m.Row() + m.Rows()->Count() == target.Row() + target.Rows()->Count();
       },
       true, false, true, true},
      {xl::xlEdgeLeft,
       [](const BorderCounts& n, const host::Range&, const host::Range&) { return n.Left > 0; },
       false, false, true, false},
      {xl::xlEdgeRight,
       [](const BorderCounts& n, const host::Range& m, const host::Range& target) {
         return n.Right > 0 &&
                m.Column() + m.Columns()->Count() == target.Column() + target.Columns()->Count();
       },
       false, true, true, true},
      {xl::xlDiagonalUp,
       [](const BorderCounts& n, const host::Range&, const host::Range&) { return n.DiagUp > 0; },
       true, false, false, true},
      {xl::xlDiagonalDown,
       [](const BorderCounts& n, const host::Range&, const host::Range&) { return n.DiagDown > 0; },
       false, false, true, true},
  }};
  return lines;
}
constexpr int32_t kFirstDiagonalRow = 4;

// A joining pass over one row or column: which cell may start it, which cell's border gives a
// cell its code (none when the cell does not own the edge), where it starts and where a run
// ending at a cell ends.
struct JoinPass {
  int32_t index;
  bool horizontal;
  std::function<bool(const host::Range&)> startQualifies;
  std::function<RangePtr(const host::Range&)> owner;
  std::function<void(const host::Range&, BorderStroke&)> setBegin;
  std::function<double(const host::Range&)> runEnd;
};

RangePtr LastCellOfBlock(const host::Range& cell) {
  const RangePtr block = cell.MergeArea();
  return block->Item(block->Cells()->Count());
}

bool IsAt(const RangePtr& cell, const host::Range& other) {
  return cell->Address() == other.Address();
}

double HorizontalRunEnd(const host::Range& cell) {
  const RangePtr block = cell.MergeArea();
  return block->Left() + block->Width();
}

double VerticalRunEnd(const host::Range& cell) { return cell.Top() + cell.Height(); }

const JoinPass kRowTop{xl::xlEdgeTop,
                       true,
                       [](const host::Range& cell) { return OpensMergeArea(cell); },
                       [](const host::Range& cell) -> RangePtr {
                         const RangePtr block = cell.MergeArea();
                         return cell.Row() == block->Row() ? block->Item(1) : nullptr;
                       },
                       [](const host::Range& cell, BorderStroke& stroke) {
                         stroke.BeginX = cell.Left();
                         stroke.BeginY = stroke.EndY = cell.Top();
                       },
                       HorizontalRunEnd};

const JoinPass kLastRowBottom{xl::xlEdgeBottom,
                              true,
                              [](const host::Range& cell) {
                                const RangePtr block = cell.MergeArea();
                                return IsAt(block->Item(block->Rows()->Count(), 1), cell);
                              },
                              [](const host::Range& cell) -> RangePtr {
                                const RangePtr last = LastCellOfBlock(cell);
                                return last->Row() == cell.Row() ? last : nullptr;
                              },
                              [](const host::Range& cell, BorderStroke& stroke) {
                                stroke.BeginX = cell.Left();
                                stroke.BeginY = stroke.EndY = cell.Top() + cell.Height();
                              },
                              HorizontalRunEnd};

const JoinPass kColumnLeft{xl::xlEdgeLeft,
                           false,
                           [](const host::Range& cell) { return OpensMergeArea(cell); },
                           [](const host::Range& cell) -> RangePtr {
                             const RangePtr block = cell.MergeArea();
                             return cell.Column() == block->Column() ? block->Item(1) : nullptr;
                           },
                           [](const host::Range& cell, BorderStroke& stroke) {
                             stroke.BeginX = stroke.EndX = cell.Left();
                             stroke.BeginY = cell.Top();
                           },
                           VerticalRunEnd};

const JoinPass kLastColumnRight{xl::xlEdgeRight,
                                false,
                                [](const host::Range& cell) {
                                  const RangePtr block = cell.MergeArea();
                                  return IsAt(block->Item(1, block->Columns()->Count()), cell);
                                },
                                [](const host::Range& cell) -> RangePtr {
                                  const RangePtr last = LastCellOfBlock(cell);
                                  return last->Column() == cell.Column() ? last : nullptr;
                                },
                                [](const host::Range& cell, BorderStroke& stroke) {
                                  stroke.BeginX = stroke.EndX = cell.Left() + cell.Width();
                                  stroke.BeginY = cell.Top();
                                },
                                VerticalRunEnd};

// The code of a cell in a pass: its owner's border, or no line when it owns none.
int32_t OwnerCode(const JoinPass& pass, const host::Range& cell, BorderStroke& stroke) {
  const RangePtr owner = pass.owner(cell);
  if (!owner) return BorderStyleCode(xl::xlNone, xl::xlThin, stroke);
  return ReadBorderStyle(*owner, pass.index, stroke);
}

}  // namespace

int32_t cls03Border2Shape::ConvertBordersToShapes(std::string& title, bool& completion) {
  return ErrorNumberOf([&] { return Convert(title, completion); });
}

int32_t cls03Border2Shape::Convert(const std::string& title, bool& completion) {
  Title = title;
  host::Application& app = context_.App();
  const auto sheet = host::As<host::Worksheet>(app.ActiveSheet());
  const auto selection = host::As<host::Range>(app.Selection());
  const RangePtr target = app.Intersect({Require(selection).Cells(), Require(sheet).UsedRange()});
  if (!target) {
    context_.windows.desktop.MsgBox(kNoBorders, win::vbExclamation, Title);
    return 0;
  }

  Border2ShapeOptions options;
  const ToolDialogResult dialog = RunToolDialog<frm03Border2Shape>(
      context_,
      [&](frm03Border2Shape& form) {
        return form.PrepareDialog(title, target, kBorder2ShapeLimit);
      },
      [&](frm03Border2Shape& form) {
        options.Counts = form.Counts();
        options.ShapeRoom = form.ShapeRoom;
        options.ContinueLines = form.chkContinue.Value();
        options.DeleteBorderLines = form.chkDelBorder.Value();
        options.GroupLines = form.chkGroup.Value();
      });
  if (!dialog.Accepted()) return dialog.errorNumber;
  return DrawLines(target, options, completion);
}

int32_t cls03Border2Shape::DrawLines(const RangePtr& target, const Border2ShapeOptions& options,
                                     bool& completion) {
  host::Application& app = context_.App();
  TargetRange = target;
  Options = options;
  CreatedCount = 0;
  CreatedNames.clear();
  LastAnswer = kContinue;
  try {
    app.SetCursor(xl::xlWait);
    if (!app.DisplayStatusBar()) app.SetDisplayStatusBar(true);
    app.SetScreenUpdating(false);
    if (Options.ContinueLines) {
      DrawJoined();
    } else {
      DrawPerCell();
    }
    Finish(LastAnswer, completion);
    return 0;
  } catch (const HostError& error) {
    IgnoreErrors([&] { app.SetStatusBar(false); });
    IgnoreErrors([&] { app.SetScreenUpdating(true); });
    return error.Number();
  }
}

void cls03Border2Shape::ShowStatus(const std::string& text) {
  IgnoreErrors([&] { context_.App().SetStatusBar(text); });
  context_.windows.desktop.DoEvents();
}

int32_t cls03Border2Shape::DrawCellLines(const host::Range& cell, int32_t firstRow) {
  const RangePtr m = cell.MergeArea();
  const double left = m->Left(), top = m->Top(), right = left + m->Width(),
               bottom = top + m->Height();
  const auto& lines = CellLines();
  for (size_t row = static_cast<size_t>(firstRow); row < lines.size(); ++row) {
    const CellLine& line = lines[row];
    if (!line.drawn(Options.Counts, *m, *TargetRange)) continue;
    BorderStroke stroke;
    if (ReadBorderStyle(cell, line.index, stroke) < kFirstDrawnCode) continue;
    stroke.BeginX = line.fromRight ? right : left;
    stroke.BeginY = line.fromBottom ? bottom : top;
    stroke.EndX = line.toRight ? right : left;
    stroke.EndY = line.toBottom ? bottom : top;
    const int32_t answer = AddLineShape(stroke);
    if (answer != kContinue) return answer;
  }
  return kContinue;
}

void cls03Border2Shape::DrawPerCell() {
  const RangePtr cells = TargetRange->Cells();
  const int32_t count = cells->Count();
  for (int32_t i = 1; i <= count; ++i) {
    ShowStatus(Progress(kConverting, i, count));
    const RangePtr cell = cells->Item(i);
    if (!OpensMergeArea(*cell)) continue;
    LastAnswer = DrawCellLines(*cell, 0);
    if (LastAnswer != kContinue) return;
  }
}

void cls03Border2Shape::DrawJoined() {
  const BorderCounts& counts = Options.Counts;
  const RangePtr rows = TargetRange->Rows();
  const RangePtr columns = TargetRange->Columns();
  const int32_t rowCount = rows->Count(), columnCount = columns->Count();
  BorderStroke stroke;
  if (counts.Top > 0) {
    for (int32_t l = 1; l <= rowCount; ++l) {
      ShowStatus(Progress(kHorizontal, l, rowCount + 1));
      if ((LastAnswer = ConvertRowTopEdges(*rows->Item(l), stroke)) != kContinue) return;
    }
  }
  if (counts.Bottom > 0) {
    const int32_t k = counts.Top > 0 ? rowCount + 1 : 1;
    ShowStatus(Progress(kHorizontal, k, k));
    if ((LastAnswer = ConvertLastRowBottomEdges(*rows->Item(rowCount), stroke)) != kContinue)
      return;
  }
  if (counts.Left > 0) {
    for (int32_t k = 1; k <= columnCount; ++k) {
      ShowStatus(Progress(kVertical, k, columnCount + 1));
      if ((LastAnswer = ConvertColumnLeftEdges(*columns->Item(k), stroke)) != kContinue) return;
    }
  }
  if (counts.Right > 0) {
    const int32_t k = counts.Left > 0 ? columnCount + 1 : 1;
    ShowStatus(Progress(kVertical, k, k));
    if ((LastAnswer = ConvertLastColumnRightEdges(*columns->Item(columnCount), stroke)) !=
        kContinue)
      return;
  }
  if (counts.DiagUp > 0 || counts.DiagDown > 0) {
    const RangePtr cells = TargetRange->Cells();
    const int32_t count = cells->Count();
    for (int32_t j = 1; j <= count; ++j) {
      ShowStatus(Progress(kDiagonal, j, count));
      const RangePtr cell = cells->Item(j);
      if (!OpensMergeArea(*cell)) continue;
      if ((LastAnswer = DrawCellLines(*cell, kFirstDiagonalRow)) != kContinue) return;
    }
  }
}

namespace {

// Walks one row or column: a run of cells of one code and one colour becomes one line; runs of
// code 0 or 1 are gaps. answer is what AddLineShape answered for the last line.
template <typename AddLine>
int32_t RunPass(const JoinPass& pass, const host::Range& line, BorderStroke& stroke,
                AddLine addLine) {
  const RangePtr cells = line.Cells();
  const int32_t count = cells->Count();
  int32_t start = 0;
  for (int32_t k = 1; k <= count && start == 0; ++k) {
    const RangePtr cell = cells->Item(k);
    if (pass.startQualifies(*cell) && ReadBorderStyle(*cell, pass.index, stroke) >= kFirstDrawnCode)
      start = k;
  }
  if (start == 0) return cls03Border2Shape::kContinue;
  pass.setBegin(*cells->Item(start), stroke);
  BorderStroke next;
  RangePtr cell = cells->Item(start);
  for (int32_t i = start; i <= count; ++i) {
    const int32_t b = OwnerCode(pass, *cell, stroke);
    RangePtr following;
    int32_t d = kPastLastCellCode;
    next.Rgb = -1;
    if (i < count) {
      following = cells->Item(i + 1);
      d = OwnerCode(pass, *following, next);
    }
    if (b != d || stroke.Rgb != next.Rgb) {
      const double end = pass.runEnd(*cell);
      (pass.horizontal ? stroke.EndX : stroke.EndY) = end;
      const int32_t answer = b >= kFirstDrawnCode ? addLine(stroke) : cls03Border2Shape::kContinue;
      (pass.horizontal ? stroke.BeginX : stroke.BeginY) = end;
      if (answer != cls03Border2Shape::kContinue) return answer;
    }
    cell = following;
  }
  return cls03Border2Shape::kContinue;
}

}  // namespace

int32_t cls03Border2Shape::ConvertRowTopEdges(const host::Range& row, BorderStroke& stroke) {
  return RunPass(kRowTop, row, stroke, [this](const BorderStroke& s) { return AddLineShape(s); });
}

int32_t cls03Border2Shape::ConvertLastRowBottomEdges(const host::Range& row, BorderStroke& stroke) {
  return RunPass(kLastRowBottom, row, stroke,
                 [this](const BorderStroke& s) { return AddLineShape(s); });
}

int32_t cls03Border2Shape::ConvertColumnLeftEdges(const host::Range& column, BorderStroke& stroke) {
  return RunPass(kColumnLeft, column, stroke,
                 [this](const BorderStroke& s) { return AddLineShape(s); });
}

int32_t cls03Border2Shape::ConvertLastColumnRightEdges(const host::Range& column,
                                                       BorderStroke& stroke) {
  return RunPass(kLastColumnRight, column, stroke,
                 [this](const BorderStroke& s) { return AddLineShape(s); });
}

int32_t cls03Border2Shape::AddLineShape(const BorderStroke& stroke) {
  auto& desktop = context_.windows.desktop;
  const auto sheet = host::As<host::Worksheet>(context_.App().ActiveSheet());
  const auto shape =
      Require(sheet).Shapes()->AddLine(stroke.BeginX, stroke.BeginY, stroke.EndX, stroke.EndY);
  const auto line = shape->Line();
  line->SetStyle(stroke.LineStyle);
  line->SetDashStyle(stroke.DashStyle);
  line->SetWeight(stroke.Weight);
  line->ForeColor()->SetRgb(stroke.Rgb);
  ++CreatedCount;
  CreatedNames.push_back(shape->Name());
  if (CreatedCount == Options.ShapeRoom) {
    const int32_t answer =
        desktop.MessageBoxWithHelp(kLimitReached, win::vbOKCancel | win::vbQuestion, Title,
                                   HelpFilePath(context_), help_topic::kBorder2Shape);
    desktop.DoEvents();
    return answer;
  }
  desktop.DoEvents();
  return kContinue;
}

// With no line drawn (every border counted was of a combination no line stands for) nothing is
// selected, and the borders stay: none of them was replaced.
void cls03Border2Shape::Finish(int32_t lastAnswer, bool& completion) {
  host::Application& app = context_.App();
  if (CreatedCount > 0) {
    const auto sheet = host::As<host::Worksheet>(app.ActiveSheet());
    const auto lines = Require(sheet).Shapes()->Range(CreatedNames);
    if (lastAnswer == win::vbCancel) {
      lines->Delete();
    } else if (CreatedCount > 1 && Options.GroupLines) {
      lines->Group()->Select();
    } else {
      lines->Select();
    }
  }
  CreatedNames.clear();
  if (lastAnswer == kContinue && Options.DeleteBorderLines && CreatedCount > 0) {
    for (int32_t index : kAllBorders) TargetRange->Borders(index)->SetLineStyle(xl::xlNone);
  }
  IgnoreErrors([&] { app.SetStatusBar(false); });
  app.SetScreenUpdating(true);
  if (lastAnswer != win::vbCancel) completion = true;
}

}  // namespace kiravel
