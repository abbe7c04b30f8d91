#pragma once
// Charts: the chart sheets of a workbook (Workbook.Charts), the frame of a chart embedded in a
// worksheet (ChartObject), a chart's chart area, and what Selection answers while an element of
// an active chart is selected.

#include <cstdint>
#include <memory>
#include <string>

#include "addin/core/host/object.h"

namespace kiravel::host {

class Border;
class Chart;
class Worksheet;

// A chart element as Selection answers it while a chart is active: TypeName "ChartArea",
// "PlotArea", "Legend", "ChartTitle", "Series", ...
class ChartElement : public Object {
 public:
  // The chart the element belongs to.
  virtual std::shared_ptr<host::Chart> Parent() const = 0;
};

// Chart.ChartArea: the whole chart inside its sheet or frame; geometry in points.
class ChartArea : public ChartElement {
 public:
  std::string TypeName() const override { return "ChartArea"; }
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
};

// The frame of an embedded chart on a worksheet: Selection answers it while the chart is
// selected but not active. Its chart area lies inside it, inset by the area's Left and Top on
// each side.
class ChartObject : public Object {
 public:
  std::string TypeName() const override { return "ChartObject"; }
  virtual std::string Name() const = 0;
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual void SetWidth(double width) = 0;
  virtual double Height() const = 0;
  virtual void SetHeight(double height) = 0;
  // The frame's outline (LineStyle xlNone: none).
  virtual std::shared_ptr<host::Border> Border() const = 0;
  virtual std::shared_ptr<host::Chart> Chart() const = 0;
  virtual std::shared_ptr<host::Worksheet> Parent() const = 0;
  // The chart as a picture on the clipboard (appearance xlScreen or xlPrinter, format xlPicture
  // or xlBitmap).
  virtual void CopyPicture(int32_t appearance, int32_t format) = 0;
  virtual void Select() = 0;
};

// Workbook.Charts: the chart sheets.
class Charts {
 public:
  virtual ~Charts() = default;
  virtual int32_t Count() const = 0;
  // A new, empty chart sheet before the active sheet; it becomes the active sheet.
  virtual std::shared_ptr<host::Chart> Add() = 0;
};

// Application.ErrorCheckingOptions.
class ErrorCheckingOptions {
 public:
  virtual ~ErrorCheckingOptions() = default;
  // Whether cells are checked for errors in the background (their indicators shown).
  virtual bool BackgroundChecking() const = 0;
  virtual void SetBackgroundChecking(bool checking) = 0;
};

}  // namespace kiravel::host
