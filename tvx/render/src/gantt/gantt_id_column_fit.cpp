#include "tvx/render/gantt/gantt_id_column_fit.hpp"

#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/platform/platform_specifics.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::render {

namespace {

bool shows_own_id(const Column& column) {
  return column.data == ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}};
}

// A bound on the width of an ID from its characters alone, so that only
// IDs that may be the widest are measured (a project has one per activity):
// the text measurement sets a line's glyphs one advance after another, so
// no line of printable ASCII is wider than its characters' advances plus the
// farthest any glyph's ink reaches past its advance. Lines with other bytes
// get no bound and are always measured.
class IdWidthBound {
public:
  IdWidthBound(const NativeFont& font, RenderPack& pack) {
    for (char c = first; c <= last; ++c) {
      const TextExtents e = text_extents(std::string_view(&c, 1), font, pack);
      advances_[static_cast<std::size_t>(c - first)] = e.xAdvance;
      overhang_ = std::max(overhang_, e.xBearing + e.width - e.xAdvance);
    }
  }

  double of(std::string_view id) const {
    double sum = 0.0;
    for (const char c : id) {
      if (c < first || c > last) return std::numeric_limits<double>::infinity();
      sum += advances_[static_cast<std::size_t>(c - first)];
    }
    // Glyph positions are rounded to fractions of a pixel; a pixel covers
    // what the rounding of a whole line can add.
    return sum + overhang_ + 1.0;
  }

private:
  static constexpr char first = ' ';
  static constexpr char last = '~';
  std::array<double, last - first + 1> advances_{};
  double overhang_ = 0.0;
};

// The widest line among the storepoint's IDs, measuring no further once one
// reaches the cap; IDs are measured widest bound first, until no bound left
// exceeds the widest measured.
double widest_id(const Storepoint& storepoint, double cap, const NativeFont& font, RenderPack& pack) {
  const IdWidthBound bound(font, pack);
  std::vector<std::pair<double, const std::string*>> candidates;
  candidates.reserve(storepoint.activities().size());
  for (const auto& activity : storepoint.activities()) {
    candidates.emplace_back(bound.of(activity->getId()), &activity->getId());
  }
  const auto smaller_bound = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::make_heap(candidates.begin(), candidates.end(), smaller_bound);
  double widest = 0.0;
  for (auto end = candidates.end(); end != candidates.begin() && candidates.front().first > widest; --end) {
    widest = std::max(widest, text_line_width(*candidates.front().second, font, pack));
    if (widest >= cap) return cap;
    std::pop_heap(candidates.begin(), end, smaller_bound);
  }
  return widest;
}

// Widens the columns `shows` picks to a text `text_width` wide, within the
// cell's text margins; wider columns keep their width.
void widen_columns(GanttLayout& layout, bool (*shows)(const Column&), double text_width) {
  if (text_width <= 0.0) return;
  const std::uint16_t wanted = static_cast<std::uint16_t>(
      std::min(std::ceil(text_width + 2 * gantt_cell_text_margin), double{std::numeric_limits<std::uint16_t>::max()}));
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
    if (shows(column) && column.width < needed) {
      column.width = needed;
      changed = true;
    }
  }
  if (!changed) return;
  widened.setColumns(std::move(list));
  layout.setColumns(widened);
}

// A date the grid marks "A" once it is actual.
bool shows_actual_marked_date(const Column& column) {
  const auto* tag = std::get_if<ActivityDataTag>(&column.data);
  const auto* target = tag != nullptr ? std::get_if<ActivityDataTarget>(tag) : nullptr;
  if (target == nullptr) return false;
  const ActivityField* field = find_activity_field(*target);
  return field != nullptr && (field->cell == FieldCellRule::CurrentStart || field->cell == FieldCellRule::CurrentFinish);
}

// The widest actual date of the format: a day late in every month (month
// names differ in width) and a day of every weekday.
double widest_actual_date(const DateFormat& format, const NativeFont& font, RenderPack& pack) {
  double widest = 0.0;
  const auto measure = [&](boost::gregorian::date day) {
    widest = std::max(widest, text_line_width(actual_date_text(day, format), font, pack));
  };
  for (unsigned short month = 1; month <= 12; ++month) measure(boost::gregorian::date(2028, month, 28));
  for (unsigned short day = 20; day <= 26; ++day) measure(boost::gregorian::date(2028, 8, day));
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
  widen_columns(layout, shows_own_id, widest_id(*storepoint, cap, font, pack));
}

void widen_actual_date_columns(GanttLayout& layout, RenderPack& pack) {
  if (!pack.platform) return;
  const std::vector<Column>& columns = layout.columns().columns();
  if (std::none_of(columns.begin(), columns.end(), shows_actual_marked_date)) return;
  const NativeFont font = native_font(layout.row_font, pack);
  widen_columns(layout, shows_actual_marked_date, widest_actual_date(layout.dateFormat(), font, pack));
}

void widen_actual_date_columns(Project& project, RenderPack& pack) {
  for (const auto& layout : project.layouts()) {
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) widen_actual_date_columns(*gantt, pack);
  }
}

void widen_id_columns_to_ids(Project& project, RenderPack& pack) {
  for (const auto& layout : project.layouts()) {
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) widen_id_columns_to_ids(*gantt, pack);
  }
}

} // namespace tvx::render
