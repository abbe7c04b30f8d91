// Office's command bars under their member names, the buttons with their Click event through a
// connection point (_CommandBarButtonEvents), as the add-in binds it.

#include <ocidl.h>
#include <olectl.h>

#include <map>
#include <new>

#include "win32/bridge/bridge_kinds.h"
#include "win32/com/com_object.h"
#include "win32/host/click_sink.h"

namespace kiravel::win32::bridge {
namespace {

using V = ComVariant;
using A = const Arguments&;

// One button's Click connection point: each advised sink is called as the button's Click
// handler (Click(Ctrl, CancelDefault)) for as long as it is advised.
class ClickConnection final : public ComObject<IConnectionPoint, IID_IConnectionPoint> {
 public:
  ClickConnection(std::shared_ptr<host::CommandBarControl> button,
                  IConnectionPointContainer* container)
      : button_(std::move(button)), container_(container) {
    container_->AddRef();
  }
  ~ClickConnection() override {
    bindings_.clear();
    container_->Release();
  }

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    if (!iid) return E_POINTER;
    *iid = kIidCommandBarButtonEvents;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override {
    if (!container) return E_POINTER;
    *container = container_;
    container_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    IDispatch* events = nullptr;
    if (FAILED(
            sink->QueryInterface(kIidCommandBarButtonEvents, reinterpret_cast<void**>(&events))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events)))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    const Dispatch held(events);
    events->Release();
    const std::shared_ptr<host::CommandBarControl> button = button_;
    try {
      bindings_[++lastCookie_] =
          button_->BindClick([held, button](host::CommandBarControl&, bool& cancelDefault) {
            Fire(held, button, cancelDefault);
          });
    } catch (...) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = lastCookie_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    return bindings_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  // Click(Ctrl As CommandBarButton, CancelDefault As Boolean): the arguments last first.
  static void Fire(const Dispatch& sink, const std::shared_ptr<host::CommandBarControl>& button,
                   bool& cancelDefault) {
    ComVariant control = CommandBarControlObject(button);
    VARIANT_BOOL cancel = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT arguments[2];
    ::VariantInit(&arguments[0]);
    arguments[0].vt = VT_BOOL | VT_BYREF;
    arguments[0].pboolVal = &cancel;
    arguments[1] = control.get();
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    sink.get()->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                       nullptr, nullptr);
    cancelDefault = cancel != VARIANT_FALSE;
  }

  std::shared_ptr<host::CommandBarControl> button_;
  IConnectionPointContainer* container_;
  std::map<DWORD, std::unique_ptr<host::EventBinding>> bindings_;
  DWORD lastCookie_ = 0;
};

const Members<host::CommandBarControls>& ControlsMembers();

const Members<host::CommandBarControl>& ControlMembers() {
  using C = host::CommandBarControl&;
  static const Members<host::CommandBarControl> members = [] {
    Members<host::CommandBarControl> m;
    m.Add(L"Type", [](C c, A) { return V::From(c.Type()); });
    m.Add(L"Id", [](C c, A) { return V::From(c.Id()); });
    m.Add(
        L"Caption", [](C c, A) { return V::From(c.Caption()); },
        [](C c, A a) { c.SetCaption(ToText(a.NewValue())); });
    m.Add(
        L"BeginGroup", [](C c, A) { return V::From(c.BeginGroup()); },
        [](C c, A a) { c.SetBeginGroup(ToBool(a.NewValue())); });
    m.Add(
        L"Enabled", [](C c, A) { return V::From(c.Enabled()); },
        [](C c, A a) { c.SetEnabled(ToBool(a.NewValue())); });
    m.Add(
        L"Style", [](C c, A) { return V::From(c.Style()); },
        [](C c, A a) { c.SetStyle(ToInt(a.NewValue())); });
    m.Add(L"State", [](C c, A) { return V::From(c.State()); });
    m.Add(L"Controls", [](C c, A) { return CommandBarControlsObject(c.Controls()); });
    // Delete(Temporary)
    m.Add(L"Delete", [](C c, A a) {
      c.Delete(a.OptionalFlag(0));
      return V();
    });
    return m;
  }();
  return members;
}

// A control that also offers its Click event.
class ControlBridge final : public TypedBridge<host::CommandBarControl>,
                            public IConnectionPointContainer {
 public:
  ControlBridge(std::shared_ptr<host::CommandBarControl> control, std::string typeName)
      : TypedBridge(control, ControlMembers(), std::move(typeName)), control_(std::move(control)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object && iid == IID_IConnectionPointContainer) {
      *object = static_cast<IConnectionPointContainer*>(this);
      AddRef();
      return S_OK;
    }
    return TypedBridge::QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return TypedBridge::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return TypedBridge::Release(); }

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (iid != kIidCommandBarButtonEvents) return CONNECT_E_NOCONNECTION;
    *point = new (std::nothrow) ClickConnection(control_, this);
    return *point ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::shared_ptr<host::CommandBarControl> control_;
};

