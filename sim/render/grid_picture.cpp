#include "sim/render/grid_picture.h"

#include <algorithm>
#include <map>

#include "addin/core/xl_constants.h"
#include "sim/render/text_layout.h"

namespace sim::render {

namespace xl = kiravel::xl;

void GridLook::Resize(int rows, int columns) {
  rowPixels.assign(static_cast<std::size_t>(rows), 18);
  columnPixels.assign(static_cast<std::size_t>(columns), 72);
  cells.assign(static_cast<std::size_t>(rows) * columns, CellLook{});
}

HAlign DrawnAlignment(const CellLook& cell) {
  switch (cell.horizontal) {
    case xl::xlHAlignLeft:
    case xl::xlHAlignFill:
    case xl::xlHAlignJustify:
      return HAlign::kLeft;
    case xl::xlHAlignRight:
      return HAlign::kRight;
    case xl::xlHAlignCenter:
    case xl::xlHAlignCenterAcrossSelection:
    case xl::xlHAlignDistributed:
      return HAlign::kCenter;
    default:
      if (cell.kind == CellValueKind::kNumber) return HAlign::kRight;
      if (cell.kind == CellValueKind::kLogical || cell.kind == CellValueKind::kError)
        return HAlign::kCenter;
      return HAlign::kLeft;
  }
}

namespace {

VAlign DrawnVertical(std::int32_t v) {
  if (v == xl::xlVAlignTop) return VAlign::kTop;
  if (v == xl::xlVAlignCenter || v == xl::xlVAlignJustify || v == xl::xlVAlignDistributed)
    return VAlign::kCenter;
  return VAlign::kBottom;
}

constexpr int kLeftInset = 3;     // gridline and padding before a cell's text
constexpr int kRightInset = 2;    // padding after it (a column's text area is its width - 5)
constexpr int kIndentPixels = 9;  // one indent level, a little more than a digit

class GridPainter {
 public:
  explicit GridPainter(const GridLook& grid) : g_(grid) {
    rows_ = static_cast<int>(g_.rowPixels.size());
    columns_ = static_cast<int>(g_.columnPixels.size());
    first_ = std::clamp(g_.firstShownColumn, 0, std::max(0, columns_ - 1));
    last_ = g_.lastShownColumn < 0 ? columns_ - 1 : std::min(g_.lastShownColumn, columns_ - 1);
    columnLeft_.assign(static_cast<std::size_t>(columns_) + 1, 0);
    for (int c = 0; c < columns_; ++c) columnLeft_[c + 1] = columnLeft_[c] + g_.columnPixels[c];
    rowTop_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    for (int r = 0; r < rows_; ++r) rowTop_[r + 1] = rowTop_[r] + g_.rowPixels[r];
    mergeOf_.assign(static_cast<std::size_t>(rows_) * columns_, -1);
    for (std::size_t m = 0; m < g_.merges.size(); ++m) {
      const MergeLook& merge = g_.merges[m];
      for (int r = std::max(0, merge.firstRow); r <= std::min(rows_ - 1, merge.lastRow); ++r) {
        for (int c = std::max(0, merge.firstColumn); c <= std::min(columns_ - 1, merge.lastColumn);
             ++c) {
          mergeOf_[Index(r, c)] = static_cast<int>(m);
        }
      }
    }
    // Vertical boundaries a text overflows across, per row: no gridline is drawn there.
    openBoundary_.assign(static_cast<std::size_t>(rows_) * (columns_ + 1), false);
  }

  Scene Draw() {
    Scene scene;
    origin_ = columnLeft_[first_];
    scene.width = columnLeft_[last_ + 1] - origin_ + 1;
    scene.height = rowTop_[rows_] + 1;
    if (columns_ == 0 || rows_ == 0) return scene;
    std::vector<TextRun> texts = LayOutTexts();
    if (g_.gridlines) AddGridlines(scene);
    AddFills(scene);
    AddBorders(scene);
    for (TextRun& t : texts) scene.Add(std::move(t));
    return scene;
  }

 private:
  std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r) * columns_ + c; }
  int X(int column) const { return columnLeft_[column] - origin_; }
  bool InMerge(int r, int c) const { return mergeOf_[Index(r, c)] >= 0; }
  bool IsHead(int r, int c) const {
    const int m = mergeOf_[Index(r, c)];
    return m < 0 || (g_.merges[m].firstRow == r && g_.merges[m].firstColumn == c);
  }
  // The block a cell draws in: its merged area, or itself.
  MergeLook BlockOf(int r, int c) const {
    const int m = mergeOf_[Index(r, c)];
    if (m < 0) return MergeLook{r, c, r, c};
    MergeLook b = g_.merges[m];
    b.lastRow = std::min(b.lastRow, rows_ - 1);
    b.lastColumn = std::min(b.lastColumn, columns_ - 1);
    return b;
  }
  bool IsFree(int r, int c) const {
    return !InMerge(r, c) && g_.Cell(r, c).kind == CellValueKind::kEmpty &&
           g_.Cell(r, c).text.empty();
  }

