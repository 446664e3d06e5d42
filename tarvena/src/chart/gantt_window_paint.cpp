#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/gantt_selectable_rows.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/display_list/display_list_hash.hpp"
#include "tvx/render/gantt/gantt_columns_header.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"
#include "tvx/render/time/time_scale.hpp"
#include "tvx/render/widgets/grid_split.hpp"

#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tvx::app {
namespace {

// The raster key: the display list's hash folded with the editor's shown
// flag (FNV-1a of the flag byte).
std::uint64_t gantt_raster_key(const render::CommandList& list, bool editorShown) {
  std::uint64_t seed = render::hash_display_list(list);
  std::uint64_t flag = 14695981039346656037ULL;
  flag ^= static_cast<std::uint64_t>(editorShown ? 1 : 0);
  flag *= 1099511628211ULL;
  seed ^= flag + 0x9e3779b9ULL + seed * 64 + seed / 4;
  return seed;
}

// The separators' colour: the columns' background made darker, or lighter
// when it is very dark.
Color gantt_separator_color(const Color& background) {
  HslColor hsl = rgb_to_hsl(background);
  if (hsl.lightness > 0.97f) {
    hsl.lightness -= 0.2f;
  } else if (hsl.lightness < 0.2f) {
    hsl.lightness += 0.2f;
  } else {
    hsl.lightness -= 0.1f;
  }
  hsl.alpha = 1.0f;
  return hsl_to_rgb(hsl);
}

void push_gantt_separator(render::RenderPack& pack, double x0, double y0, double x1, double y1, const Color& color) {
  pack.push(render::DrawCommand{render::DrawLine{{x0, y0}, {x1, y1}, Pen{color, 1.0}}});
}

// Carries what changed since the last model over to the new one for the
// rows in view: texts flagged under Highlight Last Change, and bar ends
// that moved animated from their old date. `oldRowOf` gives an activity's
// row before the change, null where it is unknown or did not change.
template <typename OldRowOf>
void carry_gantt_changes(render::GanttModel& current, const OldRowOf& oldRowOf, std::size_t first, std::size_t end,
                         bool highlight, std::vector<std::size_t>& flaggedRows, render::RenderPack& pack) {
  end = std::min(end, current.visibleRows.size());
  for (std::size_t position = first; position < end; ++position) {
    const std::size_t index = current.visibleRows[position];
    auto* row = std::get_if<render::GanttActivityRow>(&current.rows[index]);
    if (row == nullptr || row->activity == nullptr) {
      continue;
    }
    const render::GanttActivityRow* old = oldRowOf(row->activity);
    if (old == nullptr) {
      continue;
    }
    // Cells never read in the old model would be worked out from today's
    // data: only those read before can show a change.
    if (highlight && !old->cellRows.pending()) {
      bool flagged = false;
      const std::size_t lines = std::min(row->cellRows.size(), old->cellRows.size());
      for (std::size_t line = 0; line < lines; ++line) {
        render::GanttCellRow& cells = row->cellRows[line];
        const render::GanttCellRow& oldCells = old->cellRows[line];
        const std::size_t count = std::min(cells.size(), oldCells.size());
        for (std::size_t i = 0; i < count; ++i) {
          if (cells[i].cellId == oldCells[i].cellId && cells[i].cellText != oldCells[i].cellText) {
            cells[i].changed = 1;
            flagged = true;
          }
        }
      }
      if (flagged) {
        flaggedRows.push_back(index);
      }
    }
    const std::size_t segments = std::min(row->segments.size(), old->segments.size());
    for (std::size_t i = 0; i < segments; ++i) {
      const render::GanttBarSegment& now = row->segments[i];
      const render::GanttBarSegment& then = old->segments[i];
      LayoutViewWindow::glideMovedBarEnd(pack, now.startHandleId, then.startHandleId, then.startTime, now.startTime);
      LayoutViewWindow::glideMovedBarEnd(pack, now.finishHandleId, then.finishHandleId, then.finishTime,
                                         now.finishTime);
    }
  }
}

// Clears the change flags of the rows an update kept: they show the change
// before last.
void clear_kept_change_flags(render::GanttModel& model, const std::vector<std::size_t>& flaggedRows,
                             const std::vector<std::size_t>& rebuiltRows) {
  for (const std::size_t index : flaggedRows) {
    if (index >= model.rows.size() || std::binary_search(rebuiltRows.begin(), rebuiltRows.end(), index)) {
      continue;
    }
    auto* row = std::get_if<render::GanttActivityRow>(&model.rows[index]);
    if (row == nullptr || row->cellRows.pending()) {
      continue;
    }
    for (std::size_t line = 0; line < row->cellRows.size(); ++line) {
      for (render::GanttCell& cell : row->cellRows[line]) {
        cell.changed = 0;
      }
    }
  }
}

// The activity rows in view before a model change, copied: a whole build
// replaces the model they lived in.
struct GanttRowsInView {
  std::size_t first = 0;
  std::vector<render::GanttActivityRow> rows; // null activity for a group row
  std::deque<std::string> texts;              // what the rows' cells show
  std::unordered_map<const Activity*, std::size_t> byActivity;

