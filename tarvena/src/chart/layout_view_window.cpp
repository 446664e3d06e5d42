/*
 * Keeps a chart window in step with its layout and storepoint, and carries out UI actions after
 * the event that raised them. attachLayout comes first, since it sets the parameters that
 * openFrame and solveLayout use and subscribes to storepoint changes. refreshState then turns the
 * storepoint's activities into the group tree, and solveLayout fits the panes to the client area.
 * A registry of live windows lets a posted batch find its window by serial or be dropped.
 */
#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tvx::app {
namespace {

// The chart windows alive now, by serial (GUI thread only).
std::unordered_map<std::uint64_t, LayoutViewWindow*>& live_layout_view_windows() {
  static std::unordered_map<std::uint64_t, LayoutViewWindow*> windows;
  return windows;
}

// Incremented before use, so serials start at 1. They are not handed out again after a window
// dies, whereas a new window could get the address of an old one.
std::uint64_t next_layout_view_serial = 0;

} // namespace

// The scene numbers its cursors in the toolkit's stock order.
static_assert(wxCURSOR_ARROW == 1 && wxCURSOR_BLANK == 26 && wxCURSOR_NONE == 0);

LayoutViewWindow::LayoutViewWindow(wxWindow* parent, CommandContext* context)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE,
               wxASCII_STR("panel")),
      serial_(++next_layout_view_serial), context_(context), eventWindow_(this),
      frameStatistics_(std::make_unique<render::FrameStatistics>()) {
  live_layout_view_windows().emplace(serial_, this);
}

// Pairs with the constructor's emplace, so that findLive cannot return a destroyed window.
LayoutViewWindow::~LayoutViewWindow() { live_layout_view_windows().erase(serial_); }

void LayoutViewWindow::setClosingWithin(const wxWindow* frame, bool closing) {
  for (const auto& [serial, window] : live_layout_view_windows()) {
    if (wxGetTopLevelParent(window) == frame) {
      window->setClosing(closing);
    }
  }
}

LayoutViewWindow* LayoutViewWindow::findLive(std::uint64_t serial) {
  const auto found = live_layout_view_windows().find(serial);
  return found != live_layout_view_windows().end() ? found->second : nullptr;
}

void LayoutViewWindow::attachLayout(const ChartWindowTraits& traits, ChartWindowParameters& parameters) {
  traits_ = &traits;
  parameters_ = &parameters;
  // Dropping the old source makes the refreshState call below build the tree for the new layout in
  // any case.
  groupTreeSource_.reset();
  tvx::Layout& shown = *layout();
  zoom_ = Animated<double>(shown.zoom());
  shown.addStorepointListener(storepointListener());
  selection_.setStorepoint(shown.getStorepoint());
  refreshState();
  animatedUnitWidth_ = Animated<double>(parameters.unitWidth);
  timescaleOrigin_ = wantedTimescaleOrigin();
}

void LayoutViewWindow::openFrame() {
  parameters_->timescaleHeight = panes_->chartLengths().timescaleHeight;
  keepSolvedLengths();
  createScrollBars();
  // Overlay scroll bars report no size of their own: start from the best.
  panes_->suggestHScrollBarHeight(ToDIP(hScrollBar_->GetBestSize()).y / finalZoom());
  panes_->suggestVScrollBarWidth(ToDIP(vScrollBar_->GetBestSize()).x / finalZoom());
  // Tells the toolkit not to erase the background itself, leaving all drawing to the paint
  // handler.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  bindFrameEvents();
}

void LayoutViewWindow::detachLayout() {
  if (traits_ != nullptr && !closing_) {
    layout()->removeStorepointListener(storepointListener());
  }
}

void LayoutViewWindow::onStorepointChanged(const boost::uuids::uuid& /*storepoint*/) {
  tvx::Layout* shown = layout();
  selection_.setStorepoint(shown != nullptr ? shown->getStorepoint() : nullptr);
  refreshState();
}

void LayoutViewWindow::keepShownActivities(std::vector<const Activity*>& activities, Project& owner) {
  filter_layout_activities(activities, *layout(), owner);
}

void LayoutViewWindow::refreshState() {
  // Nothing to refresh before attachLayout has run.
  if (parameters_ == nullptr) {
    return;
  }
  tvx::Layout& shown = *layout();
  Storepoint* storepoint = shown.getStorepoint();
  Project* owner = project();
  std::vector<const Activity*> activities;
  if (storepoint != nullptr) {
    storepoint->getActivities(activities);
  }
  if (owner != nullptr) {
    keepShownActivities(activities, *owner);
  }
  // The count and the search for the focus come before group_tree_source, which takes the vector
  // by move. hiddenFocus_ is set only if the focused activity is missing from the filtered list.
  shownActivityCount_ = activities.size();
  const Activity* focused = selection_.focused();
  hiddenFocus_ =
      focused != nullptr && std::find(activities.begin(), activities.end(), focused) == activities.end() ? focused
                                                                                                         : nullptr;
  parameters_->groupingKeys = group_levels(*codeOptions_);
  // The model is rebuilt from the tree when the project's revision moves,
  // which every change that regroups the rows counts. The tree itself is
  // built again only when something it is built from changed.
  GroupTreeSource source =
      group_tree_source(std::move(activities), parameters_->groupingKeys, owner, &shown, storepoint);
  if (!groupTreeSource_ || *groupTreeSource_ != source) {
    parameters_->groups = build_group_tree(source.activities, parameters_->groupingKeys, owner, &shown, storepoint);
    // Moved only after the build, which still reads source.activities.
    groupTreeSource_ = std::move(source);
    ++groupTreeBuilds_;
  }
  groupingRevision_ = owner != nullptr ? owner->revisionHash() : 0;
}

