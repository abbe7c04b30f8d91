// Charts: chart areas, embedded charts and their frames, moving a chart onto a worksheet, the
// graphic export filters, pictures pasted onto charts; the chart sheets of a workbook, page
// setup and error-checking options.

#include "sim/excel/api/chart_api.h"

#include "addin/core/xl_constants.h"
#include "sim/excel/api/excel_errors.h"
#include "sim/excel/api/picture_clipboard.h"
#include "sim/excel/api/shapes_api.h"
#include "sim/excel/api/sheet_api.h"
#include "sim/excel/model/workbook_model.h"
#include "sim/excel/picture/object_pictures.h"
#include "sim/render/encoders.h"
#include "sim/render/render_error.h"

namespace sim::excel {

namespace host = kiravel::host;
namespace xl = kiravel::xl;

namespace {

class ChartAreaApi : public host::ChartArea {
 public:
  ChartAreaApi(ExcelModel& model, std::shared_ptr<host::Chart> chart,
               std::weak_ptr<SheetModel> sheet, bool embedded)
      : model_(&model), chart_(std::move(chart)), sheet_(std::move(sheet)), embedded_(embedded) {}
  std::shared_ptr<host::Chart> Parent() const override { return chart_; }
  double Left() const override { return embedded_ ? kEmbeddedChartInset : 0; }
  double Top() const override { return embedded_ ? kEmbeddedChartInset : 0; }
  double Width() const override { return Chart().width; }
  double Height() const override { return Chart().height; }

 private:
  const ChartModel& Chart() const {
    auto sheet = LockOrThrow(sheet_);
    if (!sheet->chart) sheet->chart = std::make_shared<ChartModel>();
    return *sheet->chart;
  }
  ExcelModel* model_;
  std::shared_ptr<host::Chart> chart_;
  std::weak_ptr<SheetModel> sheet_;
  bool embedded_;
};

// The outline of an embedded chart's frame: drawn (xlContinuous) or not (xlNone).
class FrameBorderApi : public host::Border {
 public:
  explicit FrameBorderApi(std::weak_ptr<ShapeRecord> frame) : frame_(std::move(frame)) {}
  kiravel::Variant LineStyle() const override {
    return kiravel::Variant(
        static_cast<double>(Frame()->line.visible ? xl::xlContinuous : xl::xlNone));
  }
  void SetLineStyle(int32_t lineStyle) override { Frame()->line.visible = lineStyle != xl::xlNone; }
  kiravel::Variant Weight() const override {
    return kiravel::Variant(static_cast<double>(xl::xlThin));
  }
  void SetWeight(int32_t) override {}
  kiravel::Variant ColorIndex() const override {
    return kiravel::Variant(static_cast<double>(xl::xlAutomatic));
  }
  void SetColorIndex(int32_t) override {
    ThrowUnimplemented("the colour of a chart object's border");
  }
  kiravel::Variant Color() const override { return kiravel::Variant(0.0); }
  void SetColor(int32_t) override { ThrowUnimplemented("the colour of a chart object's border"); }

 private:
  std::shared_ptr<ShapeRecord> Frame() const { return LockShape(frame_); }
  std::weak_ptr<ShapeRecord> frame_;
};

class ChartObjectApi : public host::ChartObject {
 public:
  ChartObjectApi(ExcelModel& model, std::weak_ptr<SheetModel> worksheet,
                 std::weak_ptr<ShapeRecord> frame)
      : model_(&model), worksheet_(std::move(worksheet)), frame_(std::move(frame)) {}

  std::string Name() const override { return Frame()->name; }
  double Left() const override { return Frame()->left; }
  double Top() const override { return Frame()->top; }
  double Width() const override { return Frame()->width; }
  double Height() const override { return Frame()->height; }
  void SetWidth(double width) override {
    if (width <= 2 * kEmbeddedChartInset) ThrowPropertySetFailed("Width", "ChartObject");
    const auto frame = Frame();
    frame->width = width;
    ChartOf(*frame).width = width - 2 * kEmbeddedChartInset;
  }
  void SetHeight(double height) override {
    if (height <= 2 * kEmbeddedChartInset) ThrowPropertySetFailed("Height", "ChartObject");
    const auto frame = Frame();
    frame->height = height;
    ChartOf(*frame).height = height - 2 * kEmbeddedChartInset;
  }
  std::shared_ptr<host::Border> Border() const override {
    return std::make_shared<FrameBorderApi>(frame_);
  }
  std::shared_ptr<host::Chart> Chart() const override {
    const auto frame = Frame();
    return std::make_shared<ChartSheetApi>(*model_, frame->embeddedChart, worksheet_, frame_);
  }
  std::shared_ptr<host::Worksheet> Parent() const override {
    return MakeWorksheet(*model_, *LockOrThrow(worksheet_));
  }
  void CopyPicture(int32_t appearance, int32_t format) override {
    auto sheet = LockOrThrow(worksheet_);
    const auto frame = Frame();
    CopyPictureToClipboard(*model_, ShapesScene(*sheet, {frame.get()}), appearance, format,
                           "ChartObject", PictureSource(*sheet, frame->name));
  }
  void Select() override {
    auto sheet = LockOrThrow(worksheet_);
    SelectShapes(*model_, *sheet, {Frame().get()}, true);
  }

