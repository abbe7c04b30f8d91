#pragma once
// The spreadsheet host contract over Excel's late-bound object model: Excel's Application,
// given to the add-in as IDispatch, as the host::Application the add-in works with. The
// adapters hold nothing but the object they wrap; every member is one late-bound call.

#include <oaidl.h>

#include <memory>

#include "addin/core/host/application.h"
#include "addin/core/host_error.h"
#include "win32/host/dispatch.h"

namespace kiravel::win32 {

// nullptr for a null application.
std::shared_ptr<host::Object> ApplicationFromDispatch(IDispatch* application);

// An object of any kind, wrapped by what its type information calls it (Range, Worksheet,
// Chart, Shape, Workbook, Window, ...; another kind keeps its name and nothing else); nullptr
// for Nothing.
std::shared_ptr<host::Object> WrapObject(const Dispatch& object);

// The object a host adapter wraps (for passing it back to the host as an argument); an error
// 13 for an object of another implementation.
IDispatch* DispatchOf(const host::Object& object);

// Each adapter; nullptr for Nothing.
std::shared_ptr<host::Range> MakeRange(const Dispatch& range);
std::shared_ptr<host::Areas> MakeAreas(const Dispatch& areas);
std::shared_ptr<host::Interior> MakeInterior(const Dispatch& interior);
std::shared_ptr<host::Border> MakeBorder(const Dispatch& border);
std::shared_ptr<host::Font> MakeFont(const Dispatch& font);
std::shared_ptr<host::FormatConditions> MakeFormatConditions(const Dispatch& conditions);
std::shared_ptr<host::Validation> MakeValidation(const Dispatch& validation);
std::shared_ptr<host::Workbook> MakeWorkbook(const Dispatch& workbook);
std::shared_ptr<host::Workbooks> MakeWorkbooks(const Dispatch& workbooks);
std::shared_ptr<host::Window> MakeWindow(const Dispatch& window);
std::shared_ptr<host::Windows> MakeWindows(const Dispatch& windows);
std::shared_ptr<host::Sheet> MakeSheet(const Dispatch& sheet);
std::shared_ptr<host::Worksheet> MakeWorksheet(const Dispatch& sheet);
// A chart, of a chart sheet or of a chart object (dispatch_workbooks.cpp).
std::shared_ptr<host::Chart> MakeChart(const Dispatch& chart);
// Picture export: charts, chart areas and objects, page setup, error checking
// (dispatch_charts.cpp).
std::shared_ptr<host::ChartArea> MakeChartArea(const Dispatch& area);
std::shared_ptr<host::ChartObject> MakeChartObject(const Dispatch& object);
std::shared_ptr<host::Charts> MakeCharts(const Dispatch& charts);
std::shared_ptr<host::PageSetup> MakePageSetup(const Dispatch& setup);
std::shared_ptr<host::ErrorCheckingOptions> MakeErrorCheckingOptions(const Dispatch& options);
std::shared_ptr<host::Sheets> MakeSheets(const Dispatch& sheets);
std::shared_ptr<host::Shape> MakeShape(const Dispatch& shape);
std::shared_ptr<host::Shapes> MakeShapes(const Dispatch& shapes);
std::shared_ptr<host::DrawingObjects> MakeDrawingObjects(const Dispatch& objects);
std::shared_ptr<host::Comments> MakeComments(const Dispatch& comments);
std::shared_ptr<host::GroupObjects> MakeGroupObjects(const Dispatch& groups);
// A selection of drawing objects (Rectangle, Oval, DrawingObjects, GroupObject, ShapeRange, ...).
std::shared_ptr<host::Object> MakeDrawingSelection(const Dispatch& selection,
                                                   const std::string& typeName);
std::shared_ptr<host::CommandBars> MakeCommandBars(const Dispatch& bars);
std::shared_ptr<host::CommandBar> MakeCommandBar(const Dispatch& bar);
std::shared_ptr<host::CommandBarControls> MakeCommandBarControls(const Dispatch& controls);
std::shared_ptr<host::CommandBarControl> MakeCommandBarControl(const Dispatch& control);

// Marks an adapter with the object it wraps.
class DispatchBacked {
 public:
  explicit DispatchBacked(Dispatch object) : object_(std::move(object)) {}
  virtual ~DispatchBacked() = default;
  const Dispatch& Target() const { return object_; }

 private:
  Dispatch object_;
};

// The adapter of an automation object, or nullptr for Nothing.
template <typename Adapter>
std::shared_ptr<Adapter> AdapterOrNull(const Dispatch& object) {
  return object ? std::make_shared<Adapter>(object) : nullptr;
}

// An object argument that must be there: error 91 when it is not.
template <typename T>
T& Needed(const std::shared_ptr<T>& object) {
  if (!object) throw HostError(91, StandardErrorDescription(91));
  return *object;
}

// Optional arguments: the value, or Missing.
template <typename T>
ComVariant Optional(const std::optional<T>& value) {
  return value ? ComVariant::From(*value) : ComVariant::Missing();
}

}  // namespace kiravel::win32
