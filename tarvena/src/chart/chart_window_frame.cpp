// The frame loop both chart windows share: one paint from the state
// brought up to date to the batch of what the user did, with the chart
// kind's model and scene in between.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/display_list/display_list_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/timescale/timescale.hpp"
#include "tvx/render/widgets/grid_split.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <wx/scrolbar.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>

namespace tvx::app {
namespace {

// One flag for every window of a chart kind: a paint entered again while
// one runs (a nested event loop) returns at once.
bool& paint_in_progress(ChartKind kind) {
  // Static, so the flags outlive the windows and are shared by them; the numeric value of a kind
  // must stay below 3 to index the array.
  static std::array<bool, 3> flags{};
  return flags[static_cast<std::size_t>(kind)];
}

// Set for the paint's length and cleared however it ends, so that a failure
// cannot stop every window of the kind from painting again.
class PaintGuard {
public:
  explicit PaintGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PaintGuard() { flag_ = false; }
  // A copy would clear the flag at its own end while the first guard's paint is still running.
  PaintGuard(const PaintGuard&) = delete;
  PaintGuard& operator=(const PaintGuard&) = delete;

private:
  bool& flag_;
};

} // namespace

// Looks beyond the closing state at this window and its ancestors, since a parent under deletion
// takes its children along. A null text suppresses the log line here but still blocks the paint.
bool LayoutViewWindow::paintBlocked(const char* text) const {
  if (skipWhileClosing(text)) {
    return true;
  }
  for (const wxWindow* window = this; window != nullptr; window = window->GetParent()) {
    if (window->IsBeingDeleted()) {
      if (text != nullptr) {
        TVX_LOG_WARN("{}", text);
      }
      return true;
    }
  }
  return false;
}

// Runs one frame in a fixed order: bring state up to date, rebuild the model if needed, record
// scene and timescale into the pack, rasterise, blit, and only then apply what the input changed.
// Widgets report through the batch and the action lists, so the state a frame is drawn from does
// not shift halfway through it.
void LayoutViewWindow::processStateChanges(wxDC& dc) {
  bool& inProgress = paint_in_progress(chartKind());
  if (inProgress || !opened()) {
    return;
  }
  // Taken after the early return, so a nested call that gives up does not clear the outer paint's
  // flag.
  const PaintGuard guard(inProgress);
  DeferredUIActions batch;
  const std::uint64_t hotBefore = beginFrame(batch);
  render::RenderPack& pack = renderPack_;
  render::FrameStatistics& statistics = *frameStatistics_;
  prepareFrame(batch);
  const bool textDirect = animateWhileMoving(batch);

  cairo_t* context = beginRaster(dc);
  const double z = zoom_.value();
  // Splits are laid out in unzoomed units: a client 1200 wide at zoom 1.5 is 800 wide here.
  const wxSize client = ToDIP(GetClientSize());

  render::GridSplit splits;
  // The timescale height has to be row 0, because the split comparison further down reads
  // moved.rows[0] as that height; addSplits runs after it.
  splits.rows.push_back(panes_->chartLengths().timescaleHeight);
  addSplits(splits);
  std::optional<render::MouseCursor> splitterCursor;
  const render::GridSplit moved = render::grid_split({0, 0, client.x / z, client.y / z}, splits, 4.0,
                                                     "main_splitter", splitterCursor, pack);

  statistics.beginSection("layout");
  if (Project* owner = project()) {
    const std::uint64_t revision = owner->revisionHashBesidesZoom();
    // Rebuilding is skipped while both the project revision and the grouping revision match those
    // of the last build. A revision of 0 does not count as a match and rebuilds each time.
    if (revision != projectRevision_ || revision == 0 || groupingRevision_ != modelGroupingRevision_) {
      projectRevision_ = revision;
      modelGroupingRevision_ = groupingRevision_;
      rebuildModel(*owner, batch);
      ++modelBuilds_;
      batch.scrollBars = true;
    }
  }
  statistics.endSection("layout");

  // Fixed for the rest of the frame: scene and timescale share one scale, and the stretch test
  // below compares against its width even if the animation has moved on.
  const render::TimeScale scale{timescaleOrigin_, animatedUnitWidth_.value()};
  render::UIActions sceneActions;
  drawScene(scale, batch, sceneActions);

  render::UIActions timescaleActions;
  statistics.beginSection("process.timescale");
  double stretchedDayWidth = scale.pixelsPerDay;
  // A special origin offers no date to count from, so the timescale is left out; the stretched
  // width then equals the shown one and no stretch is detected.
  if (!timescaleOrigin_.is_special()) {
    stretchedDayWidth = render::timescale(timescaling_->tiers(), scale, *layout(), timescaleStretchAnchor_,
                                          timescalePane(), timescaleActions, pack);
  }
  statistics.endSection("process.timescale");
  // The root list is closed before rasterize hashes and draws it.
  pack.endRoot();

  rasterize(context, batch, z, textDirect);
  const ChartPaneLengths& l = panes_->chartLengths();
  blitNanoseconds_ = blitFrame(dc, l.statsRight * finalZoom(), l.statsBottom * finalZoom());

  scrollWhileDragging(batch);
  finishFrameInput(hotBefore, batch);
  // A stretch is written back to the parameters as well as to the animation, so that both hold the
  // new day width.
  if (followStretchedDayWidth(scale.pixelsPerDay, stretchedDayWidth)) {
    parameters_->unitWidth = stretchedDayWidth;
    batch.refresh = batch.scrollBars = true;
  }
  if (splitMoved(splits.rows, moved.rows, 0)) {
    // The solver may not grant the dragged height as it is, so the parameter takes the solved
    // length rather than moved.rows[0].
    panes_->suggestTimescaleHeight(moved.rows[0]);
    parameters_->timescaleHeight = panes_->chartLengths().timescaleHeight;
    batch.refresh = batch.scrollBars = true;
  }
  followSplitterDrags(splits, moved, batch);
  // Scene actions go in ahead of the timescale's, and the splitter's cursor is appended after
  // both.
  for (render::UIActions* found : {&sceneActions, &timescaleActions}) {
    std::move(found->begin(), found->end(), std::back_inserter(batch.actions));
  }
  if (splitterCursor) {
    batch.actions.emplace_back(*splitterCursor);
  }
  // The batch is given away here, so anything that adds to it has to come earlier.
  postUIActions(std::move(batch));
}

// Returns the hot id as it was before the scene runs; finishFrameInput compares it with the new
// one to notice that the pointer has moved onto something else.
std::uint64_t LayoutViewWindow::beginFrame(DeferredUIActions& batch) {
  render::RenderPack& pack = renderPack_;
  if (!pack.platform) {
    pack.platform = ui::wx::create_platform_specifics();
  }
  const std::uint64_t hotBefore = pack.hot;
  pack.clear();
  frameStatistics_->beginFrame();
  if (const tvx::Layout* shown = layout();
      shown != nullptr && std::abs(shown->zoom() - finalZoom()) > chart_value_epsilon) {
    zoom_.animateTo(shown->zoom(), 500 * chart_ns_per_ms, EasingType::CubicInOut);
    solveLayout();
  }
  const DateTime origin = wantedTimescaleOrigin();
  if (origin != timescaleOrigin_) {
    timescaleOrigin_ = origin;
    batch.refresh = true;
    batch.scrollBars = true;
  }
  return hotBefore;
}

// Answers from the previous frame's zoom state, then stores the current one. The frame in which a
// zoom ends therefore still uses direct text and sets animate, and the frame after it goes back to
// cached text.
bool LayoutViewWindow::animateWhileMoving(DeferredUIActions& batch) {
  const bool textDirect = zoomWasAnimating_;
  if (zoomWasAnimating_ || !zoom_.isFinished()) {
    batch.animate = true;
  }
  zoomWasAnimating_ = !zoom_.isFinished();
  if (!verticalOffset_.isFinished() || !horizontalOffset_.isFinished() || !animatedUnitWidth_.isFinished()) {
    batch.animate = true;
  }
  return textDirect;
}

cairo_t* LayoutViewWindow::beginRaster(wxDC& dc) {
  cairo_t* context = cairoPaint_.begin(dc);
  // The context belongs to this paint, so the platform gets it anew each frame. The dpi follows
  // the display scale: a factor of 1.5 gives 144. A platform of another type is left as it is.
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(renderPack_.platform.get())) {
    cairoPlatform->context = context;
    cairoPlatform->dpi = static_cast<std::int32_t>(96.0 * GetDPIScaleFactor());
  }
  return context;
}

