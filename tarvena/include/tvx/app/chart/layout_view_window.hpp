#pragma once

// The base of the two chart windows that show a layout of a project (the
// Gantt chart and the network diagram): their links to the project's view
// and frame, the window's selection, the cairo back buffer, the chart's
// scene and the frame statistics with their overlay's scene, and the state
// both scroll alike: two scroll bars, the animated zoom, offsets and day
// width, the timescale's origin and the frame counters. It binds no events
// but its scroll bars': the chart windows handle paint, mouse and keys on
// eventWindow().

#include "tvx/app/chart/chart_kind.hpp"
#include "tvx/app/chart/deferred_ui_actions.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/mouse_cursor.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class wxDC;
class wxIdleEvent;
class wxMouseEvent;
class wxScrollBar;
class wxScrollEvent;
class wxSizeEvent;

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
  std::size_t shownActivityCount() const { return shownActivityCount_; }
  // Brings the activity into view; null is logged and ignored.
  virtual void scrollToActivity(const Activity* /*activity*/, int /*mode*/) {}
  // Forgets the remembered scene, so that the next paint draws afresh.
  void invalidateCachedFrame() { rasterKey_ = 0; }
  // Re-solves the panes for the client size at the zoom's final value.
  virtual void solveLayout() {}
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

  // Applies a batch found by a paint (the deferred call of postUIActions):
  // its activity references resolved in the layout's storepoint, each
  // action through applyAction, then the batch's end.
  void processDeferredUIActions(DeferredUIActions batch);

  // A bar end that kept its handle but moved from one time to another in a
  // new model glides there over 350 ms; any other end jumps.
  static void glideMovedBarEnd(render::RenderPack& pack, std::uint64_t id, std::uint64_t oldId,
                               const std::optional<DateTime>& from, const std::optional<DateTime>& to);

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

  // The frame counters: frames whose scene had not changed, frames
  // rasterised, model builds, and the last blit's time.
  int skippedFrames() const { return skippedFrames_; }
  int rasterizedFrames() const { return rasterizedFrames_; }
  int modelBuilds() const { return modelBuilds_; }
  std::int64_t blitNanoseconds() const { return blitNanoseconds_; }
  std::uint64_t rasterKey() const { return rasterKey_; }
  // The scroll and zoom state as shown now (animations advance on read).
  double verticalOffset() { return verticalOffset_.value(); }
  double horizontalOffset() { return horizontalOffset_.value(); }
  bool scrollAnimating() const { return !verticalOffset_.isFinished() || !horizontalOffset_.isFinished(); }
  double dayWidth() { return animatedUnitWidth_.value(); }
  double zoomShown() { return zoom_.value(); }
  // The end values of the zoom and day-width animations while they run.
  double finalZoom() const { return zoom_.finalValue(); }
  double finalDayWidth() const { return animatedUnitWidth_.finalValue(); }
  int wheelRemainder() const { return wheelRemainder_; }
  const DateTime& timescaleOrigin() const { return timescaleOrigin_; }
  wxScrollBar* hScrollBar() const { return hScrollBar_; }
  wxScrollBar* vScrollBar() const { return vScrollBar_; }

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
  // One action of a batch: the flags it raises (see deferred_ui_actions).
  virtual std::int32_t applyAction(render::UIAction& /*action*/, DeferredUIActions& /*batch*/, bool& /*cursorSet*/) {
    return 0;
  }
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

  // Scrolling, alike in both windows. Lines are the vertical bar's units
  // (rows or network lines), days the horizontal bar's.
  // Logical length to window pixels at the final zoom.
  int toPixels(double length) const;
  // Creates the two scroll bars, their scroll events going to onScroll and
  // their size changes to onScrollBarSize.
  void createScrollBars();
  // Every event a scroll bar sends.
  static std::span<const wxEventTypeTag<wxScrollEvent>> scrollEventTypes();
  // Places the horizontal bar along the bottom from `left`, the vertical one
  // down the right from `top`, and sets their thumbs: a page of days in the
  // diagram, a range of 1.25 times the whole days from the timescale's
  // origin to the start of the day holding the project finish plus
  // `pastFinish`, and `lines` in view of `lineCount` + 10.
  void setScrollBars(double left, double top, double clientWidth, double clientHeight,
                     const boost::posix_time::time_duration& pastFinish,
                     int lines, std::size_t lineCount);
  // A scroll bar moved: the offsets follow the thumbs, at once while the
  // thumb is dragged, else over 150 ms.
  void followScrollBars(const wxScrollEvent& event);
  // While a press drags outside its pane, the diagram scrolls towards the
  // pointer: a day a day-width (horizontally only when `horizontal`), a
  // line per 20 pixels; an axis waits for its last scroll to end.
  void dragScroll(const render::point_di& outside, bool horizontal);
  // The top of the line at the position, and whether the window has lines
  // to scroll through at all.
  virtual double lineTop(std::size_t /*position*/) const { return 0.0; }
  virtual bool hasLines() const { return true; }
  virtual void onScroll(wxScrollEvent& /*event*/) {}
  virtual void onScrollBarSize(wxSizeEvent& /*event*/) {}

  // The start of a frame: the scene's platform made, the pack cleared (its
  // hot item returned), the statistics' frame begun, the zoom animated to
  // the layout's (panes solved again) and the timescale's origin followed.
  std::uint64_t beginFrame(DeferredUIActions& batch);
  // Asks the batch to animate while the zoom, the offsets or the day width
  // move; true when text is drawn directly (the zoom moved until now).
  bool animateWhileMoving(DeferredUIActions& batch);
  // Begins the raster on the paint's back buffer and hands its context and
  // resolution to the scene's platform.
  cairo_t* beginRaster(wxDC& dc);
  // The timescale stretched the day width: it and the horizontal offset
  // follow at once. True when it had changed.
  bool followStretchedDayWidth(double stretched);

  // The window's parts the batch's end reaches.
  virtual void rebuildGroupingState() {}
  virtual void updateScrollBars() {}
  virtual void relayoutChildren() {}
  // Set by the batch's end: refresh once at the next idle event.
  bool refreshOnIdle = false;

  wxScrollBar* hScrollBar_ = nullptr;
  wxScrollBar* vScrollBar_ = nullptr;
  int wheelRemainder_ = 0;
  Animated<double> zoom_;
  bool zoomWasAnimating_ = true;
  Animated<double> verticalOffset_;
  Animated<double> horizontalOffset_;
  Animated<double> animatedUnitWidth_{7.0};
  DateTime timescaleOrigin_;
  double timescaleStretchAnchor_ = 0.0;
  std::uint64_t rasterKey_ = 0;
  std::uint64_t projectRevision_ = 0;
  std::int64_t blitNanoseconds_ = 0;
  int skippedFrames_ = 0;
  int rasterizedFrames_ = 0;
  int modelBuilds_ = 0;
  std::size_t shownActivityCount_ = 0;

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