  GanttRowsInView(const render::GanttModel& model, std::size_t first_, std::size_t end) : first(first_) {
    // The anchor search reads the row at the end of the range too.
    end = std::min(end + 1, model.visibleRows.size());
    for (std::size_t position = first; position < end; ++position) {
      const auto* row = std::get_if<render::GanttActivityRow>(&model.rows[model.visibleRows[position]]);
      if (row != nullptr && row->activity != nullptr) {
        byActivity[row->activity] = rows.size();
        render::GanttActivityRow& copy = rows.emplace_back(*row);
        // Bars never read were never drawn: none can have moved, and the
        // build they would be worked out from may be gone.
        if (copy.segments.pending()) {
          copy.segments = render::GanttBarSegments{};
        }
        // The texts live with the model's build, which a whole build drops.
        if (!copy.cellRows.pending()) {
          for (render::GanttCellRow& cells : copy.cellRows) {
            for (render::GanttCell& cell : cells) {
              cell.cellText = texts.emplace_back(cell.cellText);
            }
          }
        }
      } else {
        rows.emplace_back();
      }
    }
  }
  const render::GanttActivityRow* find(const Activity* activity) const {
    const auto found = byActivity.find(activity);
    return found != byActivity.end() ? &rows[found->second] : nullptr;
  }
};

} // namespace

void GanttWindow::rebuildModel(Project& owner, DeferredUIActions& batch) {
  const auto [oldFirst, oldEnd] = visibleRowRange();
  const std::size_t oldRows = current_->visibleRows.size();
  const GanttRowsInView before(*current_, oldFirst, oldEnd);
  const ViewAnchor anchor = viewAnchor();
  // A whole build flags the rows as it makes them.
  current_->selectableStorepoint = ganttLayout().getStorepoint();
  const render::GanttModelUpdate change =
      current_->update(parameters_.groups, *renderPack().platform, owner, ganttLayout());
  batch.flags |= chart_update_menus;
  const auto [first, end] = visibleRowRange();
  const bool highlight = ganttLayout().highlight_last_change;
  if (!change.whole) {
    // Rows laid out again may have left their lines or come back to them.
    if (change.relaid) {
      flag_selectable_gantt_rows(*current_, ganttLayout().getStorepoint());
    }
    lines_->update(*current_, ganttLayout(), change);
    clear_kept_change_flags(*current_, flaggedRows_, change.rebuiltRows);
    flaggedRows_.clear();
    // Only the rows built again can differ from before.
    const auto oldRowOf = [&](const Activity* activity) -> const render::GanttActivityRow* {
      const auto found = current_->activityRows.find(activity);
      if (found == current_->activityRows.end()) {
        return nullptr;
      }
      const auto at = std::lower_bound(change.rebuiltRows.begin(), change.rebuiltRows.end(), found->second);
      if (at == change.rebuiltRows.end() || *at != found->second) {
        return nullptr;
      }
      return &change.replacedRows[static_cast<std::size_t>(at - change.rebuiltRows.begin())];
    };
    carry_gantt_changes(*current_, oldRowOf, first, end, highlight, flaggedRows_, renderPack());
    keepAnchorInView(anchor, oldRows);
    return;
  }
  ++wholeModelBuilds_;
  flaggedRows_.clear();
  lines_->build(*current_, ganttLayout());
  carry_gantt_changes(
      *current_, [&](const Activity* activity) { return before.find(activity); }, first, end, highlight,
      flaggedRows_, renderPack());

  keepAnchorInView(anchor, oldRows);
}