std::uint64_t LayoutViewWindow::rasterKeyOf(const render::CommandList& list) const {
  return render::hash_display_list(list);
}

// Draws the recorded list into the back buffer, or leaves the buffer's old content when the list
// hashes the same and neither refresh nor animate is set. The blit happens either way, so a
// skipped frame still shows the last picture.
void LayoutViewWindow::rasterize(cairo_t* context, DeferredUIActions& batch, double zoom, bool textDirect) {
  render::RenderPack& pack = renderPack_;
  render::FrameStatistics& statistics = *frameStatistics_;
  const std::uint64_t key = rasterKeyOf(pack.rootList());
  if (key == rasterKey_ && !batch.refresh && !batch.animate) {
    ++skippedFrames_;
    return;
  }
  rasterKey_ = key;
  statistics.beginSection("raster");
  cairoPaint_.clear();
  const render::cairo::TextMode mode = textDirect ? render::cairo::TextMode::direct : render::cairo::TextMode::cached;
  const render::cairo::DrawStatistics drawn = render::cairo::draw(
      cairoPaint_.surface(), pack, cairoPaint_.deviceScale(), zoom, static_cast<int>(mode), imageCache());
  // The corner between the two scroll bars, in the window's colour with a
  // border a shade darker.
  const wxColour background = GetBackgroundColour();
  const Color fill{background.Red() / 255.0f, background.Green() / 255.0f, background.Blue() / 255.0f, 1.0f};
  const Color border = shade_color(fill, 0.1f);
  const double d = cairoPaint_.deviceScale();
  // GetBottom is the last pixel row inside the bar, so the corner starts one below it.
  const wxPoint cornerAt(vScrollBar_->GetPosition().x, vScrollBar_->GetRect().GetBottom() + 1);
  cairo_save(context);
  // With the identity matrix the coordinates are device pixels, which is why positions and sizes
  // are multiplied by d; the save and restore around it keep the previous transform for later
  // drawing.
  cairo_identity_matrix(context);
  cairo_rectangle(context, cornerAt.x * d, cornerAt.y * d, vScrollBar_->GetSize().x * d, hScrollBar_->GetSize().y * d);
  cairo_set_source_rgb(context, fill.red, fill.green, fill.blue);
  // Keeps the rectangle as the current path, so the stroke below can outline it.
  cairo_fill_preserve(context);
  cairo_set_source_rgb(context, border.red, border.green, border.blue);
  cairo_set_line_width(context, d);
  cairo_stroke(context);
  cairo_restore(context);
  statistics.endSection("raster");
  statistics.recordFrame(static_cast<std::int32_t>(pack.rootList().size()),
                         static_cast<std::uint64_t>(pack.rootList().capacity()));
  if (++rasterizedFrames_ == 1) {
    TVX_LOG_INFO("First frame of layout '{}' drawn", layout() != nullptr ? layout()->getName() : std::string());
  }
  for (const ChartProfileLine& line : traits_->profile) {
    // A section that was not drawn is recorded as 0, so each profile line has an entry for every
    // rasterised frame.
    const auto found = drawn.find(std::string(line.drawSection));
    statistics.addSection(line.label, found != drawn.end() ? found->second : std::int64_t{0});
  }
}

