// Columns of OBS, PROJECT, CALENDAR and SCHEDOPTIONS, and the shared proj_id.

#include "tvx/convert/xer/xer_export_columns.hpp"

#include "tvx/convert/xer/calendar_data_writer.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_export_dates.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/convert/xer/xer_user_name.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <string>

namespace tvx::xer {
namespace {

std::string project_id_text(const Row& row) { return id_to_str(row.id(member::project)); }

// Empty for a storepoint without calendars.
std::string calendar_id_text(const Row& row) {
  // The test comes first so that no id is asked for a null calendar.
  return row.calendar ? id_to_str(row.id(member::calendar)) : std::string();
}

// A storepoint date as a start text; empty for a special value.
std::string project_start_text(DateTime t, std::string_view field) { return export_start_text(t, field); }

std::string project_finish_text(const Row& row) {
  DateTime finish = row.storepoint->getFinishDate();
  // A finish date set on the storepoint wins; only when it is a special value, such as
  // not-a-date-time, is the project finish taken instead. That one may be special too and is
  // passed on without a further test.
  if (finish.is_special()) {
    finish = row.storepoint->projectFinish();
  }
  return export_finish_text(finish, "scd_end_date");
}

std::string project_critical_hours(const Row& row) {
  // The layout holds the threshold as a bare count, which gets its meaning from the storepoint's
  // base unit: 5 stands for five of those units. The storepoint's start date serves as the
  // reference for the conversion to hours.
  const BaseSpan threshold{row.layout->criticalThreshold(), row.storepoint->getBaseUnit()};
  return span_hours_to_str(threshold, row.storepoint->getStartDate());
}

// Both sequence flags of SCHEDOPTIONS read the logic through this function, so they cannot
// disagree about its source.
OutOfSequenceLogic project_sequence_logic(const Row& row) { return row.storepoint->getOptions().outOfSequenceLogic; }

} // namespace

// The activity-code tables use this object directly, while the calendar table has its own column
// of the same name built on the same function.
const Column proj_id{"proj_id", project_id_text, member::project};

namespace obs {
const Column obs_id{"obs_id", [](const Row& row) { return id_to_str(row.id(member::obs)); }, member::obs};
// Empty, as the one entry that the export makes has no parent.
const Column parent_obs_id{"parent_obs_id", constant_text(""), 0};
const Column guid{"guid", constant_text(""), 0};
const Column seq_num{"seq_num", constant_text("0"), 0};
const Column obs_name{"obs_name", constant_text(fixed_text::obs_name), 0};
const Column obs_descr{"obs_descr", constant_text(fixed_text::obs_descr), 0};
} // namespace obs

namespace project {
const Column project_flag{"project_flag", constant_text("Y"), 0};
const Column name_sep_char{"name_sep_char", constant_text(fixed_text::name_sep_char), 0};
// The project takes its short name from the WBS node in its row. Unlike wbs_short_name, an empty
// name stays empty here.
const Column proj_short_name{"proj_short_name", [](const Row& row) { return row.wbs->shortName; }, member::wbs};
const Column clndr_id{"clndr_id", calendar_id_text, member::calendar};
const Column critical_drtn_hr_cnt{"critical_drtn_hr_cnt", project_critical_hours, member::layout};
const Column def_cost_per_qty{"def_cost_per_qty", constant_text("0"), 0};
// The storepoint's data date stands for the last recalculation and is written as a start, like
// plan_start_date.
const Column last_recalc_date{
    "last_recalc_date",
    [](const Row& row) { return project_start_text(row.storepoint->getDataDate(), "last_recalc_date"); },
    member::storepoint};
const Column plan_start_date{
    "plan_start_date",
    [](const Row& row) { return project_start_text(row.storepoint->getStartDate(), "plan_start_date"); },
    member::storepoint};
// Left empty; the finish is given in scd_end_date.
const Column plan_end_date{"plan_end_date", constant_text(""), 0};
// At 17:00 like every other finish, so that the day counts as worked.
const Column scd_end_date{"scd_end_date", project_finish_text, member::storepoint};
// Asked for when the text is made, so it names the user who runs the export and not one stored in
// the project.
const Column add_by_name{"add_by_name", [](const Row&) { return current_user_name(); }, 0};
const Column loaded_scope_level{"loaded_scope_level", constant_text(fixed_text::loaded_scope_level), 0};
const Column rsrc_self_add_flag{"rsrc_self_add_flag", constant_text("Y"), 0};
const Column rsrc_multi_assign_flag{"rsrc_multi_assign_flag", constant_text("Y"), 0};
const Column critical_path_type{
    "critical_path_type",
    [](const Row& row) {
      // The code is chosen by the enumerator's number, so renumbering or reordering the
      // criticality methods would change what is exported.
      return std::string(critical_path_type_code(static_cast<std::int32_t>(row.layout->criticalityMethod())));
    },
    member::layout};
// Set only when durationLink is 0; any other value clears it. The options are not among the
// members that the mask tracks, hence the 0.
const Column rem_target_link_flag{
    "rem_target_link_flag", [](const Row& row) { return std::string(flag_text(row.options->durationLink == 0)); }, 0};
} // namespace project

namespace calendar {
const Column clndr_id{"clndr_id", calendar_id_text, member::calendar};
// Reads the calendar without a null test, unlike clndr_id, so a row for this column must have one.
const Column clndr_name{"clndr_name", [](const Row& row) { return row.calendar->name(); }, member::calendar};
const Column proj_id{"proj_id", project_id_text, member::project};
// The text is fixed, yet the mask names the calendar; the other fixed columns in these tables have
// 0.
const Column clndr_type{"clndr_type", constant_text(fixed_text::clndr_type), member::calendar};
// The storepoint is needed besides the calendar to make the data, so the mask names both.
const Column clndr_data{"clndr_data", [](const Row& row) { return xer::calendar_data(*row.calendar, *row.storepoint); },
                        member::calendar | member::storepoint};
const Column default_flag{
    "default_flag",
    [](const Row& row) { return std::string(flag_text(row.calendar == row.storepoint->getDefaultCalendar())); },
    member::calendar | member::storepoint};
} // namespace calendar

namespace schedoptions {
const Column schedoptions_id{"schedoptions_id", constant_text("0"), 0};
// This flag and sched_progress_override test one setting for two different values, so at most one
// of them is set. With RetainedLogic this one is set and the other is not; a logic that is neither
// value clears both.
const Column sched_retained_logic{"sched_retained_logic",
                                  [](const Row& row) {
                                    return std::string(
                                        flag_text(project_sequence_logic(row) == OutOfSequenceLogic::RetainedLogic));
                                  },
                                  member::storepoint};
const Column sched_float_type{"sched_float_type", constant_text(fixed_text::sched_float_type), 0};
const Column sched_calendar_on_relationship_lag{"sched_calendar_on_relationship_lag",
                                                constant_text(fixed_text::sched_calendar_on_relationship_lag), 0};
const Column sched_use_expect_end_flag{"sched_use_expect_end_flag", constant_text("N"), 0};
const Column sched_progress_override{
    "sched_progress_override",
    [](const Row& row) {
      return std::string(flag_text(project_sequence_logic(row) == OutOfSequenceLogic::ProgressOverride));
    },
    member::storepoint};
} // namespace schedoptions

} // namespace tvx::xer