GanttWindow::ViewAnchor GanttWindow::viewAnchor() {
  ViewAnchor anchor;
  if (current_->visibleRows.empty()) {
    return anchor;
  }
  // Where the view is going when it glides.
  const double offset = verticalOffset_.finalValue();
  const GanttPaneLengths& l = panes_.lengths();
  const auto [first, end] = visible_row_range(*current_, offset, l.diagramBottom - l.timescaleHeight);
  const auto heightOf = [&](std::size_t position) { return row_top_at(*current_, position) - offset; };
  if (const Activity* focused = selection().focused(); focused != nullptr) {
    const std::optional<std::size_t> at = visible_position_of(*current_, focused);
    if (at && *at >= first && *at < end) {
      anchor.rows.emplace_back(focused, heightOf(*at));
    }
  }
  for (std::size_t position = first; position < end; ++position) {
    const auto* row = std::get_if<render::GanttActivityRow>(&current_->rows[current_->visibleRows[position]]);
    if (row != nullptr && row->activity != nullptr) {
      anchor.rows.emplace_back(row->activity, heightOf(position));
    }
  }
  return anchor;
}

void GanttWindow::keepAnchorInView(const ViewAnchor& anchor, std::size_t oldRows) {
  const std::size_t rows = current_->visibleRows.size();
  const std::size_t thumb = static_cast<std::size_t>(std::max(0, vScrollBar_->GetThumbPosition()));
  std::optional<std::size_t> anchored;
  for (const auto& [activity, height] : anchor.rows) {
    if (const std::optional<std::size_t> now = visible_position_of(*current_, activity)) {
      anchored = anchored_row_position(*current_, *now, height);
      break;
    }
  }
  // The first line from which the rows' end shows within one page.
  const auto lastPage = [&] {
    const GanttPaneLengths& l = panes_.lengths();
    const double end = render::span_end(current_->rows[current_->visibleRows.back()]);
    return first_row_below(*current_, end - (l.diagramBottom - l.timescaleHeight) - chart_value_epsilon);
  };
  std::size_t position = 0;
  if (anchored) {
    // Holding the anchor never scrolls the view further down than the last
    // page: rows that fit stay in view, rather than leave the lines above
    // out and blank space below. (The old thumb counts rows of the old
    // list, so it cannot stand for a limit in the new one.)
    position = std::min(*anchored, lastPage());
  } else if (rows > 0) {
    // Nothing that was in view is left: the view keeps its place in the
    // list, but never shows less than a full page of the rows at its end.
    position = std::min(thumb, lastPage());
    position = std::min(position, rows - 1);
  }
  const double top = row_top_at(*current_, position);
  if (position == thumb && std::abs(top - verticalOffset_.finalValue()) <= chart_value_epsilon && rows == oldRows) {
    return;
  }
  // The rows were laid out again under the view: it jumps with them, as a
  // glide would show other rows passing by.
  vScrollBar_->SetThumbPosition(static_cast<int>(position));
  verticalOffset_ = Animated<double>(top);
  updateScrollBars();
}

std::uint64_t GanttWindow::rasterKeyOf(const render::CommandList& list) const {
  return gantt_raster_key(list, cellEditor_->IsShown());
}

void GanttWindow::prepareFrame(DeferredUIActions& batch) {
  const double before = panes_.lengths().columnsWidth;
  const double total = columnsTotalWidth();
  // Columns added or widened elsewhere (the Format window) show at once
  // when the pane showed every column before, as after resizing a column.
  const bool showedAll = std::abs(panes_.columnsCap() - std::trunc(before)) < 2.0;
  const bool grew = total > panes_.columnsCap() + chart_value_epsilon;
  panes_.setColumnsCap(total);
  if (grew && showedAll) {
    parameters_.columnsWidth = total;
  }
  const double solved = panes_.lengths().columnsWidth;
  if (std::abs(solved - parameters_.columnsWidth) > chart_value_epsilon ||
      std::abs(solved - before) > chart_value_epsilon) {
    panes_.suggestColumnsWidth(parameters_.columnsWidth);
    parameters_.columnsWidth = panes_.lengths().columnsWidth;
    batch.scrollBars = batch.relayout = batch.refresh = true;
  }
}

// After the timescale band's: the graph pane's top when it shows, and the
// columns' right edge.
void GanttWindow::addSplits(render::GridSplit& splits) const {
  const GanttPaneLengths& l = panes_.lengths();
  if (parameters_.graphsShown) {
    splits.rows.push_back(l.clientHeight - l.graphPaneHeight - l.hScrollBarHeight);
  }
  splits.columns.push_back(parameters_.columnsWidth);
}