// Times the end of the buffered paint alone. The statistics box is drawn afterwards, straight onto
// the dc, so it lies over the finished frame and counts neither in the raster key nor in the
// returned time.
std::int64_t LayoutViewWindow::blitFrame(wxDC& dc, double statsX, double statsY) {
  const auto blitStart = std::chrono::steady_clock::now();
  cairoPaint_.end();
  const std::int64_t blit =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - blitStart).count();
  frameStatistics_->addSection("backbuffer blit", blit);
  if (context_ != nullptr && context_->state().frame_statistics_shown) {
    if (!statisticsPack_.platform) {
      statisticsPack_.platform = ui::wx::create_platform_specifics();
    }
    // The overlay's pack holds this frame's box alone: the boxes of earlier
    // frames would be drawn again where those frames put them.
    statisticsPack_.clear();
    ui::wx::DirectCairoPaint direct;
    if (cairo_t* overlayContext = direct.begin(dc)) {
      frameStatistics_->drawOverlay(overlayContext, statisticsPack_, statsX, statsY);
      direct.end();
    }
  }
  return blit;
}

// A held button sets animate even without new mouse events, so scrolling can go on while the
// pointer rests outside the pane. The search stops at the pane the press belongs to.
void LayoutViewWindow::scrollWhileDragging(DeferredUIActions& batch) {
  const render::MouseState& mouse = renderPack_.mouse;
  if (!mouse.leftDown && !mouse.middleDown && !mouse.rightDown) {
    return;
  }
  batch.animate = true;
  for (const ChartDragPane& pane : traits_->dragPanes) {
    if (const std::optional<render::point_di> outside = dragOverflow(pane.name)) {
      dragScroll(*outside, pane.horizontal);
      return;
    }
  }
}