  std::vector<TextRun> LayOutTexts() {
    std::vector<TextRun> runs;
    for (int r = 0; r < rows_; ++r) {
      if (g_.rowPixels[r] == 0) continue;
      for (int c = 0; c < columns_; ++c) {
        const CellLook& cell = g_.Cell(r, c);
        if (cell.text.empty() || !IsHead(r, c)) continue;
        const MergeLook b = BlockOf(r, c);
        if (columnLeft_[b.lastColumn + 1] == columnLeft_[b.firstColumn]) continue;  // hidden
        TextRun run;
        run.text = cell.text;
        run.font = cell.font;
        run.horizontal = DrawnAlignment(cell);
        run.vertical = DrawnVertical(cell.vertical);
        run.wrap = cell.wrap;
        run.shrink = cell.shrink && !cell.wrap;
        run.indentPixels = cell.indent * kIndentPixels;
        const double left = X(b.firstColumn) + kLeftInset;
        const double right = X(b.lastColumn + 1) - kRightInset;
        const double top = rowTop_[b.firstRow] + 1;
        const double bottom = rowTop_[b.lastRow + 1];
        run.box = Box{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top - 1)};
        Box clip{static_cast<double>(X(b.firstColumn) + 1), top,
                 static_cast<double>(X(b.lastColumn + 1) - X(b.firstColumn) - 1), bottom - top};
        const bool overflows = !cell.wrap && !run.shrink && b.firstColumn == b.lastColumn &&
                               b.firstRow == b.lastRow && cell.kind == CellValueKind::kText &&
                               cell.text.find('\n') == std::string::npos;
        if (overflows) Overflow(r, c, run, clip);
        run.clip = clip;
        // Texts of columns outside the picture only matter where they reach into it.
        const double shownLeft = 0, shownRight = X(last_ + 1);
        if (clip.Right() <= shownLeft || clip.x >= shownRight) continue;
        runs.push_back(std::move(run));
      }
    }
    return runs;
  }

  // Widens the clip over empty neighbours as far as the text needs, in the direction(s) its
  // alignment lets it run, and opens the gridlines it crosses.
  void Overflow(int r, int c, const TextRun& run, Box& clip) {
    const double needed = TextAdvance(run.font, run.text) + run.indentPixels;
    const double own = run.box.width;
    if (needed <= own) return;
    const double excess = needed - own;
    const auto grow = [&](double wanted, int step) {
      double gained = 0;
      int k = c + step;
      while (gained < wanted && k >= 0 && k < columns_ && IsFree(r, k)) {
        gained += g_.columnPixels[k];
        const int boundary = step > 0 ? k : k + 1;
        openBoundary_[static_cast<std::size_t>(r) * (columns_ + 1) + boundary] = true;
        if (step > 0) {
          clip.width += g_.columnPixels[k];
        } else {
          clip.x -= g_.columnPixels[k];
          clip.width += g_.columnPixels[k];
        }
        k += step;
      }
    };
    switch (run.horizontal) {
      case HAlign::kLeft:
        grow(excess, 1);
        break;
      case HAlign::kRight:
        grow(excess, -1);
        break;
      case HAlign::kCenter:
        grow(excess / 2, 1);
        grow(excess / 2, -1);
        break;
    }
  }

  bool VerticalGridlineAt(int r, int boundary) const {
    if (openBoundary_[static_cast<std::size_t>(r) * (columns_ + 1) + boundary]) return false;
    if (boundary > 0 && boundary < columns_) {
      const int a = mergeOf_[Index(r, boundary - 1)], b = mergeOf_[Index(r, boundary)];
      if (a >= 0 && a == b) return false;
    }
    return true;
  }
  bool HorizontalGridlineAt(int boundary, int c) const {
    if (boundary > 0 && boundary < rows_) {
      const int a = mergeOf_[Index(boundary - 1, c)], b = mergeOf_[Index(boundary, c)];
      if (a >= 0 && a == b) return false;
    }
    return true;
  }

  void AddGridlines(Scene& scene) const {
    const Stroke stroke{g_.gridColor, 1, Dash::kSolid};
    // Vertical: one line per run of rows that shows it.
    for (int boundary = first_; boundary <= last_ + 1; ++boundary) {
      if (boundary > first_ && boundary <= last_ && g_.columnPixels[boundary - 1] == 0) continue;
      const double x = X(boundary) + 0.5;
      int r = 0;
      while (r < rows_) {
        while (r < rows_ && (!VerticalGridlineAt(r, boundary) || g_.rowPixels[r] == 0)) ++r;
        if (r == rows_) break;
        const int start = r;
        while (r < rows_ && (VerticalGridlineAt(r, boundary) || g_.rowPixels[r] == 0)) ++r;
        scene.Add(Line{Point{x, static_cast<double>(rowTop_[start])},
                       Point{x, static_cast<double>(rowTop_[r] + 1)}, stroke});
      }
    }
    for (int boundary = 0; boundary <= rows_; ++boundary) {
      if (boundary > 0 && boundary < rows_ && g_.rowPixels[boundary - 1] == 0) continue;
      const double y = rowTop_[boundary] + 0.5;
      int c = first_;
      while (c <= last_) {
        while (c <= last_ && (!HorizontalGridlineAt(boundary, c) || g_.columnPixels[c] == 0)) ++c;
        if (c > last_) break;
        const int start = c;
        while (c <= last_ && (HorizontalGridlineAt(boundary, c) || g_.columnPixels[c] == 0)) ++c;
        scene.Add(Line{Point{static_cast<double>(X(start)), y},
                       Point{static_cast<double>(X(c) + 1), y}, stroke});
      }
    }
  }

  void AddFills(Scene& scene) const {
    for (int r = 0; r < rows_; ++r) {
      for (int c = first_; c <= last_; ++c) {
        if (!IsHead(r, c)) continue;
        const MergeLook b = BlockOf(r, c);
        const CellLook& cell = g_.Cell(r, c);
        const double x0 = X(std::max(b.firstColumn, first_)),
                     x1 = X(std::min(b.lastColumn, last_) + 1);
        const double y0 = rowTop_[b.firstRow], y1 = rowTop_[b.lastRow + 1];
        if (x1 <= x0 || y1 <= y0) continue;
        if (cell.fill) {
          // A filled cell covers its own gridlines.
          scene.Add(FillBox{Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, *cell.fill});
        }
      }
    }
  }

  // Cell edges drawn with one look along one pixel line, as runs of pixels. Neighbouring
  // cells report their shared edge twice and consecutive cells continue each other's edges, so
  // each look draws one line per unbroken run.
  struct EdgeKey {
    bool horizontal;
    int at;
    std::int32_t lineStyle, weight, color;
    auto operator<=>(const EdgeKey&) const = default;
  };
  using EdgeRuns = std::map<EdgeKey, std::vector<std::pair<int, int>>>;

  static void AddEdge(EdgeRuns& runs, bool horizontal, int at, const BorderLook& look, int from,
                      int to) {
    if (!look.Drawn()) return;
    runs[EdgeKey{horizontal, at, look.lineStyle, look.weight, ColorNumber(look.color)}]
        .emplace_back(from, to);
  }

  void AddBorders(Scene& scene) const {
    EdgeRuns runs;
    std::map<EdgeKey, BorderLook> looks;
    const auto remember = [&](bool horizontal, int at, const BorderLook& look, int from, int to) {
      if (!look.Drawn()) return;
      AddEdge(runs, horizontal, at, look, from, to);
      looks.emplace(EdgeKey{horizontal, at, look.lineStyle, look.weight, ColorNumber(look.color)},
                    look);
    };
    for (int r = 0; r < rows_; ++r) {
      if (g_.rowPixels[r] == 0) continue;
      for (int c = first_; c <= last_; ++c) {
        if (g_.columnPixels[c] == 0) continue;
        const CellLook& cell = g_.Cell(r, c);
        const int x0 = X(c), x1 = X(c + 1), y0 = rowTop_[r], y1 = rowTop_[r + 1];
        remember(true, y0, cell.top, x0, x1);
        remember(true, y1, cell.bottom, x0, x1);
        remember(false, x0, cell.left, y0, y1);
        remember(false, x1, cell.right, y0, y1);
      }
    }
    for (auto& [key, segments] : runs) {
      const auto stroke = BorderStrokeOf(looks.at(key));
      if (!stroke) continue;
      std::sort(segments.begin(), segments.end());
      std::size_t i = 0;
      while (i < segments.size()) {
        int from = segments[i].first, to = segments[i].second;
        while (++i < segments.size() && segments[i].first <= to)
          to = std::max(to, segments[i].second);
        if (key.horizontal) {
          AddHorizontalBorder(scene, *stroke, key.at, from, to);
        } else {
          AddVerticalBorder(scene, *stroke, key.at, from, to);
        }
      }
    }
    for (int r = 0; r < rows_; ++r) {
      for (int c = first_; c <= last_; ++c) {
        if (g_.rowPixels[r] == 0 || g_.columnPixels[c] == 0 || !IsHead(r, c)) continue;
        const CellLook& cell = g_.Cell(r, c);
        const MergeLook b = BlockOf(r, c);
        const double bx0 = X(b.firstColumn), bx1 = X(b.lastColumn + 1) + 1;
        const double by0 = rowTop_[b.firstRow], by1 = rowTop_[b.lastRow + 1] + 1;
        if (auto s = BorderStrokeOf(cell.diagonalDown)) {
          scene.Add(Line{Point{bx0, by0}, Point{bx1, by1}, s->stroke});
        }
        if (auto s = BorderStrokeOf(cell.diagonalUp)) {
          scene.Add(Line{Point{bx0, by1}, Point{bx1, by0}, s->stroke});
        }
      }
    }
  }

  const GridLook& g_;
  int rows_ = 0, columns_ = 0, first_ = 0, last_ = -1, origin_ = 0;
  std::vector<int> columnLeft_, rowTop_, mergeOf_;
  std::vector<bool> openBoundary_;
};

}  // namespace

Scene DrawGrid(const GridLook& grid) { return GridPainter(grid).Draw(); }

}  // namespace sim::render
