/*
 * Writes activities as CSV: a header row of column labels, then one row per activity, each built
 * in a reused string and handed to the stream whole. The stream, file and string entry points all
 * end in the same row writer and differ in what they feed it. The whole-storepoint exports take
 * the selectable columns and sort by ID, while the string export keeps the caller's columns and
 * order. Each of them makes its own export layout, which the labels and cell texts are read
 * through.
 */
#include "tvx/convert/csv/activities_csv_export.hpp"

#include "tvx/convert/csv/csv_field_text.hpp"
#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/text/spreadsheet_formula_guard.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_order_key.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/column_text_writer.hpp"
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

// Values whose texts are digits, signs, points, letters, "$" and brackets:
// never a quote to double.
bool holds_number(ActivityDataKind kind) {
  switch (kind) {
  case ActivityDataKind::Bool:
  case ActivityDataKind::Int32:
  case ActivityDataKind::Double:
  case ActivityDataKind::Uuid:
  case ActivityDataKind::Span:
  case ActivityDataKind::Ordinal:
  case ActivityDataKind::WorkingOrdinal:
  case ActivityDataKind::Percent:
  case ActivityDataKind::Currency:
    return true;
  default:
    return false;
  }
}

} // namespace

bool write_activities_csv(std::span<const Activity* const> activities, const Storepoint& storepoint,
                          std::span<const ColumnDataTag> columns, const GanttLayout& layout, std::ostream& output) {
  std::string row;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (column > 0) {
      row.push_back(',');
    }
    // Labels have their quotes doubled but get no formula guard, which is kept for cells whose
    // kind passes holds_supplied_text.
    append_quoted_csv_field(row, column_default_label(columns[column], storepoint, layout), false);
  }
  row.push_back('\n');
  output.write(row.data(), static_cast<std::streamsize>(row.size()));

  // Each column resolved once, its texts written straight into one reused
  // buffer: exports read every column of every activity.
  const CellContext context{layout, {&storepoint}};
  ColumnTextMemo memo(layout.dateFormat());
  std::vector<ColumnTextWriter> writers;
  writers.reserve(columns.size());
  for (const ColumnDataTag& column : columns) {
    writers.emplace_back(column, context, memo);
  }
  std::string text;
  for (const Activity* activity : activities) {
    row.clear();
    const DataContext data = cell_data_context(*activity, layout);
    for (std::size_t column = 0; column < writers.size(); ++column) {
      if (column > 0) {
        row.push_back(',');
      }
      // Written in place between the quotes; a text that needs its quotes
      // doubled or a formula guard is quoted again from a copy.
      const std::size_t start = row.size();
      row.push_back('"');
      const std::optional<ActivityDataKind> kind = writers[column].append(*activity, data, row);
      // Cutting back to start also takes away the opening quote, so a cell without a value is
      // empty rather than a pair of quotes: "A1",,"5".
      if (!kind) {
        row.resize(start);
        continue;
      }
      if (holds_number(*kind)) {
        row.push_back('"');
        continue;
      }
      // This view points into row, so it must not be used once row grows or shrinks.
      const std::string_view written = std::string_view(row).substr(start + 1);
      const bool guard = holds_supplied_text(*kind);
      if (written.find('"') != std::string_view::npos || (guard && spreadsheet_would_run(written))) {
        // The copy is needed because append_quoted_csv_field appends to row, the very buffer the
        // view points into. The field is then rebuilt from its start: 5" pipe, first written as
        // "5" pipe, comes out as "5"" pipe".
        text.assign(written);
        row.resize(start);
        append_quoted_csv_field(row, text, guard);
      } else {
        row.push_back('"');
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
  // These are borrowed pointers: the storepoint keeps the activities, so it must not drop one
  // before the rows are written.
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
  // Calling str() on the moved stream lets its buffer be handed over instead of copied.
  return std::move(output).str();
}

} // namespace tvx