// Empty unless a press is active in the named pane; a pointer inside that pane gives {0, 0}, not
// an empty result. For a pane from x 100 to 300, the pointer at 90 gives -10 and at 320 gives 20.
std::optional<render::point_di> LayoutViewWindow::dragOverflow(std::string_view pane) const {
  const render::RenderPack& pack = renderPack_;
  const render::MouseState& mouse = pack.mouse;
  if (pack.active.id == 0 || !pack.active.pane || pack.active.pane->name != pane || !mouse.hasPosition) {
    return std::nullopt;
  }
  const render::rect_di& r = pack.active.pane->rect;
  const double x = mouse.position.x;
  const double y = mouse.position.y;
  const double dx = x < r.x ? x - r.x : (x > r.x + r.width ? x - (r.x + r.width) : 0.0);
  const double dy = y < r.y ? y - r.y : (y > r.y + r.height ? y - (r.y + r.height) : 0.0);
  return render::point_di{dx, dy};
}

void LayoutViewWindow::dragScroll(const render::point_di& outside, bool horizontal) {
  // Waiting for the running glide limits a drag to one step per 150 ms, however many frames are
  // painted meanwhile. At a day width of 10, a pointer 25 to the right moves the thumb by 3 days.
  if (horizontal && outside.x != 0.0 && horizontalOffset_.isFinished()) {
    hScrollBar_->SetThumbPosition(
        std::max(0, hScrollBar_->GetThumbPosition() + static_cast<int>(std::ceil(outside.x / finalDayWidth()))));
    // The target is read back from the bar, so the offset follows the position the bar has taken.
    horizontalOffset_.animateTo(hScrollBar_->GetThumbPosition() * finalDayWidth(), 150 * chart_ns_per_ms,
                                EasingType::Linear);
  }
  if (outside.y != 0.0 && hasLines() && verticalOffset_.isFinished()) {
    vScrollBar_->SetThumbPosition(
        std::max(0, vScrollBar_->GetThumbPosition() + static_cast<int>(std::ceil(outside.y / 20.0))));
    verticalOffset_.animateTo(lineTop(static_cast<std::size_t>(vScrollBar_->GetThumbPosition())),
                              150 * chart_ns_per_ms, EasingType::Linear);
  }
}

