#pragma once

#include <vector>

namespace tvx {

class Activity;

// The base of the storepoint and of the activity views: three ordered lists
// of listeners, told when the whole content is replaced, when an activity
// has been added and when an activity is about to be destroyed (it is still
// valid during the call). Listeners are called synchronously, in
// registration order.
class ActivitySource {
public:
  using ResetCallback = void (*)(void* object);
  using ActivityCallback = void (*)(void* object, Activity* activity);

  // One registration: the object handed back to the callback and the
  // callback. Duplicates are allowed.
  template <class Callback>
  struct Listener {
    void* object = nullptr;
    Callback callback = nullptr;

    friend bool operator==(const Listener&, const Listener&) = default;
  };
  using ResetListener = Listener<ResetCallback>;
  using ActivityListener = Listener<ActivityCallback>;

  ActivitySource() = default;
  ActivitySource(const ActivitySource&) = default;
  ActivitySource& operator=(const ActivitySource&) = default;
  virtual ~ActivitySource();

  void addResetListener(void* object, ResetCallback callback);
  void addAddedListener(void* object, ActivityCallback callback);
  void addRemovedListener(void* object, ActivityCallback callback);

  // Remove the first registration with this object and callback; nothing
  // when there is none.
  void removeResetListener(void* object, ResetCallback callback);
  void removeAddedListener(void* object, ActivityCallback callback);
  void removeRemovedListener(void* object, ActivityCallback callback);

  // Call the listeners of a list in order. A listener added or removed
  // during a notification takes effect from the next one.
  void notifyReset();
  void notifyActivityAdded(Activity* activity);
  void notifyActivityRemoved(Activity* activity);

  const std::vector<ResetListener>& resetListeners() const { return resetListeners_; }
  const std::vector<ActivityListener>& addedListeners() const { return addedListeners_; }
  const std::vector<ActivityListener>& removedListeners() const { return removedListeners_; }

protected:
  // Drops every registration (a duplicated storepoint starts without any).
  void clearListeners();

private:
  std::vector<ResetListener> resetListeners_;
  std::vector<ActivityListener> addedListeners_;
  std::vector<ActivityListener> removedListeners_;
};

} // namespace tvx
