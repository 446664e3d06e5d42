// Columns of RSRC, RSRCRATE and TASKRSRC (TASKRSRC also takes six date
// columns of TASK).

#include "tvx/convert/xer/xer_export_columns.hpp"

#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_export_dates.hpp"
#include "tvx/convert/xer/xer_guid.hpp"
#include "tvx/convert/xer/xer_numbers.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tvx::xer {
namespace {

// A row without a project falls back to AtCompletion. The actual and remaining quantities and
// costs of TASKRSRC all take their statusing from here; if one column chose its own, actual and
// remaining would no longer add up to the same total.
ResourceStatusing assignment_statusing(const Row& row) {
  return row.project ? row.project->resourceStatusing() : ResourceStatusing::AtCompletion;
}

// Zero-duration types count as 0 whatever duration they hold. A Base allocation on them therefore
// plans no units, and planned_units_per_hour stops before dividing by the count.
std::int32_t original_count(const Activity& activity) {
  return is_zero_duration_type(activity.getType()) ? 0 : activity.getOriginalDuration().count;
}

// A Base allocation is an amount per unit of duration, so it is multiplied out: 2 on an activity
// of 10 gives 20. The other kinds already hold the whole amount and are returned as they are.
double planned_units(const Row& row) {
  const ResourceAssignment& a = row.assignment;
  if (a.fixedType == ResourceAssignment::FixedType::Base) {
    return a.allocation * original_count(*row.activity);
  }
  return a.allocation;
}

// Thousandths truncated toward zero, held within 64 bits; NaN gives 0.
std::int64_t whole_thousandths(double value) {
  // Tested before the clamp because std::clamp passes NaN through, and converting NaN to an
  // integer is undefined behaviour.
  if (std::isnan(value)) {
    return 0;
  }
  // Slightly under the largest 64-bit value (about 9.223e18). The clamp has to come before the
  // cast, since converting a double beyond the integer's range is undefined too.
  constexpr double limit = 9.2e18;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, -limit, limit)));
}

// The price of one unit, in thousandths. The fraction is cut here, before priced_units multiplies
// by the quantity: a product of 333.5 becomes 333, so 2 units cost 666 and not 667.
std::int64_t unit_rate(const Resource& resource) {
  return whole_thousandths(static_cast<double>(resource.monetaryUnitsPerBase()) *
                           static_cast<double>(resource.monetaryRate().value));
}

// The cost per use is added once, whatever the quantity, and also for 0 units. With a unit rate of
// 400000, 2.5 units and a cost per use of 5000 the result is 1000000 + 5000 = 1005000 thousandths.
std::int64_t priced_units(const Resource& resource, double units) {
  return whole_thousandths(units * static_cast<double>(unit_rate(resource))) + resource.monetaryCostPerUse().value;
}

std::string remaining_units_per_hour(const Row& row) {
  const Activity& activity = *row.activity;
  const std::int32_t remaining = activity.getRemainingDuration().count;
  // The test for 0 keeps the division below defined. With 40 units left and a remaining duration
  // of 5 the rate is 40 / 5 * 0.125 = 1.
  if (!is_zero_duration_type(activity.getType()) && !activity.isFinished() && remaining != 0) {
    const ResourceStatusing s = assignment_statusing(row);
    const double q = row.assignment.totalUnits(activity, s) - row.assignment.units(activity, s);
    // The difference of two doubles is seldom exactly 0, so a remainder below a millionth counts
    // as nothing left instead of being written as a tiny rate.
    if (std::fabs(q) >= 0.000001) {
      return quantity_to_str(q / remaining * 0.125);
    }
  }
  return activity.isStarted() ? "1" : "0";
}

// The planned counterpart of remaining_units_per_hour: it divides by the original duration and
// ignores progress. For a Base allocation the duration cancels out, so 2 per unit gives 20 / 10 *
// 0.125 = 0.25 for any non-zero length.
std::string planned_units_per_hour(const Row& row) {
  const std::int32_t count = original_count(*row.activity);
  if (count == 0) {
    return "0";
  }
  return quantity_to_str(planned_units(row) / count * 0.125);
}

bool is_real_moment(DateTime t) { return !t.is_special(); }

std::string remaining_late_start(const Row& row) {
  const Activity& a = *row.activity;
  // Nothing remains of a finished activity, so the field is empty, unlike late_start_date of TASK,
  // which is written for finished activities as well.
  if (a.isFinished()) {
    return {};
  }
  // A type that has only a finish takes its late finish as the late start too, in the same finish
  // form as remaining_late_end, so both columns name one moment. lateNext is tested before the
  // finish is used.
  if (is_finish_only_type(a.getType())) {
    return is_real_moment(a.lateNext()) ? export_finish_text(a.lateFinish(), "rem_late_start_date") : std::string();
  }
  return export_start_text(a.lateStart(), "rem_late_start_date");
}

std::string remaining_late_end(const Row& row) {
  const Activity& a = *row.activity;
  if (a.isFinished() || !is_real_moment(a.lateNext())) {
    return {};
  }
  return export_finish_text(a.lateFinish(), "rem_late_end_date");
}

} // namespace

