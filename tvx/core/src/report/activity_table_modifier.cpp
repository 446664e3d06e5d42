/*
 * Turns the activities of a report's storepoint into an HTML table. The rows are first filtered by
 * the report's own condition and, if the report asks for it, by the layout's filters; they are
 * then sorted, and printed either as a flat list or under headings taken from the layout's
 * activity codes. Filtering and grouping work on one vector of activity pointers and keep its
 * order, so the sort done before printing also holds inside each group. Cell texts come from a
 * Gantt layout, the report's own or one made for the table.
 */
#include "tvx/core/report/activity_table_modifier.hpp"

#include "report_table_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/layout/export_layout.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_row_order.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/report/report_template_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tvx {

namespace {

// Keeps the activities the predicate accepts, in order.
template <typename Keep>
void keep_report_rows(std::vector<Activity*>& activities, Keep keep) {
  // Drops pointers from the list; the activities themselves stay untouched.
  std::erase_if(activities, [&keep](Activity* activity) { return !keep(*activity); });
}

// The percent of a condition: exactly a decimal number, nothing around it.
std::optional<double> condition_percent(const std::string& text) {
  const std::optional<double> value = parse_double(text);
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  // Activities hold their percent as a fraction, so the typed number is scaled to match: "25"
  // becomes 0.25.
  return *value / 100.0;
}

double percent_of(const Activity& activity) { return activity.getAtCompletionPercentComplete().value; }

// The first word of the filter picks the condition and the following words are its operands. An
// unknown condition, a missing operand or a percent that does not parse returns with the list as
// it was, so the table then shows the rows unfiltered.
void apply_filter_condition(const Layout& layout, std::vector<Activity*>& activities,
                            const std::vector<std::string>& filter) {
  if (filter.empty()) {
    return;
  }
  const std::string& condition = filter[0];
  if (condition == "type") {
    if (filter.size() >= 3 && filter[1] == "equals" && filter[2] == "milestone") {
      keep_report_rows(activities, [](const Activity& activity) { return is_milestone_type(activity.getType()); });
    }
  } else if (condition == "at-completion-percent-complete") {
    if (filter.size() < 3) {
      return;
    }
    const std::string& op = filter[1];
    const std::optional<double> p = condition_percent(filter[2]);
    if (!p) {
      return;
    }
    if (op == "equals") {
      // Equality allows just under one percentage point either way: for "60" an activity at 0.595
      // stays and one at 0.62 goes.
      keep_report_rows(activities, [p](const Activity& activity) { return std::abs(percent_of(activity) - *p) < 0.01; });
    } else if (op == "less-than") {
      // The 0.0001 margin makes the bound strict despite rounding in the fractions: for "50" the
      // highest percent kept is 0.4999, so an activity at exactly 0.5 goes.
      keep_report_rows(activities, [p](const Activity& activity) { return percent_of(activity) <= *p - 0.0001; });
    } else if (op == "greater-than") {
      keep_report_rows(activities, [p](const Activity& activity) { return percent_of(activity) >= *p + 0.0001; });
    } else if (op == "within-range" && filter.size() >= 4) {
      const std::optional<double> high = condition_percent(filter[3]);
      if (!high) {
        return;
      }
      // Both ends are excluded by the same margin: "25" and "75" keep 0.2501 to 0.7499, and an
      // activity at exactly 0.25 goes.
      keep_report_rows(activities, [low = *p, high = *high](const Activity& activity) {
        const double percent = percent_of(activity);
        return percent >= low + 0.0001 && percent <= high - 0.0001;
      });
    }
  } else if (condition == "is-critical") {
    keep_report_rows(activities, [&layout](const Activity& activity) {
      // Critical activities within one point of complete are left out: one at 0.995 is dropped
      // although the layout calls it critical.
      return layout.isCritical(activity) && !(std::abs(percent_of(activity) - 1.0) < 0.01);
    });
  } else if (condition == "has-notes") {
    keep_report_rows(activities, [](const Activity& activity) { return !activity.getNotes().empty(); });
  }
}

} // namespace

