#include "tvx/render/gantt/gantt_id_column_fit.hpp"

#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tvx::render {

namespace {

bool shows_own_id(const Column& column) {
  return column.data == ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}};
}

// The widest line among the storepoint's IDs, measuring no further once one
// reaches the cap.
double widest_id(const Storepoint& storepoint, double cap, const NativeFont& font, RenderPack& pack) {
  double widest = 0.0;
  for (const auto& activity : storepoint.activities()) {
    widest = std::max(widest, text_line_width(activity->getId(), font, pack));
    if (widest >= cap) return cap;
  }
  return widest;
}

} // namespace

void widen_id_columns_to_ids(GanttLayout& layout, RenderPack& pack) {
  const Storepoint* storepoint = layout.getStorepoint();
  if (storepoint == nullptr || !pack.platform) return;
  const std::vector<Column>& columns = layout.columns().columns();
  if (std::none_of(columns.begin(), columns.end(), shows_own_id)) return;
  const NativeFont font = native_font(layout.row_font, pack);
  const double cap = text_line_width(std::string(id_column_widest_characters, '0'), font, pack);
  const double widest = widest_id(*storepoint, cap, font, pack);
  if (widest <= 0.0) return;
  const std::uint16_t wanted = static_cast<std::uint16_t>(
      std::min(std::ceil(widest + 2 * gantt_cell_text_margin), double{std::numeric_limits<std::uint16_t>::max()}));
  GanttColumns widened = layout.columns();
  std::vector<Column> list = widened.columns();
  bool changed = false;
  for (std::size_t index = 0; index < list.size(); ++index) {
    Column& column = list[index];
    // The first cell's text starts after the comparison tab.
    const std::uint16_t needed =
        index == 0 && shows_comparison_tabs(layout)
            ? static_cast<std::uint16_t>(std::min(wanted + gantt_comparison_tab_width,
                                                  double{std::numeric_limits<std::uint16_t>::max()}))
            : wanted;
    if (shows_own_id(column) && column.width < needed) {
      column.width = needed;
      changed = true;
    }
  }
  if (!changed) return;
  widened.setColumns(std::move(list));
  layout.setColumns(widened);
}

void widen_id_columns_to_ids(Project& project, RenderPack& pack) {
  for (const auto& layout : project.layouts()) {
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) widen_id_columns_to_ids(*gantt, pack);
  }
}

} // namespace tvx::render
