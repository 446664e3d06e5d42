#pragma once

#include "tvx/core/utilities/callback_registrations.hpp"
#include "tvx/core/utilities/signal.hpp"

namespace tvx {

class Activity;

// The base of the storepoint and of the activity views: three signals, told
// when the whole content is replaced, when an activity has been added and
// when an activity is about to be destroyed (it is still valid during the
// call), and a fourth told when the source itself is about to be destroyed.
// Slots are called synchronously, in connection order. Connections end
// themselves when either side is destroyed.
class ActivitySource {
public:
  using ResetCallback = CallbackRegistrations<>::Callback;
  using ActivityCallback = CallbackRegistrations<Activity*>::Callback;

  ActivitySource() = default;
  // A copy starts without listeners.
  ActivitySource(const ActivitySource&) = default;
  ActivitySource& operator=(const ActivitySource&) = default;
  virtual ~ActivitySource();

  Signal<>& resetSignal() { return reset_; }
  Signal<Activity*>& addedSignal() { return added_; }
  Signal<Activity*>& removedSignal() { return removed_; }
  Signal<>& destroyingSignal() { return destroying_; }
  const Signal<>& resetSignal() const { return reset_; }
  const Signal<Activity*>& addedSignal() const { return added_; }
  const Signal<Activity*>& removedSignal() const { return removed_; }

  // Listeners as an object and a function called with it, held by the
  // source until removed (duplicates allowed).
  void addResetListener(void* object, ResetCallback callback);
  void addAddedListener(void* object, ActivityCallback callback);
  void addRemovedListener(void* object, ActivityCallback callback);

  // Remove the first registration with this object and callback; nothing
  // when there is none.
  void removeResetListener(void* object, ResetCallback callback);
  void removeAddedListener(void* object, ActivityCallback callback);
  void removeRemovedListener(void* object, ActivityCallback callback);

  void notifyReset();
  void notifyActivityAdded(Activity* activity);
  void notifyActivityRemoved(Activity* activity);

protected:
  // Drops every registration made through the add functions.
  void clearListeners();
  // Tells the destroying slots; derived sources call it first thing in
  // their destructors, while they can still be read.
  void notifyDestroying();

private:
  Signal<> reset_;
  Signal<Activity*> added_;
  Signal<Activity*> removed_;
  Signal<> destroying_;
  CallbackRegistrations<> resetRegistrations_;
  CallbackRegistrations<Activity*> addedRegistrations_;
  CallbackRegistrations<Activity*> removedRegistrations_;
};

} // namespace tvx
