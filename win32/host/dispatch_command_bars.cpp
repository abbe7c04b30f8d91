// Office command bars over IDispatch: CommandBars, CommandBar, CommandBarControls and
// CommandBarControl (popups and buttons), with the buttons' Click through the connection point.

#include "addin/core/host_error.h"
#include "win32/host/click_sink.h"
#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

class BarControl final : public host::CommandBarControl, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string TypeName() const override { return Target().TypeName(); }
  int32_t Type() const override { return ToInt(Target().Get(L"Type").get()); }
  int32_t Id() const override { return ToInt(Target().Get(L"Id").get()); }
  std::string Caption() const override { return ToText(Target().Get(L"Caption").get()); }
  void SetCaption(const std::string& caption) override { Target().Put(L"Caption", V::From(caption)); }
  bool BeginGroup() const override { return ToBool(Target().Get(L"BeginGroup").get()); }
  void SetBeginGroup(bool begin) override { Target().Put(L"BeginGroup", V::From(begin)); }
  bool Enabled() const override { return ToBool(Target().Get(L"Enabled").get()); }
  void SetEnabled(bool enabled) override { Target().Put(L"Enabled", V::From(enabled)); }
  int32_t Style() const override { return ToInt(Target().Get(L"Style").get()); }
  void SetStyle(int32_t style) override { Target().Put(L"Style", V::From(style)); }
  int32_t State() const override { return ToInt(Target().Get(L"State").get()); }
  std::shared_ptr<host::CommandBarControls> Controls() const override {
    return MakeCommandBarControls(Target().GetObject(L"Controls"));
  }
  void Delete(std::optional<bool> temporary) override {
    Target().Call(L"Delete", {Optional(temporary)});
  }
  std::unique_ptr<host::EventBinding> BindClick(host::ClickHandler handler) override {
    return AdviseClick(Target(), std::move(handler));
  }
};

class BarControls final : public host::CommandBarControls, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::CommandBarControl> Item(int32_t index) const override {
    return MakeCommandBarControl(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::CommandBarControl> Item(const std::string& caption) const override {
    return MakeCommandBarControl(Target().GetObject(L"Item", {V::From(caption)}));
  }
  // Add(Type, Id, Parameter, Before, Temporary)
  std::shared_ptr<host::CommandBarControl> Add(int32_t type, std::optional<int32_t> id,
                                               std::optional<bool> temporary) override {
    return MakeCommandBarControl(Target().GetObject(
        L"Add", {V::From(type), Optional(id), V::Missing(), V::Missing(), Optional(temporary)}));
  }
};

class Bar final : public host::CommandBar, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  std::string Name() const override { return ToText(Target().Get(L"Name").get()); }
  bool Visible() const override { return ToBool(Target().Get(L"Visible").get()); }
  bool Enabled() const override { return ToBool(Target().Get(L"Enabled").get()); }
  void SetEnabled(bool enabled) override { Target().Put(L"Enabled", V::From(enabled)); }
  std::shared_ptr<host::CommandBarControls> Controls() const override {
    return MakeCommandBarControls(Target().GetObject(L"Controls"));
  }
  void Delete() override { Target().Call(L"Delete"); }
};

class Bars final : public host::CommandBars, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::CommandBar> Item(int32_t index) const override {
    return MakeCommandBar(Target().GetObject(L"Item", {V::From(index)}));
  }
  std::shared_ptr<host::CommandBar> Item(const std::string& name) const override {
    return MakeCommandBar(Target().GetObject(L"Item", {V::From(name)}));
  }
  // Add(Name, Position, MenuBar, Temporary)
  std::shared_ptr<host::CommandBar> Add(std::optional<std::string> name,
                                        std::optional<bool> temporary) override {
    return MakeCommandBar(Target().GetObject(
        L"Add", {Optional(name), V::Missing(), V::Missing(), Optional(temporary)}));
  }
  // FindControl(Type, Id, Tag, Visible, Recursive)
  std::shared_ptr<host::CommandBarControl> FindControl(int32_t id) const override {
    return MakeCommandBarControl(
        Target().GetObjectOrNothing(L"FindControl", {V::Missing(), V::From(id)}));
  }
};

}  // namespace

std::shared_ptr<host::CommandBars> MakeCommandBars(const Dispatch& bars) {
  return AdapterOrNull<Bars>(bars);
}
std::shared_ptr<host::CommandBar> MakeCommandBar(const Dispatch& bar) {
  return AdapterOrNull<Bar>(bar);
}
std::shared_ptr<host::CommandBarControls> MakeCommandBarControls(const Dispatch& controls) {
  return AdapterOrNull<BarControls>(controls);
}
std::shared_ptr<host::CommandBarControl> MakeCommandBarControl(const Dispatch& control) {
  return AdapterOrNull<BarControl>(control);
}

}  // namespace kiravel::win32
