// Picture export's objects over IDispatch: chart areas, chart objects, the Charts collection,
// page setup and the application's error checking options.

#include "addin/core/host/charts.h"
#include "addin/core/host/sheet.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

class ChartAreaAdapter final : public host::ChartArea, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::shared_ptr<host::Chart> Parent() const override {
    return MakeChart(Target().GetObject(L"Parent"));
  }
  double Left() const override { return ToDouble(Target().Get(L"Left").get()); }
  double Top() const override { return ToDouble(Target().Get(L"Top").get()); }
  double Width() const override { return ToDouble(Target().Get(L"Width").get()); }
  double Height() const override { return ToDouble(Target().Get(L"Height").get()); }
};

class ChartObjectAdapter final : public host::ChartObject, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  double Left() const override { return ToDouble(Target().Get(L"Left").get()); }
  double Top() const override { return ToDouble(Target().Get(L"Top").get()); }
  double Width() const override { return ToDouble(Target().Get(L"Width").get()); }
  void SetWidth(double width) override { Target().Put(L"Width", V::From(width)); }
  double Height() const override { return ToDouble(Target().Get(L"Height").get()); }
  void SetHeight(double height) override { Target().Put(L"Height", V::From(height)); }
  std::shared_ptr<host::Border> Border() const override {
    return MakeBorder(Target().GetObject(L"Border"));
  }
  std::shared_ptr<host::Chart> Chart() const override {
    return MakeChart(Target().GetObject(L"Chart"));
  }
  std::shared_ptr<host::Worksheet> Parent() const override {
    return MakeWorksheet(Target().GetObject(L"Parent"));
  }
  void CopyPicture(int32_t appearance, int32_t format) override {
    Target().Call(L"CopyPicture", {V::From(appearance), V::From(format)});
  }
  void Select() override { Target().Call(L"Select"); }
};

class ChartsAdapter final : public host::Charts, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::Chart> Add() override { return MakeChart(Target().GetObject(L"Add")); }
};

class PageSetupAdapter final : public host::PageSetup, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  bool PrintGridlines() const override { return ToBool(Target().Get(L"PrintGridlines").get()); }
  void SetPrintGridlines(bool print) override { Target().Put(L"PrintGridlines", V::From(print)); }
};

class ErrorCheckingAdapter final : public host::ErrorCheckingOptions, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  bool BackgroundChecking() const override {
    return ToBool(Target().Get(L"BackgroundChecking").get());
  }
  void SetBackgroundChecking(bool checking) override {
    Target().Put(L"BackgroundChecking", V::From(checking));
  }
};

}  // namespace

std::shared_ptr<host::ChartArea> MakeChartArea(const Dispatch& area) {
  return AdapterOrNull<ChartAreaAdapter>(area);
}
std::shared_ptr<host::ChartObject> MakeChartObject(const Dispatch& object) {
  return AdapterOrNull<ChartObjectAdapter>(object);
}
std::shared_ptr<host::Charts> MakeCharts(const Dispatch& charts) {
  return AdapterOrNull<ChartsAdapter>(charts);
}
std::shared_ptr<host::PageSetup> MakePageSetup(const Dispatch& setup) {
  return AdapterOrNull<PageSetupAdapter>(setup);
}
std::shared_ptr<host::ErrorCheckingOptions> MakeErrorCheckingOptions(const Dispatch& options) {
  return AdapterOrNull<ErrorCheckingAdapter>(options);
}

}  // namespace kiravel::win32
