#include "win32/host/click_sink.h"

#include <ocidl.h>

#include <exception>
#include <utility>

#include "addin/core/host_error.h"
#include "win32/com/com_object.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

constexpr DISPID kClick = 1;

class ClickSink final : public ComObject<IDispatch, IID_IDispatch, kIidCommandBarButtonEvents> {
 public:
  explicit ClickSink(host::ClickHandler handler) : handler_(std::move(handler)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  // Click(Ctrl As CommandBarButton, CancelDefault As Boolean): the arguments come last first.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    if (id != kClick) return S_OK;
    if (!parameters || parameters->cArgs != 2 || !handler_) return DISP_E_BADPARAMCOUNT;
    VARIANT& cancel = parameters->rgvarg[0];
    auto control = MakeCommandBarControl(ObjectOf(parameters->rgvarg[1]));
    bool cancelDefault =
        cancel.vt == (VT_BOOL | VT_BYREF) && cancel.pboolVal && *cancel.pboolVal != VARIANT_FALSE;
    try {
      if (control) handler_(*control, cancelDefault);
    } catch (const std::exception&) {
      return DISP_E_EXCEPTION;
    }
    if (cancel.vt == (VT_BOOL | VT_BYREF) && cancel.pboolVal) {
      *cancel.pboolVal = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }

 private:
  host::ClickHandler handler_;
};

class ClickBinding final : public host::EventBinding {
 public:
  ClickBinding(IConnectionPoint* point, DWORD cookie) : point_(point), cookie_(cookie) {}
  ~ClickBinding() override {
    point_->Unadvise(cookie_);
    point_->Release();
  }

 private:
  IConnectionPoint* point_;
  DWORD cookie_;
};

}  // namespace

std::unique_ptr<host::EventBinding> AdviseClick(const Dispatch& button,
                                                host::ClickHandler handler) {
  if (!button) RaiseError(91);
  IConnectionPointContainer* container = nullptr;
  if (FAILED(button.get()->QueryInterface(IID_IConnectionPointContainer,
                                          reinterpret_cast<void**>(&container)))) {
    RaiseError(kErrNotImplemented);
  }
  IConnectionPoint* point = nullptr;
  const HRESULT found = container->FindConnectionPoint(kIidCommandBarButtonEvents, &point);
  container->Release();
  if (FAILED(found)) RaiseError(kErrNotImplemented);
  auto* sink = new ClickSink(std::move(handler));
  DWORD cookie = 0;
  const HRESULT advised = point->Advise(sink, &cookie);
  sink->Release();
  if (FAILED(advised)) {
    point->Release();
    RaiseError(kErrNotImplemented);
  }
  return std::make_unique<ClickBinding>(point, cookie);
}

}  // namespace kiravel::win32
