/*
 * Applies view update hints to a target and holds back those that arrive at a bad time. onUpdate
 * delivers hints at once unless an update is running for any queue of the process or its own queue
 * is deferring. In those cases merge collects them, and either the last release of a deferral or
 * the end of the running update flushes them. The update depth and the list of live queues are
 * shared by all queues without a lock, so calls belong on one thread.
 */
#include "tvx/app/view/view_updates.hpp"

#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <exception>
#include <vector>

namespace tvx::app {
namespace {

// One guard for every project view of the process.
int update_depth = 0;

// Holds non-owning pointers: a queue enters the list in its constructor and leaves it in its
// destructor, so flushRefused meets no destroyed queue.
std::vector<ViewUpdateQueue*>& live_update_queues() {
  static std::vector<ViewUpdateQueue*> queues;
  return queues;
}

class UpdateDepthGuard {
public:
  UpdateDepthGuard() { ++update_depth; }
  ~UpdateDepthGuard() { --update_depth; }
  UpdateDepthGuard(const UpdateDepthGuard&) = delete;
  UpdateDepthGuard& operator=(const UpdateDepthGuard&) = delete;
};

} // namespace

void apply_update_hints(const ProjectViewUpdateHints& hints, UpdateTarget& target) {
  using Hint = ProjectViewUpdateHints;
  TVX_LOG_INFO("Update by {}", hints.toString());
  bool scheduled = false;
  // The forced hint works even with automatic scheduling off, and it wins over Reschedule, so both
  // flags together schedule once.
  if (hints.has(Hint::ForceReschedule)) {
    scheduled = target.scheduleActiveStorepoint();
    target.showAutoSchedulingState();
  } else if (hints.has(Hint::Reschedule) && target.autoScheduling()) {
    scheduled = target.scheduleActiveStorepoint();
  }
  const bool reorganize = hints.has(Hint::Reorganize) || hints.has(Hint::ReorganizeAll);
  if (scheduled && !reorganize) {
    TVX_LOG_INFO("  Reorganize due to rescheduling");
  }
  // A scheduling call that returns true reorganizes the pages even without a hint for it. This
  // precedes the scroll, which then works on the reorganized pages.
  if (scheduled || reorganize) {
    target.reorganizePages();
  }
  if (hints.has(Hint::SyncUI)) {
    target.updateMenus();
  }
  if (hints.has(Hint::ScrollToActivity) && target.hasSelectedActivity()) {
    target.scrollToFocusedActivity();
  }
  if (hints.has(Hint::RefreshAllWindows)) {
    target.refreshAllPages();
  }
}

DeferredUpdates::DeferredUpdates(ViewUpdateQueue& queue) : queue_(&queue) { ++queue_->defer_depth_; }

// The source gives up its queue, so one deferral is released once.
DeferredUpdates::DeferredUpdates(DeferredUpdates&& other) noexcept : queue_(other.queue_) { other.queue_ = nullptr; }

DeferredUpdates::~DeferredUpdates() {
  if (queue_ == nullptr) {
    return;
  }
  // A destructor that runs while an exception unwinds must not throw.
  try {
    queue_->releaseDeferral();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Deferred update failed: {}", error.what());
  } catch (...) {
    TVX_LOG_ERROR("Deferred update failed");
  }
}

ViewUpdateQueue::ViewUpdateQueue(UpdateTarget& target) : target_(target) { live_update_queues().push_back(this); }

ViewUpdateQueue::~ViewUpdateQueue() {
  auto& queues = live_update_queues();
  queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
}

bool ViewUpdateQueue::updateRunning() { return update_depth > 0; }

void ViewUpdateQueue::onUpdate(const wxObject* hint) { onUpdate(hints_from_update_object(hint)); }

void ViewUpdateQueue::onUpdate(const ProjectViewUpdateHints& hints) {
  if (update_depth > 0) {
    TVX_LOG_WARN("Aborting update. Re-entry attempt in OnUpdate.");
    merge(hints);
    // A deferring queue is flushed by its last release; any other needs this flag for flushRefused
    // to find it.
    holds_refused_ = !deferring();
    return;
  }
  if (deferring()) {
    merge(hints);
    return;
  }
  {
    UpdateDepthGuard guard;
    apply_update_hints(hints, target_);
  }
  // Must follow the guard's scope, because flushRefused returns at once while the depth is above
  // zero.
  flushRefused();
}

void ViewUpdateQueue::merge(const ProjectViewUpdateHints& hints) {
  pending_flags_ |= hints.flags;
  // Flags are merged on every call, but text only up to the limit; two calls beyond it make
  // pending() append " (+2 more)".
  if (pending_parts_ < pending_description_parts) {
    if (!pending_description_.empty()) {
      pending_description_ += wxASCII_STR(", ");
    }
    pending_description_ += hints.description;
  }
  ++pending_parts_;
}

ProjectViewUpdateHints ViewUpdateQueue::pending() const {
  wxString description = pending_description_;
  if (pending_parts_ > pending_description_parts) {
    description += wxString::Format(wxASCII_STR(" (+%zu more)"), pending_parts_ - pending_description_parts);
  }
  return ProjectViewUpdateHints(pending_flags_, description);
}

void ViewUpdateQueue::clearPending() {
  pending_flags_ = {};
  pending_description_.clear();
  pending_parts_ = 0;
}

void ViewUpdateQueue::releaseDeferral() {
  if (defer_depth_ > 0 && --defer_depth_ == 0) {
    flushPendingUpdate();
  }
}

void ViewUpdateQueue::flushPendingUpdate() {
  defer_depth_ = 0;
  // Cleared before the empty check, or flushRefused would pick this queue again forever.
  holds_refused_ = false;
  if (pending_flags_.empty()) {
    return;
  }
  // Taken out before delivery, since onUpdate may refuse the hints and merge them back into the
  // emptied fields.
  const ProjectViewUpdateHints hints = pending();
  clearPending();
  onUpdate(hints);
}

void ViewUpdateQueue::flushRefused() {
  if (update_depth > 0) {
    return;
  }
  // A flush may refuse hints of other views again; go on until none holds any.
  for (bool flushed = true; flushed;) {
    flushed = false;
    for (ViewUpdateQueue* queue : live_update_queues()) {
      if (queue->holds_refused_ && !queue->deferring()) {
        queue->flushPendingUpdate();
        flushed = true;
        // Start over from a fresh list: the flush may have created or destroyed queues, which
        // invalidates the iterators.
        break;
      }
    }
  }
}

} // namespace tvx::app
