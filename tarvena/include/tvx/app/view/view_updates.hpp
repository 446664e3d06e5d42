#pragma once

// How a project view applies the hints of a change: the steps in their
// fixed order (rescheduling, reorganising, menus, scrolling, repainting) over
// an UpdateTarget, and the per-view queue that defers hints while a handler
// submits several commands and keeps hints refused by the process-wide
// re-entry guard until the outermost update has finished.

#include "tvx/app/commands/project_view_update_hints.hpp"

#include <cstddef>

class wxObject;

namespace tvx::app {

// What the update steps do to a view; the project view implements it, tests
// record the calls.
class UpdateTarget {
public:
  virtual ~UpdateTarget() = default;

  // The project's automatic scheduling switch.
  virtual bool autoScheduling() const = 0;
  // Schedules the storepoint of the active chart window at its data date;
  // false (nothing scheduled) without an active chart window.
  virtual bool scheduleActiveStorepoint() = 0;
  // Sets the check of "Auto Scheduling" to the project's switch.
  virtual void showAutoSchedulingState() = 0;
  // Rebuilds every chart page from the project, then the six status fields.
  virtual void reorganizePages() = 0;
  virtual void updateMenus() = 0;
  // Whether the active selection holds an activity.
  virtual bool hasSelectedActivity() const = 0;
  // Scrolls the active chart to the selection's focused activity (mode 2).
  virtual void scrollToFocusedActivity() = 0;
  // Invalidates and repaints every page at once.
  virtual void refreshAllPages() = 0;
};

// The steps for one hint, logged as "Update by {hint}". Any scheduling run
// is followed by one reorganisation (its floats and criticality change the
// rows); Reorganize and ReorganizeAll together reorganise once.
void apply_update_hints(const ProjectViewUpdateHints& hints, UpdateTarget& target);

// Joined descriptions keep this many parts, then " (+N more)".
inline constexpr std::size_t pending_description_parts = 20;

class ViewUpdateQueue;

// Clears a view's re-entry flag on every way out of the guarded call.
struct ReentryGuardRelease {
  bool& guard;
  ~ReentryGuardRelease() { guard = false; }
};

// Deferral of one queue for as long as it lives; the outermost guard of a
// queue flushes it, also when an exception leaves the batch.
class DeferredUpdates {
public:
  explicit DeferredUpdates(ViewUpdateQueue& queue);
  ~DeferredUpdates();
  DeferredUpdates(DeferredUpdates&& other) noexcept;
  DeferredUpdates(const DeferredUpdates&) = delete;
  DeferredUpdates& operator=(const DeferredUpdates&) = delete;
  DeferredUpdates& operator=(DeferredUpdates&&) = delete;

private:
  ViewUpdateQueue* queue_;
};

// One view's entry to the update steps.
class ViewUpdateQueue {
public:
  explicit ViewUpdateQueue(UpdateTarget& target);
  ~ViewUpdateQueue();
  ViewUpdateQueue(const ViewUpdateQueue&) = delete;
  ViewUpdateQueue& operator=(const ViewUpdateQueue&) = delete;

  // The view's OnUpdate: a missing or foreign hint is the default flags, "default". While
  // deferring, the hint joins the pending ones. While any view's update runs
  // (one guard for the process), it is refused with a warning and joins the
  // pending ones, which are applied when the outermost update has finished.
  void onUpdate(const wxObject* hint);
  void onUpdate(const ProjectViewUpdateHints& hints);

  DeferredUpdates deferUpdates() { return DeferredUpdates(*this); }
  bool deferring() const { return defer_depth_ > 0; }

  // Applies the pending hints once, unless their flags are 0 (a collected
  // description then stays and leads the next batch).
  void flushPendingUpdate();

  // The collected flags and descriptions (joined by ", ").
  ProjectViewUpdateHints pending() const;

  // Whether an update of any view is running.
  static bool updateRunning();

private:
  friend class DeferredUpdates;
  void merge(const ProjectViewUpdateHints& hints);
  void clearPending();
  void releaseDeferral();
  // After the outermost update: flushes every queue holding refused hints.
  static void flushRefused();

  UpdateTarget& target_;
  int defer_depth_ = 0;
  bool holds_refused_ = false;
  ProjectViewUpdateHints::Flags pending_flags_;
  wxString pending_description_;
  std::size_t pending_parts_ = 0;
};

} // namespace tvx::app
