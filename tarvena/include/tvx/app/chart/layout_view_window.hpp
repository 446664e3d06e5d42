#pragma once

// The base of the two chart windows that show a layout of a project (the
// Gantt chart and the network diagram), and the frame they share: their
// link to the project's view (its command context), the window's selection, the cairo
// back buffer, the chart's scene and the frame statistics with their
// overlay's scene; the frame loop of a paint (the state brought up to date,
// the scene built, rasterised only when it changed, what the user did
// handed to a call after the paint); the event handlers (size, paint,
// mouse, wheel, keys, scroll bars, idle); the two scroll bars, the animated
// zoom, offsets and day width, the timescale's origin, and fitting dates
// into the diagram; the pane layout's shared lengths; the frame counters.
//
// A chart window opens the frame from its constructor: it adopts its pane
// layout, attaches to its layout (attachLayout) and opens the frame
// (openFrame), which binds the events. What its chart kind differs in is
// data (ChartWindowTraits) and the protected hooks below: the activities a
// layout shows, its own splitters and lengths, its model and scene, its
// lines, keys and bar extents.

#include "tvx/app/chart/chart_kind.hpp"
#include "tvx/app/chart/chart_pane_layout.hpp"
#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/chart_window_parameters.hpp"
#include "tvx/app/chart/chart_window_traits.hpp"
#include "tvx/app/chart/deferred_ui_actions.hpp"
#include "tvx/app/chart/group_tree_source.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/actions/mouse_cursor.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/window.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class wxDC;
class wxIdleEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxScrollBar;
class wxScrollEvent;
class wxSizeEvent;

namespace tvx {
class CodeOptions;
class Timescaling;
} // namespace tvx

namespace tvx::render {
class FrameStatistics;
struct GridSplit;
class ImageCache;
struct TimeScale;
} // namespace tvx::render

namespace tvx::app {

class CommandContext;

class LayoutViewWindow : public wxWindow {
public:
  ~LayoutViewWindow() override;

  // The layout the window shows.
  virtual tvx::Layout* layout() const = 0;
  virtual ChartKind chartKind() const = 0;

  // What the project view asks of its pages.
  // Collects the activities the layout shows, groups them by its code
  // options and keeps their count.
  void refreshState();
  // The count kept by the last refreshState.
  std::size_t shownActivityCount() const { return shownActivityCount_; }
  // How many times refreshState built the group tree (it keeps the one it
  // has while nothing the tree is built from changed).
  std::size_t groupTreeBuilds() const { return groupTreeBuilds_; }
  // Whether the selection's focused activity shows: the last refreshState
  // kept it (a filter may hide a focused activity). False without a focus.
  bool showsFocused() const { return selection_.focused() != nullptr && selection_.focused() != hiddenFocus_; }
  // Brings the activity into view; null is logged and ignored.
  virtual void scrollToActivity(const Activity* /*activity*/, int /*mode*/) {}
  // Forgets the remembered scene, so that the next paint draws afresh.
  void invalidateCachedFrame() { rasterKey_ = 0; }
  // Re-solves the panes for the client size at the zoom's final value.
  void solveLayout();
  // The timescaled graphs under a Gantt chart.
  virtual bool graphsShown() const { return false; }
  virtual void setGraphsShown(bool /*shown*/) {}
  // The layout was attached to another storepoint: the selection follows it
  // without its focus, keeping only members that storepoint has, and the
  // state is refreshed.
  virtual void onStorepointChanged(const boost::uuids::uuid& storepoint);

  // Zooms and scrolls so that the time span fills the diagram with the
  // margin fraction on either side (never before the timescale's origin):
  // the day width and the horizontal offset animate there over 750 ms.
  void animateScroll(const DateTime& from, const DateTime& to, double margin);
  // Fits the span of the activities' bars (those without bars skipped);
  // nothing when none has bars.
  void animateScrollToActivities(std::span<const Activity* const> activities, double margin);

