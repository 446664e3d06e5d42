#pragma once

// What every window that edits an open project needs of the view it works
// for, said once: the project, the active layout, deferring and flushing the
// views' updates, telling them of a change, and refreshing the code pane.
// The dialogs' and panes' hosts (the format window's, the code selector's)
// and the program's command context extend it.

#include "tvx/ui/wx/view_update_flags.hpp"

#include <string_view>

namespace tvx {
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {

class ProjectHost {
public:
  virtual ~ProjectHost() = default;

  // The open project; null when the view has no document.
  virtual tvx::Project* project() = 0;
  // The layout of the active chart window; null when there is none.
  virtual tvx::Layout* activeLayout() = 0;

  // The views' updates from here to the matching flush are collected and
  // applied once; a flush without a deferral applies what is pending.
  virtual void deferUpdates() = 0;
  virtual void flushPendingUpdate() = 0;
  // The document is marked modified and every view is told (no sending
  // view), with the description for the log.
  virtual void documentChanged(ViewUpdateFlags flags, std::string_view description) = 0;
  // Re-reads the activity codes into the code pane; `dropPending` drops the
  // choices it has not applied.
  virtual void syncActivityCodes(bool dropPending) = 0;
};

// Defers the host's updates for its lifetime (also when an exception ends it).
class DeferredProjectUpdates {
public:
  explicit DeferredProjectUpdates(ProjectHost& host) : host_(host) { host_.deferUpdates(); }
  ~DeferredProjectUpdates() { host_.flushPendingUpdate(); }
  DeferredProjectUpdates(const DeferredProjectUpdates&) = delete;
  DeferredProjectUpdates& operator=(const DeferredProjectUpdates&) = delete;

private:
  ProjectHost& host_;
};

} // namespace tvx::ui::wx
