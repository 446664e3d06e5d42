#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tvx {

namespace signal_detail {

struct SlotBase {
  bool connected = true;
  virtual ~SlotBase() = default;
};

// The slots of one signal; connections reach it weakly, so that it may go
// first.
struct SlotList {
  std::vector<std::shared_ptr<SlotBase>> slots;

  void erase(const SlotBase* slot) {
    const auto it = std::find_if(slots.begin(), slots.end(),
                                 [slot](const std::shared_ptr<SlotBase>& held) { return held.get() == slot; });
    if (it != slots.end()) {
      slots.erase(it);
    }
  }
};

} // namespace signal_detail

// The link between a signal and one of its slots. It disconnects itself when
// destroyed; a signal destroyed first leaves it disconnected, so the order
// in which the two go never matters. Move-only; a default-constructed one
// is not connected.
class Connection {
public:
  Connection() = default;
  Connection(std::weak_ptr<signal_detail::SlotList> list, std::weak_ptr<signal_detail::SlotBase> slot)
      : list_(std::move(list)), slot_(std::move(slot)) {}
  Connection(Connection&& other) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      list_ = std::move(other.list_);
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  // Whether the slot is still called: neither side has ended the link.
  bool connected() const {
    const std::shared_ptr<signal_detail::SlotBase> slot = slot_.lock();
    return slot && slot->connected;
  }

  // The slot is not called again, not even later in an emission under way.
  void disconnect() {
    if (const std::shared_ptr<signal_detail::SlotBase> slot = slot_.lock()) {
      slot->connected = false;
      if (const std::shared_ptr<signal_detail::SlotList> list = list_.lock()) {
        list->erase(slot.get());
      }
    }
    list_.reset();
    slot_.reset();
  }

private:
  std::weak_ptr<signal_detail::SlotList> list_;
  std::weak_ptr<signal_detail::SlotBase> slot_;
};

// A typed announcement: slots are called synchronously, in connection order,
// with the arguments of the emission. A slot connected during an emission is
// called from the next one; a slot disconnected during an emission is not
// called again. A copied signal starts without slots.
template <class... Args>
class Signal {
public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) { return *this; }
  ~Signal() {
    // Slots still referenced by an emission under way must not run again.
    for (const std::shared_ptr<signal_detail::SlotBase>& slot : list_->slots) {
      slot->connected = false;
    }
  }

  // Keep the connection for as long as the slot should be called.
  [[nodiscard]] Connection connect(Slot slot) {
    auto held = std::make_shared<Holder>(std::move(slot));
    list_->slots.push_back(held);
    return Connection(list_, held);
  }

  void emit(Args... args) const {
    if (list_->slots.empty()) {
      return;
    }
    // A copy: slots may connect and disconnect while they are called.
    const std::vector<std::shared_ptr<signal_detail::SlotBase>> slots = list_->slots;
    for (const std::shared_ptr<signal_detail::SlotBase>& slot : slots) {
      if (slot->connected) {
        static_cast<const Holder&>(*slot).call(args...);
      }
    }
  }

  std::size_t size() const { return list_->slots.size(); }
  bool empty() const { return list_->slots.empty(); }

private:
  struct Holder : signal_detail::SlotBase {
    explicit Holder(Slot slot) : call(std::move(slot)) {}
    Slot call;
  };

  std::shared_ptr<signal_detail::SlotList> list_ = std::make_shared<signal_detail::SlotList>();
};

} // namespace tvx