// Maps a column word from the report options to the data it shows. The words are matched exactly,
// case included, and an unknown word gives no target. The array size is spelled out, so a new pair
// needs the count raised with it.
std::optional<ActivityDataTarget> ActivityTableModifier::column_target(std::string_view key) {
  using T = ActivityDataTarget;
  static constexpr std::array<std::pair<std::string_view, T>, 47> keys{{
      {"id", T::Id},
      {"constraint", T::ConstraintType},
      {"description", T::Description},
      {"original-duration", T::OriginalDuration},
      {"duration-at-completion", T::DurationAtCompletion},
      {"actual-duration", T::ActualDuration},
      {"current-start", T::CurrentStart},
      {"current-finish", T::CurrentFinish},
      {"actual-start", T::ActualStart},
      {"actual-finish", T::ActualFinish},
      {"early-start", T::EarlyStart},
      {"early-finish", T::EarlyFinish},
      {"late-start", T::LateStart},
      {"late-finish", T::LateFinish},
      {"current-start-calendar-ordinal", T::CurrentStartCalendarOrdinal},
      {"current-finish-calendar-ordinal", T::CurrentFinishCalendarOrdinal},
      {"actual-start-calendar-ordinal", T::ActualStartCalendarOrdinal},
      {"actual-finish-calendar-ordinal", T::ActualFinishCalendarOrdinal},
      {"early-start-calendar-ordinal", T::EarlyStartCalendarOrdinal},
      {"early-finish-calendar-ordinal", T::EarlyFinishCalendarOrdinal},
      {"late-start-calendar-ordinal", T::LateStartCalendarOrdinal},
      {"late-finish-calendar-ordinal", T::LateFinishCalendarOrdinal},
      {"current-start-working-ordinal", T::CurrentStartWorkingOrdinal},
      {"current-finish-working-ordinal", T::CurrentFinishWorkingOrdinal},
      {"actual-start-working-ordinal", T::ActualStartWorkingOrdinal},
      {"actual-finish-working-ordinal", T::ActualFinishWorkingOrdinal},
      {"early-start-working-ordinal", T::EarlyStartWorkingOrdinal},
      {"early-finish-working-ordinal", T::EarlyFinishWorkingOrdinal},
      {"late-start-working-ordinal", T::LateStartWorkingOrdinal},
      {"late-finish-working-ordinal", T::LateFinishWorkingOrdinal},
      {"activity-type", T::ActivityType},
      {"budgeted-cost", T::BudgetedCost},
      {"cost-to-date", T::CostToDate},
      {"calendar", T::Calendar},
      {"cost-account", T::CostAccount},
      {"free-float", T::FreeFloat},
      {"total-float", T::TotalFloat},
      {"path-float", T::PathFloat},
      {"remaining-duration", T::RemainingDuration},
      {"at-completion-percent-complete", T::AtCompletionPercentComplete},
      {"original-duration-percent-complete", T::OriginalPercentComplete},
      {"predecessors", T::Predecessors},
      {"successors", T::Successors},
      {"task-notes", T::Notes},
      {"critical-path", T::CriticalPath},
      {"longest-path", T::LongestPath},
      {"storepoint", T::Storepoint},
  }};
  for (const auto& [word, target] : keys) {
    if (word == key) {
      return target;
    }
  }
  return std::nullopt;
}

// Reads the column options in the order given, which becomes the order of the cells. The heading
// and the cells are later both printed from this one list, and that keeps them aligned.
std::vector<ActivityTableModifier::Column> ActivityTableModifier::columns(const std::vector<std::string>& values) {
  std::vector<Column> result;
  for (const std::string& value : values) {
    const ReportColumnSpec spec = split_report_column(value);
    const std::optional<ActivityDataTarget> target = column_target(spec.key);
    if (!target) {
      // An unknown key loses its heading along with its cells, so it leaves no empty column
      // behind.
      continue;
    }
    // A heading written in the option wins, even an empty one; otherwise the target's own name is
    // used.
    result.push_back({*target, spec.heading ? std::string(*spec.heading)
                                            : std::string(activity_data_target_name(*target))});
  }
  return result;
}

// Narrows the list in two stages, and an activity must get through both. The report's own
// condition applies regardless of the flag; the flag governs the layout's active filters and
// switches alone.
void ActivityTableModifier::filter_activities(Project& project, const Layout& layout, Storepoint& storepoint,
                                              std::vector<Activity*>& activities,
                                              const std::vector<std::string>& filter, bool applyLayoutFilters) {
  apply_filter_condition(layout, activities, filter);
  if (!applyLayoutFilters) {
    return;
  }
  FilterChain chain;
  append_active_filter_links(chain, layout);
  append_switch_links(chain, layout, project);
  // With nothing active in the layout there is nothing to test, so the context and the pass are
  // not built.
  if (chain.empty()) {
    return;
  }
  DataContext context;
  context.project = &project;
  context.storepoint = &storepoint;
  context.layout = &layout;
  // One pass object serves the whole list, and the chain, the context and the pass all live until
  // the last activity has been tested.
  FilterPass pass(context);
  keep_report_rows(activities,
                   [&](const Activity& activity) { return passes_filter_chain(chain, activity, pass); });
}

