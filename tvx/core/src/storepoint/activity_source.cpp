/*
 * Connects listeners to a source's reset, added and removed events and emits those events. Adding
 * hands an object and callback pair to a registration list together with the signal; removing goes
 * through that list alone, so it needs the same pair. The notify methods emit straight from the
 * signals.
 */
#include "tvx/core/storepoint/activity_source.hpp"

namespace tvx {

ActivitySource::~ActivitySource() = default;

void ActivitySource::addResetListener(void* object, ResetCallback callback) {
  resetRegistrations_.add(reset_, object, callback);
}

void ActivitySource::addAddedListener(void* object, ActivityCallback callback) {
  addedRegistrations_.add(added_, object, callback);
}

void ActivitySource::addRemovedListener(void* object, ActivityCallback callback) {
  removedRegistrations_.add(removed_, object, callback);
}

void ActivitySource::removeResetListener(void* object, ResetCallback callback) {
  resetRegistrations_.remove(object, callback);
}

void ActivitySource::removeAddedListener(void* object, ActivityCallback callback) {
  addedRegistrations_.remove(object, callback);
}

void ActivitySource::removeRemovedListener(void* object, ActivityCallback callback) {
  removedRegistrations_.remove(object, callback);
}

void ActivitySource::notifyReset() { reset_.emit(); }

void ActivitySource::notifyActivityAdded(Activity* activity) { added_.emit(activity); }

void ActivitySource::notifyActivityRemoved(Activity* activity) { removed_.emit(activity); }

// Empties the three registration lists; destroying_ has no listener methods here and is not
// touched.
void ActivitySource::clearListeners() {
  resetRegistrations_.clear();
  addedRegistrations_.clear();
  removedRegistrations_.clear();
}

void ActivitySource::notifyDestroying() { destroying_.emit(); }

} // namespace tvx
