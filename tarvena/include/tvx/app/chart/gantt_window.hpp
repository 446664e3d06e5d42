#pragma once

// The chart window of one Gantt layout: column headers and timescale along
// the top, the columns on the left, the bar diagram with its fixed banners,
// an optional pane of timescaled graphs, and three scroll bars. The frame
// is the base's (layout_view_window.hpp); this window adds the Gantt model
// (rebuilt only when the project's revision changed) and its scene, the
// columns with their scroll bar, width cap and in-cell editor, the graph
// pane, the keys and its scrolling to an activity. Lengths are logical
// pixels: device-independent pixels divided by the zoom.

#include "tvx/app/chart/gantt_pane_layout.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class wxDC;
class wxMenu;
class wxPanel;
class wxScrollBar;
class wxScrollEvent;

namespace tvx {
class Activity;
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::render {
class GanttModel;
class GanttRelationshipLines;
class ImageCache;
} // namespace tvx::render

namespace tvx::app {

class InlineColumnEditor;

// Beside what both charts keep: the layout, the columns' width, and the
// graph pane's shown flag and height. The project view passes 100.0, false
// and 300.0.
struct GanttWindowParameters : ChartWindowParameters {
  GanttLayout* layout = nullptr;
  double columnsWidth = 100.0;
  bool graphsShown = false;
  double graphPaneHeight = 300.0;
};

class GanttWindow : public LayoutViewWindow {
public:
  GanttWindow(wxWindow* parent, CommandContext* context, GanttWindowParameters parameters);
  ~GanttWindow() override;

  tvx::Layout* layout() const override;
  ChartKind chartKind() const override { return ChartKind::Gantt; }
  GanttLayout& ganttLayout() const { return *parameters_.layout; }

  void updateScrollBars() override;
  void placeGraphSelectionPanel();
  bool graphsShown() const override { return parameters_.graphsShown; }
  void setGraphsShown(bool shown) override;

  render::Pane diagramPane() override;
  render::Pane timescalePane() override;
  render::Pane graphPane();
  // [first, end) of the rows of the model reaching into the diagram.
  std::pair<std::size_t, std::size_t> visibleRowRange();

  // Mode 0 centres the activity, 1 brings it into view, 2 with a margin of
  // 3 rows and 3 days. An activity the filters hide is revealed first.
  void scrollToActivity(const Activity* activity, int mode) override;

  // A key the project view passes on (from the activity editor pane), as
  // if pressed in this window.
  void forwardKeyDown(wxKeyEvent& event) { onKeyDown(event); }

  // The context menu of what was right-clicked, built from the selection
  // as it is now; null for a subject this window shows no menu for. The
  // group heading's own entries act while the menu lives and add the batch
  // flags they raise to `raised`.
  std::unique_ptr<wxMenu> buildContextMenu(const render::ContextMenuSubject& subject, std::int32_t& raised);
  // Builds the menu, shows it at the pointer (the chosen entry's handler
  // runs inside) and destroys it; the flags its entries raised. The view's
  // relationship selection holds a relationship menu's relationships only
  // while it is shown.
  std::int32_t showContextMenu(const render::ContextMenuSubject& subject);

  const GanttWindowParameters& parameters() const { return parameters_; }
  // Sets the column area's width (pixels), within what the panes allow.
  void setColumnsWidth(double width);
  const render::GanttModel& currentModel() const { return *current_; }
  // How often the model was built whole rather than brought up to date.
  std::size_t wholeModelBuilds() const { return wholeModelBuilds_; }
  const GanttPaneLengths& paneLengths() const { return panes_.lengths(); }
  wxScrollBar* columnScrollBar() const { return columnScrollBar_; }
  wxPanel* graphSelectionPanel() const { return graphSelectionPanel_; }
  InlineColumnEditor* cellEditor() const { return cellEditor_; }
  // The images the chart draws, shared with its printouts.
  render::ImageCache* imageCache() const override { return imageCache_.get(); }
  // Opens the in-cell editor on the focused cell: its text whole or the
  // given first text with the caret after it. False without a cell.
  bool startCellEditor(std::optional<wxString> firstText);

private:
  void relayoutChildren() override { placeGraphSelectionPanel(); }
  void keepShownActivities(std::vector<const Activity*>& activities, Project& owner) override;
  void keepSolvedLengths() override;
  // The columns' cap follows their total width.
  void prepareFrame(DeferredUIActions& batch) override;
  void addSplits(render::GridSplit& splits) const override;
  void followSplitterDrags(const render::GridSplit& before, const render::GridSplit& after,
                           DeferredUIActions& batch) override;
  void rebuildModel(Project& owner, DeferredUIActions& batch) override;
  // Where the rows in view sat before the model changed: the focused
  // activity when it showed, then each activity row in view in order, each
  // with its top's height below the view's top.
  struct ViewAnchor {
    std::vector<std::pair<const Activity*, double>> rows;
  };
  ViewAnchor viewAnchor();
  // After the model changed: the first of the anchor's activities still
  // shown keeps its height in the view (as near as the row tops allow),
  // though the view goes no further down than the last page or where it
  // was; without one the view keeps its first line within the rows.
  void keepAnchorInView(const ViewAnchor& anchor, std::size_t oldRows);
  void drawScene(const render::TimeScale& scale, DeferredUIActions& batch, render::UIActions& actions) override;
  // The display list's hash with the in-cell editor's shown flag.
  std::uint64_t rasterKeyOf(const render::CommandList& list) const override;
  std::pair<int, std::size_t> scrollLines() override;
  double lineTop(std::size_t position) const override;
  bool hasLines() const override;
  std::optional<std::pair<DateTime, DateTime>> barExtent(const Activity& activity) const override;
  void handleKeyDown(wxKeyEvent& event) override;
  double columnsTotalWidth() const;
  void drawBanners(DeferredUIActions& batch);
  void resizeColumn(std::uint64_t column, double width, DeferredUIActions& batch);
  std::int32_t applyAction(render::UIAction& action, DeferredUIActions& batch) override;
  void modifyDocument();

  void onChar(wxKeyEvent& event);
  void onColumnScroll(wxScrollEvent& event);

  GanttWindowParameters parameters_;
  GanttPaneLayout& panes_;
  wxScrollBar* columnScrollBar_ = nullptr;
  wxPanel* graphSelectionPanel_ = nullptr;
  InlineColumnEditor* cellEditor_ = nullptr;
  std::unique_ptr<render::GanttModel> current_;
  // The rows whose cells show the last change, cleared by the next one.
  std::vector<std::size_t> flaggedRows_;
  std::size_t wholeModelBuilds_ = 0;
  std::unique_ptr<render::GanttRelationshipLines> lines_;
  render::NativeFont bannerFont_;
  std::unique_ptr<render::ImageCache> imageCache_;
};

} // namespace tvx::app
