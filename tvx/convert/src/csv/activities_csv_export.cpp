#include "tvx/convert/csv/activities_csv_export.hpp"

#include "tvx/convert/csv/csv_field_text.hpp"
#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <sstream>
#include <vector>

namespace tvx {
namespace {

// Values whose texts are the user's own words, which may come from imported
// files: descriptions, notes, IDs and other texts, and code value names.
bool holds_user_text(const ActivityData& value) {
  const ActivityDataKind kind = activity_data_kind(value);
  return kind == ActivityDataKind::Text || kind == ActivityDataKind::CodeValue;
}

// Columns whose cell texts are the value's own words or lists: their cells
// are computed without text and written from the value, since the cells'
// texts would be kept for the rest of the run (one per activity).
bool csv_column_writes_own_text(const ColumnDataTag& column) {
  const auto* tag = std::get_if<ActivityDataTag>(&column);
  if (!tag) {
    return false;
  }
  if (std::holds_alternative<CodeAssignmentTag>(*tag)) {
    return true;
  }
  const auto* target = std::get_if<ActivityDataTarget>(tag);
  if (!target) {
    return false;
  }
  const auto kind = static_cast<ActivityDataKind>(tag_type_data_variant_index(*target));
  return kind == ActivityDataKind::Text || kind == ActivityDataKind::Activities ||
         kind == ActivityDataKind::Predecessors || kind == ActivityDataKind::Successors;
}

// The text a cell shows for the value, as an owned string; none for a kind
// this export does not write itself.
std::optional<std::string> csv_own_text(const ActivityData& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text;
  }
  if (const auto* code = std::get_if<ActivityCodeValue>(&value)) {
    return code->name();
  }
  if (const auto* activities = std::get_if<std::vector<const Activity*>>(&value)) {
    return activity_ids_to_str(*activities);
  }
  if (const auto* predecessors = std::get_if<std::vector<Predecessor>>(&value)) {
    return links_to_str(*predecessors);
  }
  if (const auto* successors = std::get_if<std::vector<Successor>>(&value)) {
    return links_to_str(*successors);
  }
  return std::nullopt;
}

} // namespace

bool write_activities_csv(std::span<const Activity* const> activities, const Storepoint& storepoint,
                          std::span<const ColumnDataTag> columns, const GanttLayout& layout, std::ostream& output) {
  std::string row;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (column > 0) {
      row.push_back(',');
    }
    append_quoted_csv_field(row, column_default_label(columns[column], storepoint, layout), false);
  }
  row.push_back('\n');
  output.write(row.data(), static_cast<std::streamsize>(row.size()));

  const CellContext context{layout, {&storepoint}};
  std::vector<bool> own_text(columns.size());
  for (std::size_t column = 0; column < columns.size(); ++column) {
    own_text[column] = csv_column_writes_own_text(columns[column]);
  }
  for (const Activity* activity : activities) {
    row.clear();
    for (std::size_t column = 0; column < columns.size(); ++column) {
      if (column > 0) {
        row.push_back(',');
      }
      if (own_text[column]) {
        const Cell cell = cell_value(columns[column], *activity, context, without_cell_text);
        if (cell.value) {
          if (const auto text = csv_own_text(*cell.value)) {
            append_quoted_csv_field(row, *text, holds_user_text(*cell.value));
            continue;
          }
        } else {
          continue;
        }
      }
      const Cell cell = cell_value(columns[column], *activity, context, with_cell_text);
      if (cell.value) {
        append_quoted_csv_field(row, cell.text, holds_user_text(*cell.value));
      }
    }
    row.push_back('\n');
    output.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return true;
}

bool export_activities_csv(Storepoint& storepoint, std::ostream& output) {
  const auto layout = make_export_layout(storepoint);
  const std::vector<ColumnDataTag> columns = selectable_data_tags(&storepoint);
  std::vector<const Activity*> activities;
  activities.reserve(storepoint.activityCount());
  for (const auto& activity : storepoint.activities()) {
    activities.push_back(activity.get());
  }
  const std::vector<const Activity*> sorted = sorted_by_id(activities);
  return write_activities_csv(sorted, storepoint, columns, *layout, output);
}

bool export_activities_csv_file(Storepoint& storepoint, const std::filesystem::path& path) {
  return write_file_atomically(path, [&](std::ostream& output) { return export_activities_csv(storepoint, output); });
}

std::string activities_csv_text(std::span<const Activity* const> activities, std::span<const ColumnDataTag> columns,
                                Storepoint& storepoint) {
  const auto layout = make_export_layout(storepoint);
  std::ostringstream output;
  write_activities_csv(activities, storepoint, columns, *layout, output);
  return std::move(output).str();
}

} // namespace tvx