  // Places, sizes and ranges the scroll bars: a page of days in the
  // diagram, a range of 1.25 times the whole days from the timescale's
  // origin to the end of the range past the project finish, and the lines
  // in view of the line count + 10.
  virtual void updateScrollBars();
  // The diagram's and the timescale's scene panes.
  virtual render::Pane diagramPane() { return {}; }
  virtual render::Pane timescalePane() { return {}; }
  // One paint: state, scene, raster, user actions.
  void processStateChanges(wxDC& dc);
  // The images the chart draws; none by default.
  virtual render::ImageCache* imageCache() const { return nullptr; }

  // Sets the stock cursor of a scene cursor value (values outside 1..26:
  // none). Always true.
  bool setMouseCursor(render::MouseCursor cursor);

  // Registered with the layout by the chart windows: calls
  // onStorepointChanged of this window.
  StorepointListener storepointListener();

  // Applies a batch found by a paint (the deferred call of postUIActions):
  // its activity references resolved in the layout's storepoint, each
  // action as a selection or cursor action or through applyAction, then
  // the batch's end.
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
  // The frame closes (or takes it back): its chart windows follow.
  static void setClosingWithin(const wxWindow* frame, bool closing);

  // Whether the project frame closes; a handler then logs the text (when
  // there is one) at warning level and does nothing.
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
  // The lengths every chart's panes have; null before the frame opened.
  const ChartPaneLengths* chartPaneLengths() const;

  // The view the window is a page of; null for a window of no view.
  CommandContext* context() const { return context_; }
  // The frame closes: the window ignores its events from then on.
  void setClosing(bool closing) { closing_ = closing; }
  bool closing() const { return closing_; }
  ActivitySelection& selection() { return selection_; }
  const ActivitySelection& selection() const { return selection_; }
  wxWindow* eventWindow() const { return eventWindow_; }
  ui::wx::BufferedCairoPaint& cairoPaint() { return cairoPaint_; }
  render::RenderPack& renderPack() { return renderPack_; }
  render::FrameStatistics& frameStatistics() { return *frameStatistics_; }
  render::RenderPack& statisticsPack() { return statisticsPack_; }

protected:
  // `parent` is the notebook the page lives in.
  LayoutViewWindow(wxWindow* parent, CommandContext* context);

  void setEventWindow(wxWindow* window) { eventWindow_ = window; }

  // Opening the frame, from the chart window's constructor.
  // Takes over the pane layout; the window keeps the reference returned.
  template <typename Panes> Panes& adoptPanes(std::unique_ptr<Panes> panes) {
    Panes& adopted = *panes;
    panes_ = std::move(panes);
    return adopted;
  }
  // Attaches to the layout: the traits and parameters are kept (they
  // outlive the window's frame), the zoom starts at the layout's, the
  // window listens to the layout's storepoint changes and its selection
  // follows that storepoint, the state is refreshed, the day width starts
  // at the parameters' and the timescale's origin is set.
  template <typename ChartLayout>
  void attachLayout(const ChartWindowTraits& traits, ChartWindowParameters& parameters, ChartLayout& shown) {
    timescaling_ = &shown.timescaling();
    codeOptions_ = &shown.codeOptions();
    attachLayout(traits, parameters);
  }
  // Copies the solved lengths into the parameters, creates the two scroll
  // bars and enters their best sizes, paints the whole background itself
  // and binds the frame's events.
  void openFrame();
  // The window stops listening to its layout unless the frame closes (the
  // layouts then go with the project).
  void detachLayout();
  // Whether the window opened its frame.
  bool opened() const { return panes_ != nullptr; }
  ChartPaneLayout& paneLayout() { return *panes_; }
  ChartWindowParameters& chartParameters() { return *parameters_; }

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

