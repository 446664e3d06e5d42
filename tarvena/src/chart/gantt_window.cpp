#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/graph/graph_selection_panel.hpp"
#include "tvx/app/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/cairo/image/cairo_image_cache.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <cmath>

namespace tvx::app {

GanttWindow::GanttWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame, GanttWindowParameters parameters)
    : LayoutViewWindow(parent, view, frame), parameters_(std::move(parameters)),
      current_(std::make_unique<render::GanttModel>()),
      previous_(std::make_unique<render::GanttModel>()), lines_(std::make_unique<render::GanttRelationshipLines>()),
      panes_(parameters_.timescaleHeight, 0.0, parameters_.graphsShown, parameters_.graphPaneHeight),
      imageCache_(std::make_unique<render::cairo::CairoImageCache>(std::make_unique<ui::wx::ImageDecoderWX>())) {
  GanttLayout& shown = ganttLayout();
  zoom_ = Animated<double>(shown.zoom());
  shown.addStorepointListener(storepointListener());
  selection().setStorepoint(shown.getStorepoint());
  refreshState();
  animatedUnitWidth_ = Animated<double>(parameters_.unitWidth);
  timescaleOrigin_ = wantedTimescaleOrigin();
  const double total = columnsTotalWidth();
  panes_.setColumnsCap(total);
  panes_.suggestColumnsWidth(total);
  parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
  parameters_.columnsWidth = panes_.lengths().columnsWidth;

  createScrollBars();
  columnScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                     wxDefaultValidator, wxASCII_STR("scrollBar"));
  // Overlay scroll bars report no size of their own: start from the best.
  panes_.suggestHScrollBarHeight(ToDIP(hScrollBar_->GetBestSize()).y / finalZoom());
  panes_.suggestVScrollBarWidth(ToDIP(vScrollBar_->GetBestSize()).x / finalZoom());
  graphSelectionPanel_ = new GraphSelectionPanel(view, this, wxASCII_STR("graphselectionpanel"));
  SetBackgroundStyle(wxBG_STYLE_PAINT);

  Bind(wxEVT_SIZE, &GanttWindow::onSize, this);
  Bind(wxEVT_PAINT, &GanttWindow::onPaint, this);
  ui::wx::bind_scene_mouse_events(*this, [this](wxMouseEvent& event) { onMouse(event); });
  Bind(wxEVT_MOUSEWHEEL, &GanttWindow::onMouseWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &GanttWindow::onMouseCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &GanttWindow::onKeyDown, this);
  Bind(wxEVT_CHAR, &GanttWindow::onChar, this);
  Bind(wxEVT_IDLE, &GanttWindow::onIdleRefresh, this);
  for (const wxEventTypeTag<wxScrollEvent>& type : scrollEventTypes()) {
    columnScrollBar_->Bind(type, &GanttWindow::onColumnScroll, this);
  }

  cellEditor_ = new InlineColumnEditor(this, view, &shown);
  cellEditor_->Hide();
  updateScrollBars();
  placeGraphSelectionPanel();
}

GanttWindow::~GanttWindow() {
  if (frame() == nullptr || !frame()->closing()) {
    ganttLayout().removeStorepointListener(storepointListener());
  }
}

tvx::Layout* GanttWindow::layout() const { return parameters_.layout; }

double GanttWindow::columnsTotalWidth() const {
  return ganttLayout().columns().totalWidth(static_cast<std::int32_t>(parameters_.groupingKeys.size()));
}

double GanttWindow::lineTop(std::size_t position) const { return row_top_at(*current_, position); }

bool GanttWindow::hasLines() const { return !current_->visibleRows.empty(); }

void GanttWindow::onStorepointChanged(const boost::uuids::uuid& storepoint) {
  LayoutViewWindow::onStorepointChanged(storepoint);
  refreshState();
}

void GanttWindow::refreshState() {
  GanttLayout& shown = ganttLayout();
  Storepoint* storepoint = shown.getStorepoint();
  Project* owner = project();
  std::vector<const Activity*> activities;
  if (storepoint != nullptr) {
    storepoint->getActivities(activities);
  }
  if (owner != nullptr) {
    collect_layout_activities(activities, shown, *owner);
  }
  shownActivityCount_ = activities.size();
  parameters_.groupingKeys = group_levels(shown.codeOptions());
  // The model is rebuilt from the tree when the project's revision moves,
  // which every change that regroups the rows counts.
  parameters_.groups = build_group_tree(activities, parameters_.groupingKeys, owner, &shown, storepoint);
}

void GanttWindow::solveLayout() {
  const wxSize client = ToDIP(GetClientSize());
  const double z = finalZoom();
  panes_.suggestClientSize(client.x / z, client.y / z);
  parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
  parameters_.columnsWidth = panes_.lengths().columnsWidth;
  updateScrollBars();
  placeGraphSelectionPanel();
  rasterKey_ = 0;
}