 private:
  std::shared_ptr<ShapeRecord> Frame() const {
    LockOrThrow(worksheet_);
    auto frame = LockShape(frame_);
    if (!frame->embeddedChart) ThrowObjectGone();
    return frame;
  }
  static ChartModel& ChartOf(ShapeRecord& frame) {
    if (!frame.embeddedChart->chart) frame.embeddedChart->chart = std::make_shared<ChartModel>();
    return *frame.embeddedChart->chart;
  }
  ExcelModel* model_;
  std::weak_ptr<SheetModel> worksheet_;
  std::weak_ptr<ShapeRecord> frame_;
};

class ChartsApi : public host::Charts {
 public:
  ChartsApi(ExcelModel& model, std::weak_ptr<WorkbookModel> workbook)
      : model_(&model), workbook_(std::move(workbook)) {}
  int32_t Count() const override {
    int32_t count = 0;
    for (const auto& sheet : LockOrThrow(workbook_)->Sheets())
      count += sheet->Kind() == SheetKind::Chart;
    return count;
  }
  // "グラフ1", "グラフ2", ... in front of the active sheet, which it becomes.
  std::shared_ptr<host::Chart> Add() override {
    auto book = LockOrThrow(workbook_);
    std::string name;
    int n = 0;
    do {
      name = "グラフ" + std::to_string(++n);
    } while (book->FindSheet(name));
    const int index = book->window.activeSheet ? book->IndexOf(*book->window.activeSheet) : 1;
    SheetModel& sheet = book->InsertSheet(name, SheetKind::Chart, index);
    sheet.chart = std::make_shared<ChartModel>();
    sheet.chart->width = kChartSheetWidth;
    sheet.chart->height = kChartSheetHeight;
    model_->ActivateWorkbook(*book);
    book->ActivateSheet(sheet);
    book->saved = false;
    return host::As<host::Chart>(MakeSheet(*model_, sheet));
  }

 private:
  ExcelModel* model_;
  std::weak_ptr<WorkbookModel> workbook_;
};

class PageSetupApi : public host::PageSetup {
 public:
  explicit PageSetupApi(std::weak_ptr<SheetModel> sheet) : sheet_(std::move(sheet)) {}
  bool PrintGridlines() const override { return LockOrThrow(sheet_)->printGridlines; }
  void SetPrintGridlines(bool print) override { LockOrThrow(sheet_)->printGridlines = print; }

 private:
  std::weak_ptr<SheetModel> sheet_;
};

class ErrorCheckingOptionsApi : public host::ErrorCheckingOptions {
 public:
  explicit ErrorCheckingOptionsApi(ExcelModel& model) : model_(&model) {}
  bool BackgroundChecking() const override { return model_->pictures.backgroundChecking; }
  void SetBackgroundChecking(bool checking) override {
    model_->pictures.backgroundChecking = checking;
  }

