#pragma once

// The chart window of one Gantt layout: column headers and timescale along
// the top, the columns on the left, the bar diagram with its fixed banners,
// an optional pane of timescaled graphs, and three scroll bars. Each paint
// builds the scene from the Gantt model (rebuilt only when the project's
// revision changed), rasterises it into the back buffer only when the scene
// changed, and hands what the user did to a call after the paint. Lengths
// are logical pixels: device-independent pixels divided by the zoom.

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

struct GanttWindowParameters {
  GanttLayout* layout = nullptr;
  GroupNode groups;
  std::vector<GroupLevel> groupingKeys;
  double unitWidth = 7.0;
  double timescaleHeight = 40.0;
  double columnsWidth = 100.0;
  bool graphsShown = false;
  double graphPaneHeight = 300.0;
};

class GanttWindow : public LayoutViewWindow {
public:
  GanttWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame, GanttWindowParameters parameters);
  ~GanttWindow() override;

  tvx::Layout* layout() const override;
  ChartKind chartKind() const override { return ChartKind::Gantt; }
  GanttLayout& ganttLayout() const { return *parameters_.layout; }
  // The base's reset, then the grouping state again.
  void onStorepointChanged(const boost::uuids::uuid& storepoint) override;

  // Rebuilds the group tree and grouping keys from the activities the
  // layout shows.
  void refreshState() override;
  void solveLayout() override;
  void updateScrollBars() override;
  void placeGraphSelectionPanel();
  bool graphsShown() const override { return parameters_.graphsShown; }
  void setGraphsShown(bool shown) override;

  render::Pane diagramPane();
  render::Pane timescalePane();
  render::Pane graphPane();
  // [first, end) of the rows of the model reaching into the diagram.
  std::pair<std::size_t, std::size_t> visibleRowRange();

  // Mode 0 centres the activity, 1 brings it into view, 2 with a margin of
  // 3 rows and 3 days. An activity the filters hide is revealed first.
  void scrollToActivity(const Activity* activity, int mode) override;
  // Fits the time span into the diagram with the margin fraction.
  void animateScroll(const DateTime& from, const DateTime& to, double margin);
  // Fits the bars of the activities (those without bars skipped).
  void animateScrollToActivities(std::span<const Activity* const> activities, double margin);

  // A key the project view passes on (from the activity editor pane), as
  // if pressed in this window.
  void forwardKeyDown(wxKeyEvent& event) { onKeyDown(event); }

  // One paint: state, scene, raster, user actions.
  void processStateChanges(wxDC& dc);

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
  const GanttPaneLengths& paneLengths() const { return panes_.lengths(); }
  wxScrollBar* columnScrollBar() const { return columnScrollBar_; }
  wxPanel* graphSelectionPanel() const { return graphSelectionPanel_; }
  InlineColumnEditor* cellEditor() const { return cellEditor_; }
  // The images the chart draws, shared with its printouts.
  render::ImageCache* imageCache() const { return imageCache_.get(); }
  // Opens the in-cell editor on the focused cell: its text whole or the
  // given first text with the caret after it. False without a cell.
  bool startCellEditor(std::optional<wxString> firstText);

private:
  void rebuildGroupingState() override { refreshState(); }
  void relayoutChildren() override { placeGraphSelectionPanel(); }
  double lineTop(std::size_t position) const override;
  bool hasLines() const override;
  double columnsTotalWidth() const;
  void rebuildModel(DeferredUIActions& batch);
  void drawBanners(DeferredUIActions& batch);
  void resizeColumn(std::uint64_t column, double width, DeferredUIActions& batch);
  std::int32_t applyAction(render::UIAction& action, DeferredUIActions& batch, bool& cursorSet) override;
  void modifyDocument();

  void onSize(wxSizeEvent& event);
  void onPaint(wxPaintEvent& event);
  void onMouse(wxMouseEvent& event);
  void onMouseWheel(wxMouseEvent& event);
  void onMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onChar(wxKeyEvent& event);
  void onScroll(wxScrollEvent& event) override;
  void onColumnScroll(wxScrollEvent& event);
  void onScrollBarSize(wxSizeEvent& event) override;

  GanttWindowParameters parameters_;
  wxScrollBar* columnScrollBar_ = nullptr;
  wxPanel* graphSelectionPanel_ = nullptr;
  InlineColumnEditor* cellEditor_ = nullptr;
  std::unique_ptr<render::GanttModel> current_;
  std::unique_ptr<render::GanttModel> previous_;
  std::unique_ptr<render::GanttRelationshipLines> lines_;
  render::NativeFont bannerFont_;
  GanttPaneLayout panes_;
  std::unique_ptr<render::ImageCache> imageCache_;
};

} // namespace tvx::app
