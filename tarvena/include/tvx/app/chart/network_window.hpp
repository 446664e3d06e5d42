#pragma once

// The chart window of one network layout: the timescale along the top, the
// band of network line numbers on the left, the diagram and two scroll
// bars. The frame is the base's (layout_view_window.hpp); this window adds
// the network model (rebuilt only when the project's revision besides the
// zoom changed) and its scene, the lines band, its scrolling to an
// activity and organizing the lines. The horizontal bar counts days from
// the timescale's origin, the vertical one network lines. Lengths are logical pixels:
// device-independent pixels divided by the zoom.
//
// The project view creates one for a network layout of its layout set:
//   new NetworkWindow(notebook, context, NetworkWindowParameters(layout))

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
struct NetworkWindowParameters : ChartWindowParameters {
  NetworkWindowParameters() = default;
  explicit NetworkWindowParameters(NetworkLayout* shown) : layout(shown) {}

  NetworkLayout* layout = nullptr;
  double linesBandWidth = 40.0;
};

// The menu command "Organize activities by grouping".
inline constexpr int network_organize_command_id = 1000;

class NetworkWindow : public LayoutViewWindow {
public:
  NetworkWindow(wxWindow* parent, CommandContext* context, NetworkWindowParameters parameters);
  ~NetworkWindow() override;

  tvx::Layout* layout() const override;
  ChartKind chartKind() const override { return ChartKind::Network; }
  NetworkLayout& networkLayout() const { return *parameters_.layout; }

  render::Pane diagramPane() override;
  render::Pane timescalePane() override;
  // [first, last] positions of the lines in view: first the first line top
  // not above the offset, last the first one below the view's bottom.
  std::pair<std::size_t, std::size_t> visibleLineRange();

  // Mode 0 centres the activity's box; other modes scroll only when it is
  // within 5 lines (days) of an edge or beyond. No box: nothing.
  void scrollToActivity(const Activity* activity, int mode) override;
  // "Organize activities by grouping": packs the lines afresh and submits
  // the change as one command; nothing while two or more are selected.
  void organizeByGrouping();
  // The lines organizing would give, without submitting them.
  NetworkLayout::LineMap organizedLines() const;

  // The timescale's or the diagram's context menu; null for other subjects.
  std::unique_ptr<wxMenu> buildContextMenu(const render::ContextMenuSubject& subject);
  // Builds, shows and destroys it; the view's context activity is the
  // focused activity while it is shown (the node-date entries act on it).
  void showContextMenu(const render::ContextMenuSubject& subject);

  const NetworkWindowParameters& parameters() const { return parameters_; }
  const render::NetworkModel& currentModel() const { return *current_; }
  // How often the model was built whole rather than brought up to date.
  std::size_t wholeModelBuilds() const { return wholeModelBuilds_; }
  const NetworkPaneLengths& paneLengths() const { return panes_.lengths(); }

private:
  void keepSolvedLengths() override;
  // After the timescale band's: the lines band's right edge.
  void addSplits(render::GridSplit& splits) const override;
  void followSplitterDrags(const render::GridSplit& before, const render::GridSplit& after,
                           DeferredUIActions& batch) override;
  void rebuildModel(Project& owner, DeferredUIActions& batch) override;
  void drawScene(const render::TimeScale& scale, DeferredUIActions& batch, render::UIActions& actions) override;
  std::pair<int, std::size_t> scrollLines() override;
  // Past the last line, lines of the layout's line height.
  double lineTop(std::size_t position) const override;
  std::optional<std::pair<DateTime, DateTime>> barExtent(const Activity& activity) const override;
  void drawLinesBand();
  std::int32_t applyAction(render::UIAction& action, DeferredUIActions& batch) override;

  void onOrganizeByGrouping(wxCommandEvent& event);

  NetworkWindowParameters parameters_;
  NetworkPaneLayout& panes_;
  std::unique_ptr<render::NetworkModel> current_;
  std::size_t wholeModelBuilds_ = 0;
};

} // namespace tvx::app