  // One action of a batch that is not a selection or cursor action: the
  // flags it raises (see deferred_ui_actions).
  virtual std::int32_t applyAction(render::UIAction& /*action*/, DeferredUIActions& /*batch*/) { return 0; }
  // The view's project; null without one.
  Project* project() const;
  // A week before the earlier of the project's start and the start date of
  // the layout's storepoint; not a date without a storepoint.
  DateTime wantedTimescaleOrigin() const;
  // Logical length to window pixels at the final zoom.
  int toPixels(double length) const;
  // Every event a scroll bar sends.
  static std::span<const wxEventTypeTag<wxScrollEvent>> scrollEventTypes();
  // Whether the split at the index moved in a frame by more than the
  // epsilon of chart values.
  template <typename Positions>
  static bool splitMoved(const Positions& before, const Positions& after, std::size_t index) {
    return index < before.size() && index < after.size() &&
           std::abs(after[index] - before[index]) > chart_value_epsilon;
  }
  // Glides to the targets over the duration, easing out: the vertical
  // offset, and the horizontal one when there is a target; then the scroll
  // bars follow and the window repaints.
  void glideTo(double verticalTarget, std::optional<double> horizontalTarget, std::int64_t durationMs);
  // The window's event handlers the chart kinds reach.
  void onKeyDown(wxKeyEvent& event);

  // What a chart kind differs in.
  // Keeps of the storepoint's activities those the layout shows, in the
  // order shown: by default those its filters pass.
  virtual void keepShownActivities(std::vector<const Activity*>& activities, Project& owner);
  // Copies the kind's own solved lengths into its parameters.
  virtual void keepSolvedLengths() {}
  // Brings the kind's state up to date at the start of a frame, before the
  // animations are looked at.
  virtual void prepareFrame(DeferredUIActions& /*batch*/) {}
  // The kind's splitter positions after the timescale band's, and what a
  // drag of them changes.
  virtual void addSplits(render::GridSplit& /*splits*/) const {}
  virtual void followSplitterDrags(const render::GridSplit& /*before*/, const render::GridSplit& /*after*/,
                                   DeferredUIActions& /*batch*/) {}
  // Builds the model again: the project changed since the last build (its
  // revision is already the one kept).
  virtual void rebuildModel(Project& /*owner*/, DeferredUIActions& /*batch*/) {}
  // Draws the kind's scene before the timescale, in timed sections, and
  // appends the actions its scene functions report in their order.
  virtual void drawScene(const render::TimeScale& /*scale*/, DeferredUIActions& /*batch*/,
                         render::UIActions& /*actions*/) {}
  // The key a scene is rasterised under: the display list's hash.
  virtual std::uint64_t rasterKeyOf(const render::CommandList& list) const;
  // The lines in view and the number of lines, for the vertical bar.
  virtual std::pair<int, std::size_t> scrollLines() { return {1, 0}; }
  // The top of the line at the position, and whether the window has lines
  // to scroll through at all.
  virtual double lineTop(std::size_t /*position*/) const { return 0.0; }
  virtual bool hasLines() const { return true; }
  // The earliest start and the latest finish of the activity's bars, as
  // (finish, start); nothing without bars.
  virtual std::optional<std::pair<DateTime, DateTime>> barExtent(const Activity& /*activity*/) const {
    return std::nullopt;
  }
  // A key the frame did not take; it goes no further by default.
  virtual void handleKeyDown(wxKeyEvent& /*event*/) {}
  // Page Up and Page Down: the view glides a page of lines up or down, as a
  // click in the vertical bar's trough does. Returns the page's lines.
  int scrollPage(bool down);

  // The window's parts the batch's end reaches.
  virtual void rebuildGroupingState() { refreshState(); }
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
  // The project's revision besides the zoom (Project::revisionHashBesidesZoom)
  // the model was built from: a zoom step only scales its picture.
  std::uint64_t projectRevision_ = 0;
  // The project's revision when the grouping state was last rebuilt, and the
  // one of the grouping state the model was built from: a paint in between a
  // change and its rebuild (one the menu update forces, say) takes the new
  // revision with the old rows, and the next paint builds them again.
  std::uint64_t groupingRevision_ = 0;
  std::uint64_t modelGroupingRevision_ = 0;
  std::int64_t blitNanoseconds_ = 0;
  int skippedFrames_ = 0;
  int rasterizedFrames_ = 0;
  int modelBuilds_ = 0;
  std::size_t shownActivityCount_ = 0;
  // What the group tree in the parameters was built from.
  std::optional<GroupTreeSource> groupTreeSource_;
  std::size_t groupTreeBuilds_ = 0;
  // The focused activity when the last refreshState did not keep it.
  const Activity* hiddenFocus_ = nullptr;

private:
  void attachLayout(const ChartWindowTraits& traits, ChartWindowParameters& parameters);