// Appends the activity's main row, then, as the flags ask, one row per relationship and one row
// for the notes. The main row must have as many cells as the heading row built in table(),
// including the four relationship columns when predSucc is set.
void ActivityTableModifier::print_activity(std::string& output, const GanttLayout& layout,
                                           const Storepoint& storepoint, bool predSucc, bool showNotes,
                                           const Activity& activity, const std::vector<Column>& columns) {
  output += "<tr>";
  const CellContext context{layout, {&storepoint}};
  for (const Column& column : columns) {
    const Cell cell = cell_value(ColumnDataTag(ActivityDataTag(column.target)), activity, context, with_cell_text);
    output += "<td>";
    // A hidden cell still gets its empty td, or the cells after it would shift left under the
    // wrong headings.
    if (!cell.hidden) {
      output += escape_html(cell.text);
    }
    output += "</td>";
  }
  if (predSucc) {
    // Dashes fill the Pred, Succ, Type and Lag columns of the main row; the relationships
    // themselves follow on rows of their own.
    output += "<td>---</td><td>---</td><td>---</td><td>---</td>";
  }
  output += "</tr>\n";
  const std::size_t width = columns.size();
  if (predSucc) {
    for (const Relationship& link : storepoint.getPredecessors(activity)) {
      // A blank cell spans the data columns, so the link details land under the last four
      // headings: predecessor ID, an empty Succ cell, type and lag. The successor rows below leave
      // the Pred cell empty instead.
      output += fmt::format("<tr><td colspan=\"{}\"></td><td>{}</td><td></td><td>{}</td><td>{}</td></tr>\n", width,
                            escape_html(link.predecessor()->getId()), escape_html(relationship_type_code(link.type())),
                            link.lag().count);
    }
    for (const Relationship& link : activity.getSuccessors()) {
      output += fmt::format("<tr><td colspan=\"{}\"></td><td></td><td>{}</td><td>{}</td><td>{}</td></tr>\n", width,
                            escape_html(link.successor()->getId()), escape_html(relationship_type_code(link.type())),
                            link.lag().count);
    }
  }
  if (showNotes) {
    // Escaping must come before the line breaks are turned into tags; the other way round the br
    // tags would be escaped and show as text. The row is printed even when the notes are empty.
    output += fmt::format("<tr><td colspan=\"{}\">{}</td></tr>\n", width,
                          newlines_to_br(escape_html(activity.getNotes())));
  }
}

// Prints the activities grouped by the code options from the given level on. Each value that has
// activities gets a heading and a recursive call for its group one level deeper, while the
// activities left over stay in this call and loop on to the next level. The level rises on each
// recursion and each turn of the loop, which ends both. The list is consumed: on return the
// caller's vector is empty. For example, with two shown codes, A holding value X of the first and
// B holding none, X is printed with A below it, then Unassigned with B, each subdivided by the
// second code.
void ActivityTableModifier::print_by_codes(std::string& output, const GanttLayout& layout,
                                           const Storepoint& storepoint, bool predSucc, bool showNotes,
                                           const std::vector<CodeOption>& codeOptions,
                                           std::vector<Activity*>& activities, const std::vector<Column>& columns,
                                           std::size_t level) {
  for (;;) {
    // Options that are not shown add neither a heading nor an indent.
    while (level < codeOptions.size() && !codeOptions[level].shown) {
      ++level;
    }
    // No code is left to group by, so this is where the activity rows themselves are written, in
    // the order the list arrived in.
    if (level >= codeOptions.size()) {
      for (const Activity* activity : activities) {
        print_activity(output, layout, storepoint, predSucc, showNotes, *activity, columns);
      }
      activities.clear();
      return;
    }
    const ActivityCode* code = storepoint.findActivityCode(codeOptions[level].code);
    if (code == nullptr) {
      TVX_LOG_ERROR("Could not retrieve code {}", boost::uuids::to_string(codeOptions[level].code));
      // A code that cannot be found is skipped like a hidden one, and the same activities go on to
      // the next level, so no row is lost.
      ++level;
      continue;
    }
    std::size_t indents = 0;
    // The indent counts the shown options up to and including this level, not the level itself:
    // with options 0 and 2 shown and 1 hidden, level 2 is indented twice.
    for (std::size_t option = 0; option <= level; ++option) {
      indents += codeOptions[option].shown ? 1 : 0;
    }
    std::string indent;
    for (std::size_t i = 0; i < indents; ++i) {
      indent += report_indent;
    }

    // Each activity's value of the code, bucketed in one pass, in list order.
    std::unordered_map<boost::uuids::uuid, std::vector<Activity*>, boost::hash<boost::uuids::uuid>> byValue;
    for (Activity* activity : activities) {
      byValue[storepoint.getAssignedValue(activity->getUuid(), code->uuid())].push_back(activity);
    }
    std::vector<Activity*> unassigned;
    std::unordered_map<boost::uuids::uuid, bool, boost::hash<boost::uuids::uuid>> listed;
    // Headings follow the code's own order of values, since the map of groups has no order to rely
    // on.
    for (const ActivityCodeValue& value : code->values()) {
      listed[value.uuid()] = true;
      const auto found = byValue.find(value.uuid());
      if (found == byValue.end() || found->second.empty()) {
        // Values that none of these activities hold get no heading.
        continue;
      }
      output += fmt::format("<tr><td colspan=\"{}\"><b>{}{}</b></td></tr>\n", columns.size(), indent,
                            escape_html(value.name()));
      std::vector<Activity*> group = std::move(found->second);
      // The group is moved out of the map because the call empties the vector it is given.
      print_by_codes(output, layout, storepoint, predSucc, showNotes, codeOptions, group, columns, level + 1);
    }
    // Whatever was not printed under a listed value is gathered here. Testing against the code's
    // list of values, rather than for a missing assignment, also catches an activity whose
    // assigned value the code does not list. Walking the original vector keeps the sort order.
    for (Activity* activity : activities) {
      const auto value = storepoint.getAssignedValue(activity->getUuid(), code->uuid());
      if (!listed.contains(value)) {
        unassigned.push_back(activity);
      }
    }
    activities = std::move(unassigned);
    if (activities.empty()) {
      return;
    }
    output += fmt::format("<tr><td colspan=\"{}\"><b>{}Unassigned</b></td></tr>\n", columns.size(), indent);
    // The leftover activities are still divided by the remaining codes, below the Unassigned
    // heading just written.
    ++level;
  }
}