const Members<host::CommandBarControls>& ControlsMembers() {
  using C = host::CommandBarControls&;
  static const Members<host::CommandBarControls> members = [] {
    Members<host::CommandBarControls> m;
    m.Add(L"Count", [](C c, A) { return V::From(c.Count()); });
    m.Add(L"Item", [](C c, A a) {
      return CommandBarControlObject(a.IsText(0) ? c.Item(a.Text(0)) : c.Item(a.Int(0)));
    });
    // Add(Type, Id, Parameter, Before, Temporary)
    m.Add(L"Add", [](C c, A a) {
      return CommandBarControlObject(c.Add(a.Int(0), a.OptionalInt(1), a.OptionalFlag(4)));
    });
    return m;
  }();
  return members;
}

const Members<host::CommandBar>& BarMembers() {
  using B = host::CommandBar&;
  static const Members<host::CommandBar> members = [] {
    Members<host::CommandBar> m;
    m.Add(L"Name", [](B b, A) { return V::From(b.Name()); });
    m.Add(L"Controls", [](B b, A) { return CommandBarControlsObject(b.Controls()); });
    m.Add(L"Delete", [](B b, A) {
      b.Delete();
      return V();
    });
    return m;
  }();
  return members;
}

const Members<host::CommandBars>& BarsMembers() {
  using B = host::CommandBars&;
  static const Members<host::CommandBars> members = [] {
    Members<host::CommandBars> m;
    m.Add(L"Count", [](B b, A) { return V::From(b.Count()); });
    m.Add(L"Item", [](B b, A a) {
      return CommandBarObject(a.IsText(0) ? b.Item(a.Text(0)) : b.Item(a.Int(0)));
    });
    // Add(Name, Position, MenuBar, Temporary)
    m.Add(L"Add",
          [](B b, A a) { return CommandBarObject(b.Add(a.OptionalText(0), a.OptionalFlag(3))); });
    // FindControl(Type, Id, Tag, Visible, Recursive)
    m.Add(L"FindControl",
          [](B b, A a) { return CommandBarControlObject(b.FindControl(a.Int(1))); });
    return m;
  }();
  return members;
}

}  // namespace

ComVariant CommandBarsObject(std::shared_ptr<host::CommandBars> bars) {
  return Bridged(std::move(bars), BarsMembers(), "CommandBars");
}
ComVariant CommandBarObject(std::shared_ptr<host::CommandBar> bar) {
  return Bridged(std::move(bar), BarMembers(), "CommandBar");
}
ComVariant CommandBarControlsObject(std::shared_ptr<host::CommandBarControls> controls) {
  return Bridged(std::move(controls), ControlsMembers(), "CommandBarControls");
}
ComVariant CommandBarControlObject(std::shared_ptr<host::CommandBarControl> control) {
  if (!control) return Owned(nullptr);
  std::string name = control->TypeName();
  return Owned(static_cast<BridgeObject*>(new ControlBridge(std::move(control), std::move(name))));
}

}  // namespace kiravel::win32::bridge
