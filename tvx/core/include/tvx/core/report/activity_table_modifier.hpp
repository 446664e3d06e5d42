#pragma once

// The report table of activities ("x-activity-table="): chosen columns,
// filter conditions, the sort key, grouping under activity-code headings,
// relationship and notes rows.

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/layout/code_options.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class GanttLayout;
class Layout;
class Project;
class ReportTemplate;
class Storepoint;

class ActivityTableModifier {
public:
  struct Column {
    ActivityDataTarget target;
    std::string heading;
  };

  // The whole table for the tag's option string, reporting on the template's
  // project, layout and storepoint with its two flags.
  static std::string table(const std::string& optionString, const ReportTemplate& report);

  // The field a column key names ("id", "early-start", ...); empty for any
  // other key.
  static std::optional<ActivityDataTarget> column_target(std::string_view key);
  // The columns of the "columns" values ("key" or "key=heading").
  static std::vector<Column> columns(const std::vector<std::string>& values);

  // Removes, keeping the order of the rest, the activities the filter
  // condition rejects and, when asked, those the layout's applied filters
  // hide.
  static void filter_activities(Project& project, const Layout& layout, Storepoint& storepoint,
                                std::vector<Activity*>& activities, const std::vector<std::string>& filter,
                                bool applyLayoutFilters);

  // One activity's row, then its relationship rows and notes row when asked.
  // The cells are those of the Gantt layout's columns of the fields.
  static void print_activity(std::string& output, const GanttLayout& layout, const Storepoint& storepoint,
                             bool predSucc, bool showNotes, const Activity& activity,
                             const std::vector<Column>& columns);

  // The rows of `activities` grouped under the shown codes from `level` on;
  // the activities printed are taken out of the list.
  static void print_by_codes(std::string& output, const GanttLayout& layout, const Storepoint& storepoint,
                             bool predSucc, bool showNotes, const std::vector<CodeOption>& codeOptions,
                             std::vector<Activity*>& activities, const std::vector<Column>& columns,
                             std::size_t level);
};

} // namespace tvx