void GanttWindow::followSplitterDrags(const render::GridSplit& before, const render::GridSplit& after,
                                      DeferredUIActions& batch) {
  if (splitMoved(before.columns, after.columns, 0)) {
    panes_.suggestColumnsWidth(after.columns[0]);
    parameters_.columnsWidth = panes_.lengths().columnsWidth;
    batch.relayout = batch.relayout || parameters_.graphsShown;
    batch.refresh = batch.scrollBars = true;
  }
  if (parameters_.graphsShown && splitMoved(before.rows, after.rows, 1)) {
    const GanttPaneLengths& l = panes_.lengths();
    parameters_.graphPaneHeight = l.clientHeight - l.hScrollBarHeight - after.rows[1];
    panes_.suggestGraphPaneHeight(parameters_.graphPaneHeight);
    batch.refresh = batch.scrollBars = batch.relayout = true;
  }
}

void GanttWindow::drawScene(const render::TimeScale& scale, DeferredUIActions& batch, render::UIActions& actions) {
  render::RenderPack& pack = renderPack();
  render::FrameStatistics& statistics = frameStatistics();
  GanttLayout& shown = ganttLayout();
  Project* owner = project();
  const GanttPaneLengths& l = panes_.lengths();

  render::UIActions headerActions;
  render::UIActions columnActions;
  render::UIActions diagramActions;
  const double verticalScroll = current_->visibleRows.empty() ? 0.0 : verticalOffset_.value();
  const double columnScroll = columnScrollBar_->GetThumbPosition();
  const std::size_t levels = parameters_.groupingKeys.size();
  render::gantt_columns_header(headerActions, levels, shown.columns(), shown,
                               {"gantt_columns_header", {0, 0, l.columnsWidth, l.timescaleHeight}, {columnScroll, 0}},
                               pack);
  std::optional<std::string> editorText;
  if (cellEditor_->IsShown()) {
    editorText = cellEditor_->GetValue().utf8_string();
  }
  const ActivitySelection& selected = selection();
  const std::function<bool(const Activity&)> isSelected = [&selected](const Activity& activity) {
    return selected.contains(&activity);
  };
  const std::function<bool(const ColumnDataTag&)> isFocusedColumn = [&selected](const ColumnDataTag& tag) {
    return selected.focusedColumn() && *selected.focusedColumn() == tag;
  };
  if (owner != nullptr) {
    statistics.beginSection("process.columns");
    render::gantt_columns(columnActions, *current_, parameters_.groupingKeys, shown.columns(), *owner, shown,
                          isSelected, selected.focused(), isFocusedColumn, editorText,
                          {"gantt_columns",
                           {0, l.timescaleHeight, l.columnsWidth, l.diagramBottom - l.timescaleHeight},
                           {columnScroll, verticalScroll}},
                          pack);
    statistics.endSection("process.columns");

    statistics.beginSection("process.diagram");
    // The banners take their clicks before the diagram and are drawn over it.
    pack.raiseLayer();
    drawBanners(batch);
    pack.lowerLayer();
    // The model changes only where the frame rebuilds it.
    const render::GanttFrameInputs inputs{static_cast<std::uint64_t>(modelBuilds()) + 1, selected.membershipChanges()};
    diagramActions = render::gantt_diagram(*current_, *lines_, parameters_.groupingKeys, *owner, shown, isSelected,
                                           scale, diagramPane(), pack, inputs);
    statistics.endSection("process.diagram");
  }
  const Color separator = gantt_separator_color(shown.columns().background_color);
  push_gantt_separator(pack, l.columnsWidth, l.timescaleHeight, l.columnsWidth, l.diagramBottom, separator);
  push_gantt_separator(pack, 0, l.diagramBottom, l.diagramRight, l.diagramBottom, separator);
  push_gantt_separator(pack, l.columnsWidth, l.diagramBottom, l.columnsWidth, l.diagramBottom + l.graphPaneHeight,
                       separator);

  statistics.beginSection("process.graph");
  const std::vector<Graph*>& graphs = shown.timescaling().graphs();
  if (owner != nullptr && parameters_.graphsShown && !current_->graphData.empty() && !graphs.empty()) {
    render::timescaled_graph(graphs.front(), current_->graphData, *owner, shown, current_->calendarSet, scale,
                             graphPane(), pack);
  }
  statistics.endSection("process.graph");
  for (render::UIActions* found : {&headerActions, &columnActions, &diagramActions}) {
    std::move(found->begin(), found->end(), std::back_inserter(actions));
  }
}

} // namespace tvx::app
