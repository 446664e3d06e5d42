#include "tvx/core/storepoint/activity_source.hpp"

#include <algorithm>

namespace tvx {

namespace {

template <class Listener>
void remove_first(std::vector<Listener>& listeners, const Listener& listener) {
  const auto it = std::find(listeners.begin(), listeners.end(), listener);
  if (it != listeners.end()) {
    listeners.erase(it);
  }
}

} // namespace

ActivitySource::~ActivitySource() = default;

void ActivitySource::addResetListener(void* object, ResetCallback callback) {
  resetListeners_.push_back({object, callback});
}

void ActivitySource::addAddedListener(void* object, ActivityCallback callback) {
  addedListeners_.push_back({object, callback});
}

void ActivitySource::addRemovedListener(void* object, ActivityCallback callback) {
  removedListeners_.push_back({object, callback});
}

void ActivitySource::removeResetListener(void* object, ResetCallback callback) {
  remove_first(resetListeners_, ResetListener{object, callback});
}

void ActivitySource::removeAddedListener(void* object, ActivityCallback callback) {
  remove_first(addedListeners_, ActivityListener{object, callback});
}

void ActivitySource::removeRemovedListener(void* object, ActivityCallback callback) {
  remove_first(removedListeners_, ActivityListener{object, callback});
}

void ActivitySource::notifyReset() {
  // A copy, so that a listener may unregister itself while it is called.
  const std::vector<ResetListener> listeners = resetListeners_;
  for (const ResetListener& listener : listeners) {
    if (listener.callback) {
      listener.callback(listener.object);
    }
  }
}

void ActivitySource::notifyActivityAdded(Activity* activity) {
  const std::vector<ActivityListener> listeners = addedListeners_;
  for (const ActivityListener& listener : listeners) {
    if (listener.callback) {
      listener.callback(listener.object, activity);
    }
  }
}

void ActivitySource::notifyActivityRemoved(Activity* activity) {
  const std::vector<ActivityListener> listeners = removedListeners_;
  for (const ActivityListener& listener : listeners) {
    if (listener.callback) {
      listener.callback(listener.object, activity);
    }
  }
}

void ActivitySource::clearListeners() {
  resetListeners_.clear();
  addedListeners_.clear();
  removedListeners_.clear();
}

} // namespace tvx
