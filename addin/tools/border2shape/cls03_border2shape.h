#pragma once
// Command 2, border-to-shape conversion: the borders of the selected cells redrawn as line
// shapes lying exactly over them, cell by cell or joined into runs of equal style and colour,
// within the sheet's limit of 2000 shapes; then grouped or selected, and the borders removed on
// request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/core/addin_context.h"
#include "addin/tools/border2shape/border_counts.h"
#include "addin/tools/border2shape/border_stroke.h"

namespace kiravel {

// What the dialog hands the drawing: the borders it counted, the room left for shapes and the
// three options.
struct Border2ShapeOptions {
  BorderCounts Counts;
  int32_t ShapeRoom = 0;
  bool ContinueLines = true;  // join runs of equal borders
  bool DeleteBorderLines = true;
  bool GroupLines = false;
};

class cls03Border2Shape {
 public:
  explicit cls03Border2Shape(AddinContext& context) : context_(context) {}

  // Answers 0 (also after a refusal or a cancel) or the number of the error that ended the run;
  // sets completion when the completion message is to follow.
  int32_t ConvertBordersToShapes(std::string& title, bool& completion);

  // The drawing after the dialog, on the target range: the passes, the finish and the
  // completion flag; answers 0 or the number of an error (the lines drawn so far then stay).
  int32_t DrawLines(const std::shared_ptr<host::Range>& target, const Border2ShapeOptions& options,
                    bool& completion);

  // The answers of AddLineShape: go on, or the shape-limit prompt's OK or Cancel.
  static constexpr int32_t kContinue = 6;

 private:
  int32_t Convert(const std::string& title, bool& completion);
  void DrawPerCell();
  void DrawJoined();
  // One cell's lines by the per-cell table, from the first row given (0 top ... 5 diagonal down).
  int32_t DrawCellLines(const host::Range& cell, int32_t firstRow);
  int32_t ConvertRowTopEdges(const host::Range& row, BorderStroke& stroke);
  int32_t ConvertLastRowBottomEdges(const host::Range& row, BorderStroke& stroke);
  int32_t ConvertColumnLeftEdges(const host::Range& column, BorderStroke& stroke);
  int32_t ConvertLastColumnRightEdges(const host::Range& column, BorderStroke& stroke);
  int32_t AddLineShape(const BorderStroke& stroke);
  void Finish(int32_t lastAnswer, bool& completion);
  void ShowStatus(const std::string& text);

  AddinContext& context_;
  std::string Title;
  std::shared_ptr<host::Range> TargetRange;
  Border2ShapeOptions Options;
  int32_t CreatedCount = 0;
  std::vector<std::string> CreatedNames;
  int32_t LastAnswer = kContinue;
};

namespace border2shape_text {
inline constexpr const char* kNoBorders = "選択範囲に罫線がありません。";
inline constexpr const char* kLimitReached =
    "シートの総シェイプ数が2000に達しました。\r\nこれ以上は処理できません。\r\n処理を確定して終了し"
    "ますか？\r\n"
    "(確定した場合、元の罫線は削除されません)";
inline constexpr const char* kConverting = "変換中... ";
inline constexpr const char* kHorizontal = "水平線変換中... ";
inline constexpr const char* kVertical = "垂直線変換中... ";
inline constexpr const char* kDiagonal = "斜線変換中... ";
}  // namespace border2shape_text

// The sheet holds at most this many shapes for the conversion.
inline constexpr int32_t kBorder2ShapeLimit = 2000;

}  // namespace kiravel