void GanttWindow::updateScrollBars() {
  if (hScrollBar_ == nullptr) {
    return;
  }
  const GanttPaneLengths& l = panes_.lengths();
  const auto [first, end] = visibleRowRange();
  setScrollBars(l.columnsWidth, l.timescaleHeight, l.clientWidth, l.clientHeight, boost::posix_time::microseconds(1),
                std::max<int>(1, static_cast<int>(end - first)), current_->visibleRows.size());
  const wxSize cSize = columnScrollBar_->GetSize();
  columnScrollBar_->SetSize(0, toPixels(l.clientHeight) - cSize.y,
                            std::min(toPixels(l.columnsWidth), GetClientSize().x), cSize.y);
  const int columns = static_cast<int>(std::lround(l.columnsWidth));
  columnScrollBar_->SetScrollbar(columnScrollBar_->GetThumbPosition(), columns,
                                 static_cast<int>(std::lround(columnsTotalWidth())), columns);
  columnScrollBar_->Refresh();
}

void GanttWindow::placeGraphSelectionPanel() {
  if (graphSelectionPanel_ == nullptr) {
    return;
  }
  const GanttPaneLengths& l = panes_.lengths();
  const int x0 = 0;
  const int x1 = toPixels(l.columnsWidth);
  const int y0 = toPixels(l.diagramBottom);
  const int y1 = toPixels(l.diagramBottom + l.graphPaneHeight);
  graphSelectionPanel_->SetSize(std::min(x0, x1), std::min(y0, y1), std::max(0, std::abs(x1 - x0) - 1),
                                std::abs(y1 - y0));
  graphSelectionPanel_->Layout();
  graphSelectionPanel_->Show(parameters_.graphsShown);
}

void GanttWindow::setGraphsShown(bool shown) {
  parameters_.graphsShown = shown;
  panes_.setGraphsShown(shown, parameters_.graphPaneHeight);
  Refresh(true);
  placeGraphSelectionPanel();
}

render::Pane GanttWindow::diagramPane() {
  const GanttPaneLengths& l = panes_.lengths();
  const double scrollY = current_->visibleRows.empty() ? 0.0 : verticalOffset_.value();
  return {"gantt_diagram",
          {l.columnsWidth, l.timescaleHeight, l.diagramRight - l.columnsWidth, l.diagramBottom - l.timescaleHeight},
          {horizontalOffset_.value(), scrollY}};
}

render::Pane GanttWindow::timescalePane() {
  const GanttPaneLengths& l = panes_.lengths();
  return {"timecale",
          {l.columnsWidth, 0.0, l.clientWidth - l.columnsWidth, l.timescaleHeight},
          {horizontalOffset_.value(), 0.0}};
}

render::Pane GanttWindow::graphPane() {
  const GanttPaneLengths& l = panes_.lengths();
  return {"timescaled_graph",
          {l.columnsWidth, l.diagramBottom, l.diagramRight - l.columnsWidth,
           l.clientHeight - l.hScrollBarHeight - l.diagramBottom},
          {horizontalOffset_.value(), 0.0}};
}

std::pair<std::size_t, std::size_t> GanttWindow::visibleRowRange() {
  const GanttPaneLengths& l = panes_.lengths();
  const double offset = current_->visibleRows.empty() ? 0.0 : verticalOffset_.value();
  return visible_row_range(*current_, offset, l.clientHeight - l.timescaleHeight);
}

void GanttWindow::modifyDocument() {
  if (view() != nullptr && view()->GetDocument() != nullptr) {
    view()->GetDocument()->Modify(true);
  }
}

void GanttWindow::onSize(wxSizeEvent& event) {
  if (skipWhileClosing("Skipping gantt window size event while project frame is closing")) {
    return;
  }
  if (IsBeingDeleted()) {
    TVX_LOG_WARN("Skipping gantt window size event while project frame is closing");
    return;
  }
  rasterKey_ = 0;
  solveLayout();
  event.Skip();
}

void GanttWindow::onScrollBarSize(wxSizeEvent& event) {
  event.Skip();
  if (skipWhileClosing("Skipping gantt window scrollbar size event while project frame is closing")) {
    return;
  }
  if (event.GetEventObject() == hScrollBar_) {
    panes_.suggestHScrollBarHeight(ToDIP(event.GetSize()).y / finalZoom());
  } else if (event.GetEventObject() == vScrollBar_) {
    panes_.suggestVScrollBarWidth(ToDIP(event.GetSize()).x / finalZoom());
  }
}

} // namespace tvx::app
