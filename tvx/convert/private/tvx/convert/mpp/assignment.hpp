#pragma once

// Resource assignments of the Microsoft Project file model, held by their
// tasks.

#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpp/field_values.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mpp {

struct assignment_baseline {
  std::int32_t number{}; // the map key
  date start{};
  date finish{};
  currency cost{};
  currency bcwp{};
  currency bcws{};
  duration work;
};

// One resource working on one task (MPX record 75, with the workgroup
// values of record 76).
struct assignment {
  std::int32_t uid{};
  std::int32_t task_uid{};
  std::int32_t resource_uid{}; // -1 until known
  std::string hyperlink;
  std::string hyperlink_address;
  std::string hyperlink_sub_address;
  std::string notes;
  double units{};
  double percent_work_complete{}; // 0 to 100
  duration delay;
  duration leveling_delay;
  duration work;
  duration baseline_work;
  duration actual_work;
  duration regular_work;
  duration overtime_work;
  duration actual_overtime_work;
  duration remaining_work;
  duration remaining_overtime_work;
  std::int32_t work_contour{};
  duration work_variance;
  currency cost{};
  currency baseline_cost{};
  currency actual_cost{};
  currency overtime_cost{};
  currency actual_overtime_cost{};
  currency remaining_cost{};
  currency remaining_overtime_cost{};
  currency cost_variance{};
  currency acwp{};
  currency bcwp{};
  currency bcws{};
  double cv{};
  double vac{};
  date start{};
  date actual_start{};
  duration start_variance;
  date finish{};
  date actual_finish{};
  duration finish_variance;
  date stop{};
  date resume{};
  std::int32_t cost_rate_table{};
  std::int32_t message_uid{};
  bool confirmed{};
  bool response_pending{};
  bool update_needed{};
  bool fixed_material{};
  bool has_fixed_rate_units{};
  bool linked_fields{};
  bool milestone{};
  bool overallocated{};
  date update_start{};
  date update_finish{};
  std::int32_t schedule_id{};
  std::map<std::int32_t, counted_ptr<assignment_baseline>> baselines;
  std::vector<extended_attribute> extended_attributes;
};

// What a reader sets on a new assignment: units 1.0, resource unknown.
void set_assignment_defaults(assignment& value);

} // namespace mpp