  // The selection and cursor actions, alike in both windows: the flags they
  // give, nothing for other actions.
  std::optional<std::int32_t> applySelectionAction(render::UIAction& action, DeferredUIActions& batch,
                                                   bool& cursorSet);

  // The frame's steps (chart_window_frame.cpp).
  // Whether a paint must do nothing: the frame closes or the window (or a
  // parent) is being deleted; logs the text.
  bool paintBlocked(const char* text) const;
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
  // Draws the scene into the back buffer at the zoom unless it is the one
  // drawn last and nothing asks for a frame, with the scroll bars' corner
  // and the statistics of the frame.
  void rasterize(cairo_t* context, DeferredUIActions& batch, double zoom, bool textDirect);
  // Copies the back buffer to the window (the blit's time recorded in the
  // statistics and returned, in nanoseconds), then draws the statistics
  // overlay at the point in window pixels when the view shows it.
  std::int64_t blitFrame(wxDC& dc, double statsX, double statsY);
  // While a press drags outside one of the traits' panes, the diagram
  // scrolls towards the pointer (dragScroll).
  void scrollWhileDragging(DeferredUIActions& batch);
  // How far the pointer of a press held in the named pane lies outside it
  // (0 on an axis where it is inside); nothing without such a press.
  std::optional<render::point_di> dragOverflow(std::string_view pane) const;
  // A day a day-width (horizontally only when `horizontal`), a line per 20
  // pixels; an axis waits for its last scroll to end.
  void dragScroll(const render::point_di& outside, bool horizontal);
  // The end of a frame's input: a press whose button went up releases its
  // item, a new hot item or a running value animation asks for more.
  void finishFrameInput(std::uint64_t hotBefore, DeferredUIActions& batch);
  // The timescale stretched the day width it was shown at: it and the
  // horizontal offset follow at once. True when it had changed.
  bool followStretchedDayWidth(double shown, double stretched);

  // The frame's event handlers (chart_window_input.cpp).
  void bindFrameEvents();
  void onSize(wxSizeEvent& event);
  void onPaint(wxPaintEvent& event);
  void onMouse(wxMouseEvent& event);
  void onMouseWheel(wxMouseEvent& event);
  void onMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onScroll(wxScrollEvent& event);
  void onScrollBarSize(wxSizeEvent& event);
  void onIdleRefresh(wxIdleEvent& event);

  // The scroll bars (chart_window_scroll_bars.cpp).
  void createScrollBars();
  // A scroll bar moved: the offsets follow the thumbs, at once while the
  // thumb is dragged, else over 150 ms.
  void followScrollBars(const wxScrollEvent& event);

  std::uint64_t serial_ = 0;
  CommandContext* context_ = nullptr;
  bool closing_ = false;
  ActivitySelection selection_;
  wxWindow* eventWindow_ = nullptr;
  ui::wx::BufferedCairoPaint cairoPaint_;
  render::RenderPack renderPack_;
  // Held apart so that the window's includers need not read the statistics' ring buffers.
  std::unique_ptr<render::FrameStatistics> frameStatistics_;
  render::RenderPack statisticsPack_;
  const ChartWindowTraits* traits_ = nullptr;
  ChartWindowParameters* parameters_ = nullptr;
  Timescaling* timescaling_ = nullptr;
  CodeOptions* codeOptions_ = nullptr;
  std::unique_ptr<ChartPaneLayout> panes_;
};

} // namespace tvx::app