void LayoutViewWindow::finishFrameInput(std::uint64_t hotBefore, DeferredUIActions& batch) {
  render::RenderPack& pack = renderPack_;
  const render::MouseState& mouse = pack.mouse;
  const render::ActiveButton pressed = pack.active.button;
  // Checked after the scene has run, so the widgets still see the pressed item in the frame where
  // its button comes up. The refresh then gets the chart drawn without the press.
  if ((pressed == render::ActiveButton::Left && !mouse.leftDown) ||
      (pressed == render::ActiveButton::Middle && !mouse.middleDown) ||
      (pressed == render::ActiveButton::Right && !mouse.rightDown)) {
    render::reset_released_press(pack);
    batch.refresh = true;
  }
  if (pack.hot != hotBefore) {
    batch.refresh = true;
  }
  if (pack.dropFinishedAnimations()) {
    batch.animate = true;
  }
}

bool LayoutViewWindow::followStretchedDayWidth(double shown, double stretched) {
  // Compared with the width the timescale was drawn at, not with the
  // animated width read again: a fit animating the width is no stretch.
  if (std::abs(stretched - shown) <= chart_value_epsilon) {
    return false;
  }
  // Both values are replaced rather than animated, so the chart keeps up with the dragged
  // timescale. The offset is the thumb's day times the day width: day 10 at width 25 gives 250.
  animatedUnitWidth_ = Animated<double>(stretched);
  horizontalOffset_ = Animated<double>(hScrollBar_->GetThumbPosition() * stretched);
  return true;
}

// Glides a bar end only if the same nonzero id is still meant and its date really changed. A glide
// already running under that id is replaced and starts again from the given date.
void LayoutViewWindow::glideMovedBarEnd(render::RenderPack& pack, std::uint64_t id, std::uint64_t oldId,
                                        const std::optional<DateTime>& from, const std::optional<DateTime>& to) {
  if (id == 0 || id != oldId || !from || !to || *from == *to) {
    return;
  }
  Animated<DateTime> moving(*from);
  moving.animateTo(*to, 350 * chart_ns_per_ms, EasingType::SineOut);
  pack.animations.insert_or_assign(id, render::AnimatedValue(moving));
}

// Handles the action kinds that change selection, cursor or animation. An empty result means the
// kind is not handled here, which differs from 0, a handled action without chart flags. cursorSet
// is only ever set to true, so the caller must initialise it.
std::optional<std::int32_t> LayoutViewWindow::applySelectionAction(render::UIAction& action, DeferredUIActions& batch,
                                                                   bool& cursorSet) {
  tvx::Layout* shown = layout();
  Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
  // Actions carry a reference, so the activity is looked up again by uuid. One that is gone is
  // skipped on select and deselect, whereas focusing it passes null to setFocused.
  const auto mutableActivity = [storepoint](const render::ActivityRef& ref) -> Activity* {
    return storepoint != nullptr ? storepoint->findActivity(ref.uuid) : nullptr;
  };
  return std::visit(
      [&](auto& kind) -> std::optional<std::int32_t> {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, render::RefreshForAnimation>) {
          batch.animate = true;
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::ClearSelection>) {
          selection_.clear();
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::DeselectActivity>) {
          if (Activity* activity = mutableActivity(kind.activity)) {
            selection_.remove(activity);
          }
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::SelectActivity>) {
          if (Activity* activity = mutableActivity(kind.activity)) {
            selection_.add(activity);
          }
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::FocusActivity>) {
          selection_.setFocused(mutableActivity(kind.activity));
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::FocusColumn>) {
          selection_.setFocusedColumn(kind.column);
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::MouseCursor>) {
          setMouseCursor(kind);
          cursorSet = true;
          return 0;
        } else {
          return std::nullopt;
        }
      },
      action);
}

Project* LayoutViewWindow::project() const { return context_ != nullptr ? context_->project() : nullptr; }

// Leaves a week of room before the earlier of the two dates: 10 and 12 March give 3 March. Without
// a storepoint the result is a default DateTime, which processStateChanges recognises as special
// and answers by leaving the timescale out.
DateTime LayoutViewWindow::wantedTimescaleOrigin() const {
  const tvx::Layout* shown = layout();
  const Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return DateTime();
  }
  return std::min(storepoint->projectStart(), storepoint->getStartDate()) - boost::gregorian::days(7);
}

} // namespace tvx::app
