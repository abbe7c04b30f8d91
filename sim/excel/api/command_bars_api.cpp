// Office command bars over the model: bars, their controls, popups and buttons, Click bindings.

#include "addin/core/host/command_bars.h"
#include "sim/excel/api/api_objects.h"

namespace sim::excel {

namespace host = kiravel::host;
using namespace kiravel::xl;

namespace {

// Office's own failure of a method ("メソッド 'Add' (オブジェクト 'CommandBarControls') は失敗しました").
[[noreturn]] void ThrowOfficeMethodFailed(const std::string& method, const std::string& object) {
  throw kiravel::HostError(-2147467259, "メソッド '" + method + "' (オブジェクト '" + object + "') は失敗しました");
}

class ClickBinding : public host::EventBinding {
 public:
  ClickBinding(std::weak_ptr<ControlModel> control, int number) : control_(std::move(control)), number_(number) {}
  ~ClickBinding() override {
    if (auto control = control_.lock()) control->clickHandlers.erase(number_);
  }

 private:
  std::weak_ptr<ControlModel> control_;
  int number_;
};

class ControlApi : public host::CommandBarControl {
 public:
  ControlApi(ExcelModel& model, std::weak_ptr<ControlModel> control) : model_(&model), control_(std::move(control)) {}

  std::string TypeName() const override { return Control()->IsPopup() ? "CommandBarPopup" : "CommandBarButton"; }
  int32_t Type() const override { return Control()->type; }
  int32_t Id() const override { return Control()->id; }
  std::string Caption() const override { return Control()->caption; }
  void SetCaption(const std::string& caption) override { Control()->caption = caption; }
  bool BeginGroup() const override { return Control()->beginGroup; }
  void SetBeginGroup(bool begin) override { Control()->beginGroup = begin; }
  bool Enabled() const override { return model_->ControlEnabled(*Control()); }
  void SetEnabled(bool enabled) override { Control()->enabled = enabled; }
  int32_t Style() const override { return Button()->style; }
  void SetStyle(int32_t style) override { Button()->style = style; }
  int32_t State() const override { return model_->ControlState(*Button()); }
  std::shared_ptr<host::CommandBarControls> Controls() const override;
  void Delete(std::optional<bool> /*temporary*/) override { RemoveControl(*Control()); }
  std::unique_ptr<host::EventBinding> BindClick(host::ClickHandler handler) override {
    auto button = Button();
    const int number = button->nextBinding++;
    button->clickHandlers.emplace(number, std::move(handler));
    return std::make_unique<ClickBinding>(button, number);
  }

 private:
  std::shared_ptr<ControlModel> Control() const { return LockOrThrow(control_); }
  std::shared_ptr<ControlModel> Button() const {
    auto control = Control();
    if (control->IsPopup()) ThrowNotSupported();
    return control;
  }

  ExcelModel* model_;
  std::weak_ptr<ControlModel> control_;
};

class ControlsApi : public host::CommandBarControls {
 public:
  ControlsApi(ExcelModel& model, std::weak_ptr<ControlList> list) : model_(&model), list_(std::move(list)) {}

  int32_t Count() const override { return static_cast<int32_t>(List()->items.size()); }

  std::shared_ptr<host::CommandBarControl> Item(int32_t index) const override {
    auto list = List();
    if (index < 1 || index > static_cast<int32_t>(list->items.size())) ThrowInvalidArgument();
    return MakeControl(*model_, list->items[index - 1]);
  }

  // Office compares captions without their access-key marks and without ASCII case.
  std::shared_ptr<host::CommandBarControl> Item(const std::string& caption) const override {
    const std::string key = CaptionKey(caption);
    for (const auto& control : List()->items) {
      if (CaptionKey(control->caption) == key) return MakeControl(*model_, control);
    }
    ThrowInvalidArgument();
  }

