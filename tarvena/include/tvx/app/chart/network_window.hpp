#pragma once

// The chart window of one network layout: the timescale along the top, the
// band of network line numbers on the left, the diagram and two scroll
// bars. Each paint builds the scene from the network model (rebuilt only
// when the project's revision changed), rasterises it only when the scene
// changed, and hands what the user did to a call after the paint. The
// horizontal bar counts days from the timescale's origin, the vertical one
// network lines. Lengths are logical pixels: device-independent pixels
// divided by the zoom.
//
// The project view creates one for a network layout of its layout set:
//   new NetworkWindow(notebook, view, frame, NetworkWindowParameters(layout))

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/chart/network_pane_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class wxDC;
class wxMenu;
class wxScrollBar;
class wxScrollEvent;

namespace tvx {
class Activity;
class Project;
} // namespace tvx

namespace tvx::render {
class NetworkModel;
}

namespace tvx::app {

// The view's start values: an empty tree and key list, 7 pixels a day, both
// bands 40 pixels.
struct NetworkWindowParameters {
  NetworkWindowParameters() = default;
  explicit NetworkWindowParameters(NetworkLayout* shown) : layout(shown) {}

  NetworkLayout* layout = nullptr;
  GroupNode groups;
  std::vector<GroupLevel> groupingKeys;
  double unitWidth = 7.0;
  double timescaleHeight = 40.0;
  double linesBandWidth = 40.0;
};

// The menu command "Organize activities by grouping".
inline constexpr int network_organize_command_id = 1000;

class NetworkWindow : public LayoutViewWindow {
public:
  NetworkWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame, NetworkWindowParameters parameters);
  ~NetworkWindow() override;

  tvx::Layout* layout() const override;
  ChartKind chartKind() const override { return ChartKind::Network; }
  NetworkLayout& networkLayout() const { return *parameters_.layout; }
  // The base's reset, then the grouping state again.
  void onStorepointChanged(const boost::uuids::uuid& storepoint) override;

  // Rebuilds the group tree and grouping keys from the activities the
  // layout's filters keep.
  void refreshState() override;
  void solveLayout() override;
  void updateScrollBars() override;

  render::Pane diagramPane();
  render::Pane timescalePane();
  // [first, last] positions of the lines in view: first the first line top
  // not above the offset, last the first one below the view's bottom.
  std::pair<std::size_t, std::size_t> visibleLineRange();

  // Mode 0 centres the activity's box; other modes scroll only when it is
  // within 5 lines (days) of an edge or beyond. No box: nothing.
  void scrollToActivity(const Activity* activity, int mode) override;
  // Fits the dates into the diagram with the margin fraction on the left.
  void fitToDates(const DateTime& from, const DateTime& to, double margin);
  // Fits the bars of the activities (those without a box skipped).
  void fitToActivities(std::span<const Activity* const> activities, double margin);
  // "Organize activities by grouping": packs the lines afresh and submits
  // the change as one command; nothing while two or more are selected.
  void organizeByGrouping();
  // The lines organizing would give, without submitting them.
  NetworkLayout::LineMap organizedLines() const;

  // One paint: state, scene, raster, user actions.
  void processStateChanges(wxDC& dc);

  // The timescale's or the diagram's context menu; null for other subjects.
  std::unique_ptr<wxMenu> buildContextMenu(const render::ContextMenuSubject& subject);
  // Builds, shows and destroys it; the view's context activity is the
  // focused activity while it is shown (the node-date entries act on it).
  void showContextMenu(const render::ContextMenuSubject& subject);

  const NetworkWindowParameters& parameters() const { return parameters_; }
  const render::NetworkModel& currentModel() const { return *current_; }
  const NetworkPaneLengths& paneLengths() const { return panes_.lengths(); }

private:
  void rebuildGroupingState() override { refreshState(); }
  // Past the last line, lines of the layout's line height.
  double lineTop(std::size_t position) const override;
  void rebuildModel(DeferredUIActions& batch);
  void drawLinesBand();
  std::int32_t applyAction(render::UIAction& action, DeferredUIActions& batch, bool& cursorSet) override;

  void onSize(wxSizeEvent& event);
  void onPaint(wxPaintEvent& event);
  void onMouse(wxMouseEvent& event);
  void onMouseWheel(wxMouseEvent& event);
  void onMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onScroll(wxScrollEvent& event) override;
  void onScrollBarSize(wxSizeEvent& event) override;
  void onOrganizeByGrouping(wxCommandEvent& event);

  NetworkWindowParameters parameters_;
  std::unique_ptr<render::NetworkModel> current_;
  std::unique_ptr<render::NetworkModel> previous_;
  NetworkPaneLayout panes_;
};

} // namespace tvx::app