void LayoutViewWindow::solveLayout() {
  if (!opened()) {
    return;
  }
  const wxSize client = ToDIP(GetClientSize());
  const double z = finalZoom();
  // The panes work in unzoomed units: a client width of 1200 at zoom 1.5 is suggested as 800. The
  // solved lengths are read back afterwards, so this call must come first.
  panes_->suggestClientSize(client.x / z, client.y / z);
  parameters_->timescaleHeight = panes_->chartLengths().timescaleHeight;
  keepSolvedLengths();
  updateScrollBars();
  relayoutChildren();
  rasterKey_ = 0;
}

const ChartPaneLengths* LayoutViewWindow::chartPaneLengths() const {
  return panes_ != nullptr ? &panes_->chartLengths() : nullptr;
}

bool LayoutViewWindow::setMouseCursor(render::MouseCursor cursor) {
  // The number is cast straight to wxStockCursor, which relies on the order asserted above.
  // wxCURSOR_NONE removes the window's own cursor.
  const auto stock = static_cast<wxStockCursor>(render::stock_cursor_number(cursor));
  SetCursor(stock == wxCURSOR_NONE ? wxNullCursor : wxCursor(stock));
  return true;
}

// The lambda captures nothing and gets the window through the context pointer, so attachLayout and
// detachLayout can each build an equivalent listener to add and remove.
StorepointListener LayoutViewWindow::storepointListener() {
  return StorepointListener{this, [](void* context, const boost::uuids::uuid& storepoint) {
                              static_cast<LayoutViewWindow*>(context)->onStorepointChanged(storepoint);
                            }};
}

bool LayoutViewWindow::skipWhileClosing(const char* text) const {
  if (!closing_) {
    return false;
  }
  if (text != nullptr) {
    TVX_LOG_WARN("{}", text);
  }
  return true;
}

void LayoutViewWindow::postUIActions(DeferredUIActions batch) {
  // Only the serial travels: the window may be gone when the call arrives.
  const std::uint64_t serial = serial_;
  // Mutable, so that the batch can be moved out when the call runs.
  auto deliver = [serial, batch = std::move(batch)]() mutable {
    LayoutViewWindow* window = findLive(serial);
    // Being alive is not enough: the window must not be closing, and its context, if it has one,
    // must be open and still show this chart.
    const bool open = window != nullptr && !window->closing_ &&
                      (window->context_ == nullptr ||
                       (!window->context_->closing() && window->context_->showsChart(serial)));
    if (!open) {
      TVX_LOG_WARN("Blocked deferred processing of deleted layout view");
      return;
    }
    window->processDeferredUIActions(std::move(batch));
  };
  if (wxTheApp != nullptr) {
    wxTheApp->CallAfter(std::move(deliver));
  }
}

void LayoutViewWindow::processDeferredUIActions(DeferredUIActions batch) {
  // Taken before any action runs, so that finishUIActions can tell whether the batch changed it.
  const Activity* singleBefore = singleFocused();
  bool cursorSet = false;
  tvx::Layout* shown = layout();
  if (Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr) {
    render::resolve_actions(batch.actions, *storepoint);
  }
  for (render::UIAction& action : batch.actions) {
    const std::optional<std::int32_t> selected = applySelectionAction(action, batch, cursorSet);
    // A result from applySelectionAction, even 0, settles the action; only an empty one passes it
    // to applyAction. The flags are combined over the batch, so menus and grouping are updated
    // once at the end.
    batch.flags |= selected ? *selected : applyAction(action, batch);
  }
  finishUIActions(batch, cursorSet, singleBefore);
}

// Null unless exactly one activity is selected, so adding a second one to the selection also
// counts as a change in finishUIActions.
const Activity* LayoutViewWindow::singleFocused() const {
  return selection_.size() == 1 ? selection_.focused() : nullptr;
}

void LayoutViewWindow::finishUIActions(DeferredUIActions& batch, bool cursorSet, const Activity* singleFocusedBefore) {
  // A cursor set by an earlier batch does not persist: without a new one the arrow returns.
  if (!cursorSet) {
    SetCursor(wxCursor(wxCURSOR_ARROW));
  }
  if (singleFocused() != singleFocusedBefore && context_ != nullptr) {
    context_->requestActivityEditorCommit(false);
  }
  if ((batch.flags & chart_update_menus) != 0) {
    if (context_ != nullptr) {
      context_->updateMenus();
    }
    // Set before the refresh test below, so a menu update also repaints the chart.
    batch.refresh = true;
  }
  if ((batch.flags & chart_rebuild_grouping) != 0) {
    rebuildGroupingState();
  }
  if (batch.refresh) {
    eventWindow_->Refresh(true);
  }
  if (batch.animate) {
    // Idle events may not come by themselves, so one is requested to keep the animation going.
    refreshOnIdle = true;
    wxWakeUpIdle();
  }
  if (batch.scrollBars) {
    updateScrollBars();
  }
  if (batch.relayout) {
    relayoutChildren();
  }
}

} // namespace tvx::app