  std::shared_ptr<host::CommandBarControl> Add(int32_t type, std::optional<int32_t> id,
                                               std::optional<bool> temporary) override {
    auto list = List();
    if (type != msoControlButton && type != msoControlPopup) {
      ThrowUnimplemented("CommandBarControls.Add of control type " + std::to_string(type));
    }
    std::shared_ptr<ControlModel> control;
    if (id && *id != 1) {
      control = CommandBarsModel::CopyOfBuiltIn(*id);
      if (!control) ThrowOfficeMethodFailed("Add", "CommandBarControls");
    } else {
      control = std::make_shared<ControlModel>();
      control->type = type;
      if (type == msoControlPopup) control->children = std::make_shared<ControlList>();
    }
    control->temporary = temporary.value_or(false);
    AppendControl(list, control);
    return MakeControl(*model_, control);
  }

 private:
  std::shared_ptr<ControlList> List() const { return LockOrThrow(list_); }
  ExcelModel* model_;
  std::weak_ptr<ControlList> list_;
};

std::shared_ptr<host::CommandBarControls> ControlApi::Controls() const {
  auto control = Control();
  if (!control->IsPopup()) ThrowNotSupported();
  return std::make_shared<ControlsApi>(*model_, control->children);
}

class CommandBarApi : public host::CommandBar {
 public:
  CommandBarApi(ExcelModel& model, std::weak_ptr<BarModel> bar) : model_(&model), bar_(std::move(bar)) {}

  std::string Name() const override { return Bar()->name; }
  std::shared_ptr<host::CommandBarControls> Controls() const override {
    return std::make_shared<ControlsApi>(*model_, Bar()->controls);
  }
  void Delete() override {
    auto bar = Bar();
    if (bar->builtIn) ThrowOfficeMethodFailed("Delete", "CommandBar");
    model_->commandBars.RemoveBar(*bar);
  }
  // A disabled bar does not show (and does not pop up).
  bool Visible() const override {
    auto bar = Bar();
    return bar->visible && bar->enabled;
  }
  bool Enabled() const override { return Bar()->enabled; }
  void SetEnabled(bool enabled) override { Bar()->enabled = enabled; }

 private:
  std::shared_ptr<BarModel> Bar() const { return LockOrThrow(bar_); }
  ExcelModel* model_;
  std::weak_ptr<BarModel> bar_;
};

class CommandBarsApi : public host::CommandBars {
 public:
  explicit CommandBarsApi(ExcelModel& model) : model_(&model) {}

  int32_t Count() const override { return static_cast<int32_t>(model_->commandBars.Bars().size()); }
  std::shared_ptr<host::CommandBar> Item(int32_t index) const override {
    if (index < 1 || index > Count()) ThrowInvalidArgument();
    return std::make_shared<CommandBarApi>(*model_, model_->commandBars.Bars()[index - 1]);
  }
  std::shared_ptr<host::CommandBar> Item(const std::string& name) const override {
    auto bar = model_->commandBars.Find(name);
    if (!bar) ThrowInvalidArgument();
    return std::make_shared<CommandBarApi>(*model_, bar);
  }
  std::shared_ptr<host::CommandBar> Add(std::optional<std::string> name, std::optional<bool> temporary) override {
    auto& bars = model_->commandBars;
    auto bar = bars.AddBar(name.value_or(bars.UnusedBarName()), temporary.value_or(false));
    if (!bar) ThrowInvalidArgument();
    return std::make_shared<CommandBarApi>(*model_, bar);
  }
  std::shared_ptr<host::CommandBarControl> FindControl(int32_t id) const override {
    auto control = model_->commandBars.FindControl(id);
    return control ? MakeControl(*model_, control) : nullptr;
  }

 private:
  ExcelModel* model_;
};

}  // namespace

std::shared_ptr<host::CommandBars> MakeCommandBars(ExcelModel& model) { return std::make_shared<CommandBarsApi>(model); }

std::shared_ptr<host::CommandBarControl> MakeControl(ExcelModel& model, const std::shared_ptr<ControlModel>& control) {
  return std::make_shared<ControlApi>(model, control);
}

}  // namespace sim::excel