// The steps depend on their order: the filter runs before the sort, and the sort before the
// grouping, which keeps the order it is given.
std::string ActivityTableModifier::table(const std::string& optionString, const ReportTemplate& report) {
  const ReportTemplateOptions options(optionString);
  Project& project = report.project();
  Layout& layout = report.layout();
  Storepoint* storepoint = report.storepoint();

  std::vector<Activity*> activities;
  // Without a storepoint the list stays empty and the message row is printed below. The later
  // dereferences of storepoint stand in the branch for a non-empty list and rely on this.
  if (storepoint != nullptr) {
    storepoint->getActivities(activities);
    filter_activities(project, layout, *storepoint, activities, options.settings("filter"),
                      report.filterByCurrentFilters());
  }
  const std::vector<std::string> sortBy = options.settings("sort-by");
  // The first sort word decides the order and further ones are ignored; with none given the rows
  // are sorted by "id".
  sort_report_rows(activities, report_sort_target(sortBy.empty() ? std::string_view("id") : sortBy.front()),
                   layout);

  // The class name is needed here, because the variable being declared already hides the member
  // function of the same name.
  const std::vector<Column> columns = ActivityTableModifier::columns(options.settings("columns"));
  const bool predSucc = options.option_exists("pred-succ");
  const bool showNotes = options.option_exists("show-notes");
  // The separator and the message row span the relationship columns too: five data columns with
  // pred-succ make nine.
  const std::size_t separatorWidth = columns.size() + (predSucc ? 4 : 0);

  std::string output(report_table_open);
  output += "<tr>";
  for (const Column& column : columns) {
    output += "<td><b>" + escape_html(column.heading) + "</b></td>";
  }
  if (predSucc) {
    output += "<td><b>Pred</b></td><td><b>Succ</b></td><td><b>Type</b></td><td><b>Lag</b></td>";
  }
  output += fmt::format("</tr>\n<tr><td colspan=\"{}\" bgcolor=\"#000000\"></td></tr>\n", separatorWidth);

  if (activities.empty()) {
    output += fmt::format("<tr><td colspan=\"{}\">No activities found for this report.</td></tr>\n", separatorWidth);
  } else {
    // The cells are a Gantt chart's; another kind of layout reports through
    // a Gantt layout of its storepoint made for the table.
    std::unique_ptr<GanttLayout> dummy;
    const GanttLayout* gantt = dynamic_cast<const GanttLayout*>(&layout);
    if (gantt == nullptr) {
      dummy = make_export_layout(*storepoint);
      gantt = dummy.get();
    }
    // A layout without code options falls back to the flat list even when the report asks for
    // grouping.
    CodeOptions* codeOptions = report.organizeByCodes() ? get_code_options(&layout) : nullptr;
    if (codeOptions != nullptr) {
      // Synchronizing comes before the copy, so that the copy used for printing holds the updated
      // options.
      codeOptions->synchronize();
      const std::vector<CodeOption> optionsCopy = codeOptions->options();
      print_by_codes(output, *gantt, *storepoint, predSucc, showNotes, optionsCopy, activities, columns, 0);
    } else {
      for (const Activity* activity : activities) {
        print_activity(output, *gantt, *storepoint, predSucc, showNotes, *activity, columns);
      }
    }
  }
  output += "</table>\n";
  return output;
}

} // namespace tvx
