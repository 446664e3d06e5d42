#pragma once

// Tasks of the Microsoft Project file model with their links and baselines.

#include "tvx/convert/mpp/assignment.hpp"
#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpp/field_values.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mpp {

// A link to another task, held by the successor in `predecessors` (and, when
// an MPX file lists successors, by the predecessor in `successors`).
struct predecessor_link {
  // Unique ID of the other task (the MPX reader first stores row numbers
  // and replaces them once every task is read).
  std::int32_t task_uid{};
  // 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish, 3
  // start-to-start.
  std::int32_t type = 1;
  mpp::duration link_lag; // read it through signed_seconds
  units_code lag_format = 2;
  bool cross_project{};
  std::string cross_project_name;
};

struct task_baseline {
  std::int32_t number{}; // the map key
  date start{};
  date finish{};
  currency cost{};
  currency bcwp{};
  currency bcws{};
  mpp::duration duration;
  units_code duration_format = 2;
  bool estimated_duration{};
  mpp::duration work;
  bool interim{};
};

// A task or summary task. Texts are UTF-8. Comments name the MPX task field
// number that fills a member where the format has one.
struct task {
  std::int32_t id{};  // 90: row number, -1 until known
  std::int32_t uid{}; // 98: the key in project_file::tasks, -1 until known
  std::string name;   // 1
  std::string wbs;    // 2
  std::string outline_number; // 99
  std::int32_t outline_level{}; // 3
  std::string notes;            // 14 and the task notes record
  std::string contact;          // 15
  std::int32_t priority = 500;  // 95
  std::string wbs_level;        // "0" once a reader starts the task
  date create_date{};
  std::int32_t type = 1; // 80: 0 fixed units, 1 fixed duration, 2 fixed work
  accrual_code fixed_cost_accrual = 2;
  bool milestone{};   // 81
  bool confirmed{};   // 135
  bool marked{};      // 83
  bool rollup{};      // 84
  bool summary{};
  bool update_needed{}; // 136
  bool hide_bar{};      // 123
  bool critical{};      // 82
  bool earned_value_method{};
  bool effort_driven{};
  bool estimated{};
  bool level_assignments{};
  bool leveling_can_split{};
  bool overallocated{};
  // 91: numbered like tvx::ConstraintType (0 as soon as possible ... 7 start
  // no later than).
  std::int32_t constraint_type{};
  std::int32_t calendar_uid = -1;
  date constraint_date{}; // 68
  mpp::duration leveling_delay; // 92
  date deadline{};
  date start{};          // 50
  date baseline_start{}; // 56
  date actual_start{};   // 58
  date early_start{};    // 52
  date late_start{};     // 54
  date preleveled_start{};
  mpp::duration start_variance; // 66
  date finish{};           // 51
  date baseline_finish{};  // 57
  date actual_finish{};    // 59
  date early_finish{};     // 53
  date late_finish{};      // 55
  date preleveled_finish{};
  mpp::duration finish_variance;   // 67
  mpp::duration duration;          // 40
  mpp::duration baseline_duration; // 41
  mpp::duration actual_duration;   // 42
  mpp::duration remaining_duration; // 43
  mpp::duration duration_variance;  // 45
  double percent_complete{};   // 44
  double physical_percent_complete{};
  mpp::duration work;          // 20
  mpp::duration baseline_work; // 21
  mpp::duration actual_work;   // 22
  mpp::duration remaining_work; // 23
  mpp::duration regular_work;
  mpp::duration overtime_work;
  mpp::duration actual_overtime_work;
  mpp::duration remaining_overtime_work;
  mpp::duration work_variance;         // 24
  double percent_work_complete{}; // 26
  currency cost{};          // 30
  currency baseline_cost{}; // 31
  currency actual_cost{};   // 32
  currency remaining_cost{}; // 33
  currency overtime_cost{};
  currency actual_overtime_cost{};
  currency remaining_overtime_cost{};
  currency fixed_cost{};    // 35
  currency cost_variance{}; // 34
  date stop{};   // 150
  date resume{}; // 151
  // Slack in the unit its reader stores: XML tenths of a minute, MPX
  // seconds.
  mpp::duration free_slack;  // 93
  mpp::duration total_slack; // 94
  // MPX record 72 (a recurring task) and its number.
  std::int32_t recurring{};
  std::int32_t recurring_id{};
  std::vector<predecessor_link> predecessors; // 70 and 74
  std::vector<predecessor_link> successors;   // 71 and 75
  // Texts of the fields named in project_file::task_field_names, index for
  // index.
  std::vector<std::string> other_fields;
  // Keyed by the resource's unique ID (the export: the assignment's uid).
  std::map<std::int32_t, counted_ptr<assignment>> assignments;
  std::map<std::int32_t, counted_ptr<task_baseline>> baselines;
  std::vector<extended_attribute> extended_attributes;
  std::vector<outline_code> outline_codes;
};

// What a reader sets on a task it starts: id and uid unknown, WBS level "0".
void start_task(task& value);

} // namespace mpp
