#pragma once

// The base of the two chart windows that show a layout of a project (the
// Gantt chart and the network diagram): their links to the project's view
// and frame, the window's selection, the cairo back buffer, the chart's
// scene and the frame statistics with their overlay's scene. It binds no
// events: the chart windows handle paint, mouse and keys on eventWindow().

#include "tvx/app/chart/chart_kind.hpp"
#include "tvx/app/chart/deferred_ui_actions.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/mouse_cursor.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class wxDC;
class wxIdleEvent;
class wxMouseEvent;

namespace tvx::app {

class ProjectFrame;
class ProjectView;

class LayoutViewWindow : public wxWindow {
public:
  ~LayoutViewWindow() override;

  // The layout the window shows.
  virtual tvx::Layout* layout() const = 0;
  virtual ChartKind chartKind() const = 0;

  // What the project view asks of its pages.
  // Collects, filters and orders the layout's activities again and keeps
  // their count.
  virtual void refreshState() {}
  // The count kept by the last refreshState.
  virtual std::size_t shownActivityCount() const { return 0; }
  // Brings the activity into view; null is logged and ignored.
  virtual void scrollToActivity(const Activity* /*activity*/, int /*mode*/) {}
  // Forgets the remembered scene, so that the next paint draws afresh.
  virtual void invalidateCachedFrame() {}
  // The timescaled graphs under a Gantt chart.
  virtual bool graphsShown() const { return false; }
  virtual void setGraphsShown(bool /*shown*/) {}
  // The layout was attached to another storepoint: the selection follows it
  // without its focus, keeping only members that storepoint has. The chart
  // windows then rebuild their own models.
  virtual void onStorepointChanged(const boost::uuids::uuid& storepoint);

  // Sets the stock cursor of a scene cursor value (values outside 1..26:
  // none). Always true.
  bool setMouseCursor(render::MouseCursor cursor);

  // Registered with the layout by the chart windows: calls
  // onStorepointChanged of this window.
  StorepointListener storepointListener();

  // Applies a batch found by a paint (the deferred call of postUIActions).
  virtual void processDeferredUIActions(DeferredUIActions batch);

  // A number no other window of the process ever had: a deferred call names
  // its window by it, never by an address a later window may reuse.
  std::uint64_t serial() const { return serial_; }
  // The live window with the serial; null once it is destroyed.
  static LayoutViewWindow* findLive(std::uint64_t serial);

  // Whether the project frame closes; a handler then logs the text at
  // warning level and does nothing.
  bool skipWhileClosing(const char* text) const;
  // Whether the next idle event refreshes the window (an animation runs).
  bool refreshOnIdlePending() const { return refreshOnIdle; }

  ProjectFrame* frame() const { return frame_; }
  ProjectView* view() const { return view_; }
  ActivitySelection& selection() { return selection_; }
  const ActivitySelection& selection() const { return selection_; }
  wxWindow* eventWindow() const { return eventWindow_; }
  ui::wx::BufferedCairoPaint& cairoPaint() { return cairoPaint_; }
  render::RenderPack& renderPack() { return renderPack_; }
  render::FrameStatistics& frameStatistics() { return frameStatistics_; }
  render::RenderPack& statisticsPack() { return statisticsPack_; }

protected:
  // `parent` is the notebook the page lives in.
  LayoutViewWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame);

  void setEventWindow(wxWindow* window) { eventWindow_ = window; }

  // Posts the batch to a call on the application object that runs after
  // the paint; it applies the batch only while the frame and view are open
  // and this window is still a page of the view, and otherwise drops it
  // with a warning.
  void postUIActions(DeferredUIActions batch);

  // The end of applying a batch: the arrow cursor when no action set one,
  // the activity editor's commit when the single focused activity changed,
  // then menus, grouping state, refresh, idle refresh, scroll bars and
  // child placement as the batch asks.
  void finishUIActions(DeferredUIActions& batch, bool cursorSet, const Activity* singleFocusedBefore);
  // The selection's focused activity when it is the only member.
  const Activity* singleFocused() const;

  // Both chart windows' share of a frame.
  // Whether a paint must do nothing: the frame closes or the window (or a
  // parent) is being deleted; logs the text.
  bool paintBlocked(const char* text) const;
  // Feeds a mouse event to the scene's input state at the zoom: a press
  // takes the keyboard focus, the window repaints at once.
  void feedMouse(wxMouseEvent& event, double zoom);
  // The mouse capture lost: the input state forgets its buttons and the
  // pressed item.
  void forgetMouseCapture();
  // The selection and cursor actions, alike in both windows: the flags they
  // give, nothing for other actions.
  std::optional<std::int32_t> applySelectionAction(render::UIAction& action, DeferredUIActions& batch,
                                                   bool& cursorSet);
  // The end of a frame's input: a press whose button went up releases its
  // item, a new hot item or a running value animation asks for more.
  void finishFrameInput(std::uint64_t hotBefore, DeferredUIActions& batch);
  // Copies the back buffer to the window (the blit's time recorded in the
  // statistics and returned, in nanoseconds), then draws the statistics
  // overlay at the point in window pixels when the view shows it.
  std::int64_t blitFrame(wxDC& dc, double statsX, double statsY);
  // The view's project; null without one.
  Project* project() const;
  // A week before the earlier of the project's start and the start date of
  // the layout's storepoint; not a date without a storepoint.
  DateTime wantedTimescaleOrigin() const;
  // The idle event: refreshes once when the last frame asked for another.
  void onIdleRefresh(wxIdleEvent& event);
  // How far the pointer of a press held in the named pane lies outside it
  // (0 on an axis where it is inside); nothing without such a press.
  std::optional<render::point_di> dragOverflow(std::string_view pane) const;

  // The window's parts the batch's end reaches.
  virtual void rebuildGroupingState() {}
  virtual void updateScrollBars() {}
  virtual void relayoutChildren() {}
  // Set by the batch's end: refresh once at the next idle event.
  bool refreshOnIdle = false;

private:
  std::uint64_t serial_ = 0;
  ProjectFrame* frame_ = nullptr;
  ProjectView* view_ = nullptr;
  ActivitySelection selection_;
  wxWindow* eventWindow_ = nullptr;
  ui::wx::BufferedCairoPaint cairoPaint_;
  render::RenderPack renderPack_;
  render::FrameStatistics frameStatistics_;
  render::RenderPack statisticsPack_;
};

} // namespace tvx::app
