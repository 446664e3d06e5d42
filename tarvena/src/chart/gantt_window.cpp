/*
 * Builds the Gantt chart window on top of the common chart window: it supplies the panes, row
 * positions and bar extents that the base class asks for, and adds a third scroll bar for the
 * columns. Lengths come from the solver in panes_, in units that toPixels() turns into pixels for
 * child windows. The panes of the diagram, timescale and graphs share one horizontal offset, so
 * their dates stay in line. Settings that outlast a frame are kept in parameters_, and the rows
 * being shown are in current_.
 */
#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/graph_selection_panel.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/render/cairo/image/cairo_image_cache.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {
namespace {

constexpr ChartProfileLine gantt_profile[] = {
    {"├─timescale", "timescale"},
    {"├─diagram", "gantt diagram"},
    {"│ ├─nonworks", "nonworking days"},
    {"│ └─relationships", "gantt relationships"},
    {"└─columns", "gantt columns"},
    {"text", "text"},
};

// The diagram scrolls both ways while a press drags out of it, the columns
// only up and down.
constexpr ChartDragPane gantt_drag_panes[] = {{"gantt_diagram", true}, {"gantt_columns", false}};

const ChartWindowTraits gantt_window_traits{
    {"Skipping gantt window size event while project frame is closing",
     "Skipping gantt window paint event while project frame is closing",
     "Skipping gantt window mouse event while project frame is closing",
     "Skipping gantt window mouse wheel event while project frame is closing",
     "Skipping gantt window mouse capture lost event while project frame is closing",
     "Skipping gantt window key down event while project frame is closing",
     "Skipping gantt window gantt scroll event while project frame is closing",
     "Skipping gantt window scrollbar size event while project frame is closing"},
    gantt_profile,
    gantt_drag_panes,
    false,
    // The range ends with the day of the finish's last microsecond.
    1,
};

} // namespace

// The initialisers of panes_ read parameters_, so parameters_ must be declared before it in the
// class. The columns total starts as 0 and the body replaces it with the real one.
GanttWindow::GanttWindow(wxWindow* parent, CommandContext* context, GanttWindowParameters parameters)
    : LayoutViewWindow(parent, context), parameters_(std::move(parameters)),
      panes_(adoptPanes(std::make_unique<GanttPaneLayout>(parameters_.timescaleHeight, 0.0, parameters_.graphsShown,
                                                          parameters_.graphPaneHeight))),
      current_(std::make_unique<render::GanttModel>()),
      lines_(std::make_unique<render::GanttRelationshipLines>()),
      imageCache_(std::make_unique<render::cairo::CairoImageCache>(std::make_unique<ui::wx::ImageDecoderWX>())) {
  attachLayout(gantt_window_traits, parameters_, ganttLayout());
  const double total = columnsTotalWidth();
  // The cap is raised from 0 before the width is suggested; in the other order the suggestion
  // would meet the old cap.
  panes_.setColumnsCap(total);
  panes_.suggestColumnsWidth(total);
  openFrame();

  columnScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                     wxDefaultValidator, wxASCII_STR("scrollBar"));
  Bind(wxEVT_CHAR, &GanttWindow::onChar, this);
  // The column bar has a handler of its own, because it moves neither of the offsets that the
  // other two bars drive.
  for (const wxEventTypeTag<wxScrollEvent>& type : scrollEventTypes()) {
    columnScrollBar_->Bind(type, &GanttWindow::onColumnScroll, this);
  }
  cellEditor_ = new InlineColumnEditor(this, context, &ganttLayout());
  cellEditor_->Hide();
  // Needed again at this point: the column bar exists only now, and earlier updates passed it
  // over.
  updateScrollBars();
  placeGraphSelectionPanel();
}

// Detaching happens here because parameters_, which attachLayout() was given, is destroyed before
// the base class destructor runs.
GanttWindow::~GanttWindow() { detachLayout(); }

tvx::Layout* GanttWindow::layout() const { return parameters_.layout; }

double GanttWindow::columnsTotalWidth() const {
  // The number of grouping keys is part of the sum, so the total has to be asked for again when
  // the grouping changes.
  return ganttLayout().columns().totalWidth(static_cast<std::int32_t>(parameters_.groupingKeys.size()));
}

double GanttWindow::lineTop(std::size_t position) const { return row_top_at(*current_, position); }

bool GanttWindow::hasLines() const { return !current_->visibleRows.empty(); }

std::optional<std::pair<DateTime, DateTime>> GanttWindow::barExtent(const Activity& activity) const {
  return render::gantt_bar_extent(activity, *current_);
}

