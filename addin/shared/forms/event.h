#pragma once
// The events of a control: any number of handlers, called in the order they were attached.
// A form binds its own handlers for its lifetime; an event-sink object connects and holds a
// Connection, so that releasing the sink detaches it (as releasing a WithEvents variable does).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kiravel::forms {

namespace detail {
struct SlotState {
  bool connected = true;
};
}  // namespace detail

// Detaches its handler when destroyed or disconnected. Movable, not copyable.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<detail::SlotState> slot) : slot_(std::move(slot)) {}
  Connection(Connection&& other) noexcept : slot_(std::exchange(other.slot_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::exchange(other.slot_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }

 private:
  std::weak_ptr<detail::SlotState> slot_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Attaches a handler for as long as the control lives.
  void Bind(Handler handler) { Attach(std::move(handler)); }
  // Attaches a handler until the returned connection goes away.
  [[nodiscard]] Connection Connect(Handler handler) { return Connection(Attach(std::move(handler))); }

  // Runs every attached handler. Handlers may attach or detach others while it runs; those
  // detached before their turn are skipped.
  void Fire(Args... args) const {
    const auto slots = slots_;
    for (const auto& slot : slots) {
      if (slot->connected) slot->handler(args...);
    }
  }

 private:
  struct Slot : detail::SlotState {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };

  std::shared_ptr<Slot> Attach(Handler handler) {
    std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
    auto slot = std::make_shared<Slot>(std::move(handler));
    slots_.push_back(slot);
    return slot;
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace kiravel::forms
