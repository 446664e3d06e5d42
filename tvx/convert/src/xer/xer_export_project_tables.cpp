// The XER tables of the project itself: OBS, PROJECT, CALENDAR,
// SCHEDOPTIONS, and the relationships (TASKPRED).

#include "tvx/convert/xer/xer_export_columns.hpp"
#include "tvx/convert/xer/xer_export_tables.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx::xer {
namespace {

// The common start of the rows below. The row keeps addresses, not copies, so the options, project
// and storepoint must outlive it. Each pointer set on a row goes together with its bit in members;
// callers that add a pointer add its bit too.
Row project_row(ExportContext& context, const XerExportOptions& options, const Project& project,
                const Storepoint& storepoint) {
  Row row = make_row(context, options);
  row.project = &project;
  row.storepoint = &storepoint;
  row.members = member::project | member::storepoint;
  return row;
}

} // namespace

// Writes a table of one row. The options arrive by value and the row points at this parameter, so
// the row has to be written before the function returns, as it is in each function here. The
// result is false when the stream has failed.
bool write_obs_table(std::ostream& stream, XerExportOptions options, ExportContext& context, const ObsEntry& obs) {
  Table table("OBS");
  for (const Column* column :
       {&obs::obs_id, &obs::parent_obs_id, &obs::guid, &obs::seq_num, &obs::obs_name, &obs::obs_descr}) {
    table.addColumn(*column);
  }
  Row row = make_row(context, options);
  row.obs = &obs;
  row.members = member::obs;
  table.rows.push_back(std::move(row));
  return table.write(stream);
}

bool write_project_table(std::ostream& stream, XerExportOptions options, ExportContext& context, const Project& project,
                         GanttLayout& layout, const Storepoint& storepoint, const WbsNode& root) {
  Table table("PROJECT");
  // The order of this list is the order of the fields, in the heading and in each row alike.
  // Pointers are listed because an initializer list of Column objects would copy them.
  for (const Column* column :
       {&proj_id, &project::project_flag, &project::name_sep_char, &project::proj_short_name, &project::clndr_id,
        &project::critical_drtn_hr_cnt, &project::def_cost_per_qty, &project::last_recalc_date,
        &project::plan_start_date, &project::plan_end_date, &project::scd_end_date, &project::add_by_name,
        &project::loaded_scope_level, &project::rsrc_self_add_flag, &project::rsrc_multi_assign_flag,
        &project::critical_path_type, &project::rem_target_link_flag}) {
    table.addColumn(*column);
  }
  Row row = project_row(context, options, project, storepoint);
  row.layout = &layout;
  row.wbs = &root;
  row.calendar = storepoint.getDefaultCalendar();
  // Adds to the project and storepoint bits that project_row has set; a plain assignment would
  // drop them.
  row.members |= member::layout | member::wbs | member::calendar;
  table.rows.push_back(std::move(row));
  return table.write(stream);
}

bool write_calendar_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                          const Project& project, const Storepoint& storepoint) {
  Table table("CALENDAR");
  for (const Column* column : {&calendar::clndr_id, &calendar::clndr_name, &calendar::proj_id, &calendar::clndr_type,
                               &calendar::clndr_data, &calendar::default_flag}) {
    table.addColumn(*column);
  }
  // One row for each calendar. A storepoint without calendars still gets the table's heading
  // lines, since Table::write puts them out before it looks at the rows.
  for (const auto& calendar : storepoint.calendars()) {
    Row row = project_row(context, options, project, storepoint);
    row.calendar = calendar.get();
    row.members |= member::calendar;
    table.rows.push_back(std::move(row));
  }
  return table.write(stream);
}

bool write_schedoptions_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                              const Project& project, const Storepoint& storepoint) {
  Table table("SCHEDOPTIONS");
  for (const Column* column : {&schedoptions::schedoptions_id, &proj_id, &schedoptions::sched_retained_logic,
                               &schedoptions::sched_float_type, &schedoptions::sched_calendar_on_relationship_lag,
                               &schedoptions::sched_use_expect_end_flag, &schedoptions::sched_progress_override}) {
    table.addColumn(*column);
  }
  // The scheduling options belong to the project as a whole, so a single row without further
  // members is enough.
  table.rows.push_back(project_row(context, options, project, storepoint));
  return table.write(stream);
}

bool write_taskpred_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                          const Project& project, const Storepoint& storepoint) {
  Table table("TASKPRED");
  for (const Column* column : {&taskpred::task_pred_id, &taskpred::task_id, &taskpred::pred_task_id, &taskpred::proj_id,
                               &taskpred::pred_proj_id, &taskpred::pred_type, &taskpred::lag_hr_cnt}) {
    table.addColumn(*column);
  }
  // Counts the links first so that the rows and the context's relationship identifiers can each
  // reserve their space once: activities with 2, 0 and 1 successors give 3 rows.
  std::size_t links = 0;
  for (const auto& activity : storepoint.activities()) {
    links += activity->successorLinks().size();
  }
  table.rows.reserve(links);
  context.reserve(member::relationship, links);
  const Row base = project_row(context, options, project, storepoint);
  // Only successor links are followed, so a relationship is written from its predecessor's side
  // and not a second time from its successor's.
  for (const auto& activity : storepoint.activities()) {
    for (const Successor& link : activity->successorLinks()) {
      // Each row starts as a copy of base, which holds no relationship, so nothing carries over
      // from the row before. The relationship is stored inside the row itself, and its identifier
      // is therefore looked up by value and not by address.
      Row& row = table.rows.emplace_back(base);
      row.relationship.emplace(activity.get(), link.activity, link.type, link.lag, link.driving);
      row.members |= member::relationship;
    }
  }
  return table.write(stream);
}

} // namespace tvx::xer
