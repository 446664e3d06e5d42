#pragma once

#include "tvx/core/utilities/signal.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace tvx {

// Listeners given as an object and a plain function taking it first,
// connected to a signal. Each registration is a connection of its own, so
// duplicates are allowed and removing one leaves the others (and their
// order) as they were. Copies start empty.
template <class... Args>
class CallbackRegistrations {
public:
  using Callback = void (*)(void* object, Args... args);

  CallbackRegistrations() = default;
  CallbackRegistrations(const CallbackRegistrations&) {}
  CallbackRegistrations& operator=(const CallbackRegistrations&) { return *this; }

  void add(Signal<Args...>& signal, void* object, Callback callback) {
    entries_.push_back(Entry{object, callback,
                             signal.connect([object, callback](Args... args) { callback(object, args...); })});
  }

  // Disconnects the first registration with this object and callback;
  // nothing when there is none.
  void remove(void* object, Callback callback) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.object == object && entry.callback == callback;
    });
    if (it != entries_.end()) {
      entries_.erase(it);
    }
  }

  void clear() { entries_.clear(); }

private:
  struct Entry {
    void* object;
    Callback callback;
    Connection connection;
  };

  std::vector<Entry> entries_;
};

} // namespace tvx
