#pragma once
// Office command bars: menu bars, their popups and buttons, and the button Click event.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "addin/core/host/object.h"

namespace kiravel::host {

class CommandBarControl;
class CommandBarControls;

// A live event binding. Releasing it (destroying the object) unbinds the handler, as setting a
// WithEvents variable to Nothing does.
class EventBinding {
 public:
  virtual ~EventBinding() = default;
};

using ClickHandler = std::function<void(CommandBarControl& control, bool& cancelDefault)>;

class CommandBarControl : public Object {
 public:
  virtual int32_t Type() const = 0;  // msoControlButton, msoControlPopup, ...
  virtual int32_t Id() const = 0;    // 1 for custom controls, the built-in id otherwise
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual bool BeginGroup() const = 0;
  virtual void SetBeginGroup(bool begin) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Buttons only (an error for other kinds).
  virtual int32_t Style() const = 0;
  virtual void SetStyle(int32_t style) = 0;
  virtual int32_t State() const = 0;
  // Popups only (an error for other kinds).
  virtual std::shared_ptr<CommandBarControls> Controls() const = 0;
  virtual void Delete(std::optional<bool> temporary = std::nullopt) = 0;
  // Buttons only: binds a Click handler for as long as the returned binding lives.
  virtual std::unique_ptr<EventBinding> BindClick(ClickHandler handler) = 0;
};

class CommandBarControls {
 public:
  virtual ~CommandBarControls() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<CommandBarControl> Item(int32_t index) const = 0;  // 1-based
  // The first control with this caption; an error when there is none.
  virtual std::shared_ptr<CommandBarControl> Item(const std::string& caption) const = 0;
  // Appends a control (type msoControlButton or msoControlPopup). A built-in id copies that
  // built-in control; temporary controls go when Excel closes.
  virtual std::shared_ptr<CommandBarControl> Add(int32_t type,
                                                 std::optional<int32_t> id = std::nullopt,
                                                 std::optional<bool> temporary = std::nullopt) = 0;
};

class CommandBar : public Object {
 public:
  std::string TypeName() const override { return "CommandBar"; }
  virtual std::string Name() const = 0;
  virtual std::shared_ptr<CommandBarControls> Controls() const = 0;
  virtual void Delete() = 0;
  // Whether the bar shows, and whether it can (a disabled bar never pops up).
  virtual bool Visible() const = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class CommandBars {
 public:
  virtual ~CommandBars() = default;
  virtual int32_t Count() const = 0;
  virtual std::shared_ptr<CommandBar> Item(int32_t index) const = 0;  // 1-based
  // The bar of that name; an error when there is none.
  virtual std::shared_ptr<CommandBar> Item(const std::string& name) const = 0;
  virtual std::shared_ptr<CommandBar> Add(std::optional<std::string> name = std::nullopt,
                                          std::optional<bool> temporary = std::nullopt) = 0;
  // The first control with this built-in id on any bar, searched bar by bar; nullptr when
  // there is none.
  virtual std::shared_ptr<CommandBarControl> FindControl(int32_t id) const = 0;
};

}  // namespace kiravel::host