 private:
  ExcelModel* model_;
};

std::optional<render::PictureFormat> FilterFormat(const std::string& filter) {
  std::string upper;
  for (char c : filter) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (upper == "GIF") return render::PictureFormat::kGif;
  if (upper == "JPG" || upper == "JPEG") return render::PictureFormat::kJpeg;
  if (upper == "PNG") return render::PictureFormat::kPng;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<host::ChartArea> ChartSheetApi::ChartArea() const {
  auto self = std::make_shared<ChartSheetApi>(*this);
  return std::make_shared<ChartAreaApi>(ExcelOf(), self, Ref(), embedded_);
}

std::shared_ptr<host::ChartObject> ChartSheetApi::ChartObjectParent() const {
  if (!embedded_) return nullptr;
  return MakeChartObject(ExcelOf(), worksheet_, frame_);
}

std::shared_ptr<host::Chart> ChartSheetApi::Location(int32_t where, const std::string& name) {
  auto chart = Model();
  if (where != xl::xlLocationAsObject)
    ThrowUnimplemented("Chart.Location other than xlLocationAsObject");
  if (embedded_) ThrowUnimplemented("Chart.Location of an embedded chart");
  WorkbookModel& book = chart->Workbook();
  SheetModel* target = book.FindSheet(name);
  if (!target || target->Kind() != SheetKind::Worksheet)
    ThrowClassMethodFailed("Location", "Chart");
  auto worksheet = book.Share(*target);
  auto detached = book.Share(*chart);
  // The chart leaves the tabs but keeps its model, now behind a frame on the worksheet.
  book.RemoveSheet(*chart);
  ShapeRecord frame =
      NewShapeRecord(ShapeKind::Chart, worksheet->shapes.NextName(ShapeKind::Chart));
  frame.left = worksheet->layout.ColumnLeft(worksheet->scroll.column) + 54;
  frame.top = worksheet->layout.RowTop(worksheet->scroll.row) + 27;
  frame.width = kNewChartObjectWidth;
  frame.height = kNewChartObjectHeight;
  frame.embeddedChart = detached;
  if (!detached->chart) detached->chart = std::make_shared<ChartModel>();
  detached->chart->width = frame.width - 2 * kEmbeddedChartInset;
  detached->chart->height = frame.height - 2 * kEmbeddedChartInset;
  const auto added = worksheet->shapes.Add(std::move(frame));
  ExcelOf().ActivateWorkbook(book);
  book.ActivateSheet(*worksheet);
  worksheet->selection.shapes = {added->name};
  return std::make_shared<ChartSheetApi>(ExcelOf(), detached, worksheet, added);
}

bool ChartSheetApi::Export(const std::string& fileName, const std::string& filterName) {
  auto chart = Model();
  const auto format = FilterFormat(filterName);
  if (!format) ThrowClassMethodFailed("Export", "Chart");
  render::Bytes bytes;
  try {
    bytes = render::EncodePicture(ChartScene(*chart), *format);
  } catch (const render::RenderError&) {
    ThrowClassMethodFailed("Export", "Chart");
  }
  if (!ExcelOf().pictures.writeFile) ThrowUnimplemented("Chart.Export without a file system");
  try {
    ExcelOf().pictures.writeFile(fileName, std::move(bytes));
  } catch (const kiravel::HostError&) {
    ThrowClassMethodFailed("Export", "Chart");
  }
  return true;
}

void ChartSheetApi::Paste() {
  auto chart = Model();
  if (!PastePicture(ExcelOf(), *chart, 0, 0)) ThrowClassMethodFailed("Paste", "Chart");
}

void ChartSheetApi::CopyPicture(int32_t appearance, int32_t format) {
  const auto chart = Model();
  CopyPictureToClipboard(ExcelOf(), ChartScene(*chart), appearance, format, "Chart",
                         PictureSource(*chart, ""));
}

void ChartSheetApi::Activate() {
  if (!embedded_) {
    SheetBase::Activate();
    return;
  }
  auto worksheet = LockOrThrow(worksheet_);
  ExcelOf().ActivateWorkbook(worksheet->Workbook());
  worksheet->Workbook().ActivateSheet(*worksheet);
}

std::shared_ptr<host::PageSetup> WorksheetApi::PageSetup() const {
  return std::make_shared<PageSetupApi>(Ref());
}

std::shared_ptr<host::ChartObject> WorksheetApi::ChartObjects(const std::string& name) const {
  auto sheet = Model();
  const auto shape = sheet->shapes.Find(name);
  if (!shape || shape->kind != ShapeKind::Chart || !shape->embeddedChart)
    ThrowClassMethodFailed("ChartObjects", "Worksheet");
  return MakeChartObject(ExcelOf(), Ref(), shape);
}

std::shared_ptr<host::ChartObject> MakeChartObject(ExcelModel& model,
                                                   std::weak_ptr<SheetModel> worksheet,
                                                   std::weak_ptr<ShapeRecord> frame) {
  return std::make_shared<ChartObjectApi>(model, std::move(worksheet), std::move(frame));
}

std::shared_ptr<host::Charts> MakeCharts(ExcelModel& model, std::weak_ptr<WorkbookModel> workbook) {
  return std::make_shared<ChartsApi>(model, std::move(workbook));
}

std::shared_ptr<host::ErrorCheckingOptions> MakeErrorCheckingOptions(ExcelModel& model) {
  return std::make_shared<ErrorCheckingOptionsApi>(model);
}

}  // namespace sim::excel