namespace resource {
// The number comes from the shared ExportContext and belongs to the resource's address, so rows of
// other tables that point at the same Resource object refer to the same rsrc_id.
const Column rsrc_id{"rsrc_id", [](const Row& row) { return id_to_str(row.id(member::resource)); }, member::resource};
const Column parent_rsrc_id{"parent_rsrc_id", constant_text(""), member::resource};
const Column guid{"guid", [](const Row& row) { return uuid_to_xer_guid(row.resource->uuid()); }, member::resource};
// Taken from the row's own counter, because Row::id answers 0 for member::sequence.
const Column rsrc_seq_num{"rsrc_seq_num", [](const Row& row) { return integer_to_str(row.sequence); },
                          member::sequence};
const Column rsrc_name{"rsrc_name", [](const Row& row) { return row.resource->name(); }, member::resource};
const Column rsrc_short_name{"rsrc_short_name", [](const Row& row) { return row.resource->name(); }, member::resource};
// The field P6 and the importer read (def_qty_per_hr).
const Column def_qty_per_hr{"def_qty_per_hr", constant_text("1"), member::resource};
const Column cost_qty_type{"cost_qty_type", constant_text(fixed_text::cost_qty_type), member::resource};
const Column active_flag{"active_flag", constant_text("Y"), member::resource};
const Column auto_compute_acts_flag{"auto_compute_acts_flag", constant_text("Y"), member::resource};
const Column def_cost_qty_link_flag{"def_cost_qty_link_flag", constant_text("Y"), member::resource};
// The record kind passed to rsrc_type_code selects the code for a RSRC row; the TASKRSRC column of
// the same name passes Assignment instead.
const Column rsrc_type{
    "rsrc_type",
    [](const Row& row) { return std::string(rsrc_type_code(row.resource->type(), XerResourceRecord::Resource)); },
    member::resource};
} // namespace resource

namespace resource_rate {
const Column rsrc_rate_id{"rsrc_rate_id", [](const Row& row) { return id_to_str(row.id(member::rate)); }, member::rate};
// Scaled by the same 0.125 as the hourly rates of TASKRSRC: a maximum of 16 is written as 2.
const Column max_qty_per_hr{"max_qty_per_hr",
                            [](const Row& row) { return quantity_to_str(row.rate->maximum() * 0.125); }, member::rate};
// The rate is held in thousandths, so 52500 is written as 52.5.
const Column cost_per_qty{
    "cost_per_qty",
    [](const Row& row) { return quantity_to_str(static_cast<double>(row.rate->monetaryRate().value) / 1000.0); },
    member::rate};
} // namespace resource_rate

namespace resource_assignment {
const Column taskrsrc_id{"taskrsrc_id", [](const Row& row) { return id_to_str(row.id(member::assignment)); },
                         member::assignment};
// Total less actual units, both read under one statusing. It is the same difference that
// remaining_units_per_hour spreads over the remaining duration.
const Column remain_qty{"remain_qty",
                        [](const Row& row) {
                          const ResourceStatusing s = assignment_statusing(row);
                          return quantity_to_str(row.assignment.totalUnits(*row.activity, s) -
                                                 row.assignment.units(*row.activity, s));
                        },
                        member::assignment};
const Column target_qty{"target_qty", [](const Row& row) { return quantity_to_str(planned_units(row)); },
                        member::assignment};
const Column remain_qty_per_hr{"remain_qty_per_hr", remaining_units_per_hour, member::assignment};
const Column target_qty_per_hr{"target_qty_per_hr", planned_units_per_hour, member::assignment};
const Column act_reg_qty{
    "act_reg_qty",
    [](const Row& row) { return quantity_to_str(row.assignment.units(*row.activity, assignment_statusing(row))); },
    member::assignment};
// Priced from the planned units, so recorded progress does not change it.
const Column target_cost{"target_cost",
                         [](const Row& row) { return money_to_str(priced_units(*row.resource, planned_units(row))); },
                         member::assignment};
const Column act_reg_cost{
    "act_reg_cost",
    [](const Row& row) { return money_to_str(row.assignment.cost(*row.activity, assignment_statusing(row)).value); },
    member::assignment};
// The total is priced here with the cost per use included, then the assignment's own actual cost
// is taken off: 1005000 less an actual 400000 leaves 605000 thousandths.
const Column remain_cost{"remain_cost",
                         [](const Row& row) {
                           const ResourceStatusing s = assignment_statusing(row);
                           const std::int64_t total =
                               priced_units(*row.resource, row.assignment.totalUnits(*row.activity, s));
                           return money_to_str(total - row.assignment.cost(*row.activity, s).value);
                         },
                         member::assignment};
const Column rem_late_start_date{"rem_late_start_date", remaining_late_start, member::activity};
const Column rem_late_end_date{"rem_late_end_date", remaining_late_end, member::activity};
const Column rollup_dates_flag{"rollup_dates_flag", constant_text("Y"), member::assignment};
const Column rate_type{"rate_type", constant_text(fixed_text::rate_type), member::assignment};
const Column rsrc_type{
    "rsrc_type",
    [](const Row& row) { return std::string(rsrc_type_code(row.resource->type(), XerResourceRecord::Assignment)); },
    member::assignment};
const Column cost_per_qty_source_type{"cost_per_qty_source_type",
                                      constant_text(fixed_text::cost_per_qty_source_type), member::assignment};
const Column cost_qty_link_flag{"cost_qty_link_flag", constant_text("Y"), member::assignment};
const Column cost_per_qty{
    "cost_per_qty",
    [](const Row& row) { return quantity_to_str(static_cast<double>(row.resource->monetaryRate().value) / 1000.0); },
    member::assignment};
} // namespace resource_assignment

} // namespace tvx::xer