void GanttWindow::keepShownActivities(std::vector<const Activity*>& activities, Project& owner) {
  collect_layout_activities(activities, ganttLayout(), owner);
}

// Stores the width the solver settled on, which can differ from the one suggested.
void GanttWindow::keepSolvedLengths() { parameters_.columnsWidth = panes_.lengths().columnsWidth; }

// Gives the lines in view and the lines in total, from which the base class sizes the vertical
// bar.
std::pair<int, std::size_t> GanttWindow::scrollLines() {
  const auto [first, end] = visibleRowRange();
  return {static_cast<int>(end - first), current_->visibleRows.size()};
}

void GanttWindow::updateScrollBars() {
  LayoutViewWindow::updateScrollBars();
  // The base class bars can be updated before the constructor has made this one.
  if (columnScrollBar_ == nullptr) {
    return;
  }
  const GanttPaneLengths& l = panes_.lengths();
  const wxSize cSize = columnScrollBar_->GetSize();
  // The bar lies under the columns and is cut at the window's edge when the columns are wider than
  // the window.
  columnScrollBar_->SetSize(0, toPixels(l.clientHeight) - cSize.y,
                            std::min(toPixels(l.columnsWidth), GetClientSize().x), cSize.y);
  const int columns = static_cast<int>(std::lround(l.columnsWidth));
  // This bar counts unzoomed column units, not pixels. With 300 units shown of 450, the thumb is
  // 300 and the range 450, which leaves 150 to scroll.
  columnScrollBar_->SetScrollbar(columnScrollBar_->GetThumbPosition(), columns,
                                 static_cast<int>(std::lround(columnsTotalWidth())), columns);
  columnScrollBar_->Refresh();
}

void GanttWindow::placeGraphSelectionPanel() {
  // The graphs start hidden: their panel is made when they are first shown.
  if (graphSelectionPanel_ == nullptr) {
    if (!parameters_.graphsShown) {
      return;
    }
    graphSelectionPanel_ = new GraphSelectionPanel(context(), this, wxASCII_STR("graphselectionpanel"));
  }
  const GanttPaneLengths& l = panes_.lengths();
  const int x0 = 0;
  const int x1 = toPixels(l.columnsWidth);
  const int y0 = toPixels(l.diagramBottom);
  const int y1 = toPixels(l.diagramBottom + l.graphPaneHeight);
  // The panel fills the space below the columns and beside the graphs. It is one pixel narrower
  // than the columns, so columns of 300 pixels give a panel of 299.
  graphSelectionPanel_->SetSize(std::min(x0, x1), std::min(y0, y1), std::max(0, std::abs(x1 - x0) - 1),
                                std::abs(y1 - y0));
  graphSelectionPanel_->Layout();
  graphSelectionPanel_->Show(parameters_.graphsShown);
}

void GanttWindow::setGraphsShown(bool shown) {
  // The flag and the solved lengths must be up to date before placeGraphSelectionPanel() runs,
  // since it reads both.
  parameters_.graphsShown = shown;
  panes_.setGraphsShown(shown, parameters_.graphPaneHeight);
  Refresh(true);
  placeGraphSelectionPanel();
}

render::Pane GanttWindow::diagramPane() {
  const GanttPaneLengths& l = panes_.lengths();
  // With no visible rows the pane is drawn unscrolled, whatever offset an earlier set of rows left
  // behind.
  const double scrollY = current_->visibleRows.empty() ? 0.0 : verticalOffset_.value();
  // The rectangle is in unzoomed units. Its left edge is also where the base class starts the
  // horizontal scroll bar.
  return {"gantt_diagram",
          {l.columnsWidth, l.timescaleHeight, l.diagramRight - l.columnsWidth, l.diagramBottom - l.timescaleHeight},
          {horizontalOffset_.value(), scrollY}};
}

render::Pane GanttWindow::timescalePane() {
  const GanttPaneLengths& l = panes_.lengths();
  // The timescale follows the diagram sideways but never up or down, and reaches to the client's
  // right edge rather than to diagramRight.
  return {"timecale",
          {l.columnsWidth, 0.0, l.clientWidth - l.columnsWidth, l.timescaleHeight},
          {horizontalOffset_.value(), 0.0}};
}

render::Pane GanttWindow::graphPane() {
  const GanttPaneLengths& l = panes_.lengths();
  // The height left over equals the graph pane height under the solver's rule for diagramBottom:
  // 800 - 17 - 633 = 150.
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
  // A window without a command context has nothing to notify.
  if (context() != nullptr) {
    context()->changedWithoutUndo({}, {});
  }
}

} // namespace tvx::app
