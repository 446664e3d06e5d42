/*
 * Carries out what the user does in the drawn Gantt chart: clicks on the quick filter banners,
 * column resizing and the actions that drawing reports. Each handler changes the layout or calls a
 * command, then records in the DeferredUIActions batch whether a repaint or new scroll bars are
 * needed. Work such as regrouping rows or updating menus is asked for with chart flags, which are
 * either set in the batch or returned by applyAction(). Changes to the layout's stored settings
 * also go through modifyDocument().
 */
#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_relating.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/widgets/button.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string_view>

namespace tvx::app {
namespace {

// The filter action of a banner drop-down choice: "Show", "Show All",
// "Hide", "Highlight".
constexpr std::array<std::string_view, 4> quick_filter_choices{"Show", "Show All", "Hide", "Highlight"};

// Gives the index into quick_filter_choices for an action. It must agree with
// quick_filter_action_of(), which goes the other way: Union gives 1, shown as "Show All", and
// choosing 1 gives Union again.
int quick_filter_choice(const FilterAction& action) {
  if (const auto* visibility = std::get_if<FilterVisibility>(&action)) {
    switch (visibility->op) {
    case FilterSetOperator::Intersection: return 0;
    case FilterSetOperator::Union: return 1;
    default: return 2;
    }
  }
  // An action that is not a visibility rule is shown as "Highlight".
  return 3;
}

FilterAction quick_filter_action_of(int choice, const ColorPair& banner) {
  switch (choice) {
  case 0: return FilterVisibility{FilterSetOperator::Intersection};
  case 1: return FilterVisibility{FilterSetOperator::Union};
  case 2: return FilterVisibility{FilterSetOperator::Difference};
  // A highlight takes the banner's own text and fill colors, so the rows match the banner they
  // belong to.
  default: return HighlightRow{banner.text, banner.fill};
  }
}

// Adds a copy of the quick filter to the project under its name, or the
// first of "{name} 1", "{name} 2", ... that the project takes.
void save_quick_filter(Project& project, const Filter& quick) {
  for (int count = 0;; ++count) {
    // Every try needs a new copy, because the previous one was handed over to addFilter().
    auto copy = std::make_unique<Filter>(quick);
    copy->setName(count == 0 ? quick.getName() : fmt::format("{} {}", quick.getName(), count));
    if (project.addFilter(std::move(copy))) {
      return;
    }
    // A filter of that UUID blocks every name: stop rather than count on.
    for (const auto& filter : project.filters()) {
      if (filter->getUuid() == quick.getUuid()) {
        return;
      }
    }
  }
}

} // namespace

// Draws the banners and handles their clicks in the same pass, as each widget call draws itself
// and reports whether it was used. Banners stack upwards from the diagram's lower right corner,
// last filter lowest, and each is laid out from right to left.
void GanttWindow::drawBanners(DeferredUIActions& batch) {
  GanttLayout& shown = ganttLayout();
  const std::vector<Layout::QuickFilterEntry> quickFilters = shown.getQuickFilters();
  const std::vector<boost::uuids::uuid>& revealed = shown.revealedActivities();
  if (quickFilters.empty() && revealed.empty()) {
    return;
  }
  render::RenderPack& pack = renderPack();
  const render::Pane diagram = diagramPane();
  // A pane with the diagram's rectangle but no scroll offset keeps the banners in place while the
  // chart moves beneath them.
  const render::Pane fixed{"fixed_gantt_diagram", diagram.rect, {0, 0}};
  const double width = diagram.rect.width;
  const double height = diagram.rect.height;
  const ColorPair buttonColors = material_color(MaterialHue(12), MaterialShade(1));
  const ColorPair bannerColors = material_color(MaterialHue(5), MaterialShade(1));
  const auto changed = [&] {
    modifyDocument();
    batch.refresh = batch.scrollBars = true;
    batch.flags |= chart_rebuild_grouping | chart_update_menus;
  };
  // Removal waits until the loop is over, since the filter is still read for the rest of its
  // banner after a click on "Clear" or "Save".
  std::optional<boost::uuids::uuid> removed;
  double labelLeft = width;
  double y = height - 10;
  bool first = true;
  for (auto entry = quickFilters.rbegin(); entry != quickFilters.rend(); ++entry) {
    const Filter& filter = *entry->filter;
    double x = width - 10;
    render::rect_di r;
    if (render::button("Clear", {x, y}, fixed, pack, bannerColors.fill, bannerColors.text, bannerFont_, &r)) {
      removed = filter.getUuid();
      changed();
    }
    // The widget reports the rectangle it took in r, and its left edge is where the next one to
    // the left begins.
    x = r.x;
    if (render::button("Save", {x, y}, fixed, pack, bannerColors.fill, bannerColors.text, bannerFont_, &r)) {
      if (Project* owner = project()) {
        save_quick_filter(*owner, filter);
        // Looks up the project's own filter by UUID, so that the layout's active filter points at
        // the saved one and not at the quick filter about to be removed. It takes over the quick
        // filter's mode, so the rows are filtered as before.
        for (const auto& saved : owner->filters()) {
          if (saved->getUuid() == filter.getUuid()) {
            shown.addActiveFilter(saved.get(), entry->mode);
            break;
          }
        }
      }
      removed = filter.getUuid();
      changed();
    }
    x = r.x;
    if (const std::optional<int> choice =
            render::dropdown(quick_filter_choices, quick_filter_choice(entry->mode), {x, y}, fixed, pack,
                             bannerColors.fill, bannerColors.text, bannerFont_, &r)) {
      shown.setQuickFilterAction(filter.getUuid(), quick_filter_action_of(*choice, bannerColors));
      changed();
    }
    x = r.x;
    if (render::button(fmt::format("Quick Filter: {}", filter.getName()), {x, y}, fixed, pack, bannerColors.fill,
                       bannerColors.text, bannerFont_, &r)) {
      batch.refresh = batch.scrollBars = true;
      batch.flags |= chart_rebuild_grouping | chart_update_menus;
    }
    // Remembers the left end of the lowest banner. The button for revealed activities goes beside
    // it, or into the corner when there are no banners.
    if (first) {
      labelLeft = r.x;
      first = false;
    }
    y = r.y - 10;
  }
  if (removed) {
    shown.removeQuickFilter(*removed);
  }
  if (!revealed.empty()) {
    const std::size_t n = revealed.size();
    if (render::button(fmt::format("Hide {} revealed activit{}", n, n == 1 ? "y" : "ies"), {labelLeft - 10, height - 10},
                       fixed, pack, buttonColors.fill, buttonColors.text, bannerFont_)) {
      shown.clearRevealedActivities();
      batch.refresh = batch.scrollBars = true;
      batch.flags |= chart_rebuild_grouping | chart_update_menus;
    }
  }
}

void GanttWindow::resizeColumn(std::uint64_t column, double width, DeferredUIActions& batch) {
  GanttLayout& shown = ganttLayout();
  // A column number past the end is ignored, for instance when the columns have changed since the
  // action was made.
  if (column >= shown.columns().columns().size()) {
    return;
  }
  const double total = columnsTotalWidth();
  // Must be measured before the column changes. A total of 450 and a pane of 449.6 differ by 1
  // after truncation, so the pane counts as showing all columns and follows the new total; a pane
  // of 400 keeps its width.
  const bool showingAll = std::abs(total - std::trunc(panes_.lengths().columnsWidth)) < 2.0;
  GanttColumns columns = shown.columns();
  Column resized = columns.columns()[column];
  // The width is stored in 16 bits, so it is clamped to 0 to 65535 before the conversion; a drag
  // to -12 gives 0.
  resized.width = static_cast<std::uint16_t>(std::lround(std::clamp(width, 0.0, 65535.0)));
  columns.setColumn(resized, static_cast<std::int32_t>(column));
  shown.setColumns(columns);
  const double newTotal = columnsTotalWidth();
  // The cap goes first, so that a wider total is not held back by the old one.
  panes_.setColumnsCap(newTotal);
  if (showingAll) {
    panes_.suggestColumnsWidth(newTotal);
  }
  // Read back after solving, because the rules may have changed the suggested width.
  parameters_.columnsWidth = panes_.lengths().columnsWidth;
  batch.refresh = batch.scrollBars = true;
  modifyDocument();
}

// Picks the handler by the action's type at compile time. The return value holds chart flags for
// the caller, 0 when there is nothing more to do, while repaints are noted in the batch.
std::int32_t GanttWindow::applyAction(render::UIAction& action, DeferredUIActions& batch) {
  return std::visit(
      [&](auto& kind) -> std::int32_t {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, render::ShowCellEditor>) {
          // Without a first text, the editor opens on the cell's present text with all of it
          // selected.
          startCellEditor(std::nullopt);
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::ContextMenu>) {
          const std::int32_t raised = showContextMenu(kind.subject);
          // A group heading's entry changed which rows there are.
          if ((raised & chart_rebuild_grouping) != 0) {
            batch.refresh = batch.scrollBars = true;
          }
          return raised;
        } else if constexpr (std::is_same_v<Kind, render::RollupGroup>) {
          ganttLayout().rollUpGroup(kind.path);
          batch.refresh = batch.scrollBars = true;
          modifyDocument();
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::UnrollGroup>) {
          ganttLayout().unrollGroup(kind.path);
          batch.refresh = batch.scrollBars = true;
          modifyDocument();
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::ColumnResize>) {
          resizeColumn(kind.column, kind.width, batch);
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::CreateActivity>) {
          batch.refresh = true;
          if (context() != nullptr) {
            context()->insertActivity();
            // Typing goes on into the clicked column of the new activity.
            if (kind.column && selection().focused() != nullptr) {
              selection().setFocusedColumn(*kind.column);
            }
          }
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::EditActivity>) {
          batch.refresh = true;
          // The command's own update refreshes the rows.
          edit_activity_in_chart(context(), ganttLayout(), kind.uuid, kind.edited.get());
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::CreateRelationship>) {
          batch.refresh = true;
          return relate_in_chart(this, context(), ganttLayout(), kind.relationship);
        } else if constexpr (std::is_same_v<Kind, render::QueryCreateMultipleRelationships>) {
          return relate_many_in_chart(this, context(), ganttLayout(), kind.uuid, kind.end, batch.refresh);
        } else if constexpr (std::is_same_v<Kind, render::ChangeSort>) {
          batch.refresh = true;
          ganttLayout().setSortColumns(kind.columns);
          modifyDocument();
          // A new sort order changes the order of the rows, so they have to be grouped again.
          return chart_rebuild_grouping | chart_update_menus;
        } else {
          // Network line edits belong to the network window.
          return 0;
        }
      },
      action);
}

void GanttWindow::setColumnsWidth(double width) {
  panes_.suggestColumnsWidth(width);
  // The solved width is stored rather than the requested one, since the minimum and the cap can
  // alter it.
  parameters_.columnsWidth = panes_.lengths().columnsWidth;
  // The frame drawn with the old width must be dropped before the repaint, or it could be shown
  // again.
  invalidateCachedFrame();
  Refresh();
}

} // namespace tvx::app
