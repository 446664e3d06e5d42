#pragma once

// The header records of a Microsoft Project file model: the creating
// program, defaults, currency, date and time settings and the project's own
// properties.

#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/custom_fields.hpp"
#include "tvx/convert/mpp/duration.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace mpp {

struct file_information {
  std::string creator; // the program that made the file
  std::string name;    // the project name of an XML file
  std::int16_t minor_version{};
  std::int16_t major_version{};
  std::string code_page; // digits, "1252"
};

struct project_defaults {
  units_code duration_format{};
  units_code work_format{};
  mpp::duration seconds_per_day;  // length of a working day
  mpp::duration seconds_per_week; // length of a working week
  std::int32_t days_per_month{};
  currency default_standard_rate{};
  rate_unit_code default_standard_rate_format{};
  currency default_overtime_rate{};
  rate_unit_code default_overtime_rate_format{};
  std::int32_t default_task_type{};
  accrual_code default_fixed_cost_accrual{};
  std::int32_t baseline_for_earned_value{};
  std::int32_t critical_slack_limit{};
  bool task_updates_resource{};
  bool splits_in_progress_tasks{};
  bool auto_add_new_resources_and_tasks{};
  bool autolink{};
  bool honor_constraints{};
  bool inserted_projects_like_summary{};
  bool default_task_ev_method{};
  bool earned_value_method{};
  bool editable_actual_costs{};
  bool move_completed_ends_back{};
  bool move_completed_ends_forward{};
  bool move_remaining_starts_back{};
  bool move_remaining_starts_forward{};
  bool multiple_critical_paths{};
  bool new_tasks_effort_driven{};
  bool new_tasks_estimated{};
  bool new_task_start_date{};
  bool spread_actual_cost{};
  bool spread_percent_complete{};
};

// The currency settings (MPX currency settings record).
struct currency_information {
  std::string symbol;
  // 0 after the amount, 1 before it, 2 after it with a space, 3 before it
  // with a space.
  std::int32_t symbol_position{};
  std::int32_t digits{};
  std::string thousands_separator;
  std::string decimal_separator;
};

// Date and time settings (MPX date and time settings record, XML calendar
// settings).
struct date_time_information {
  std::int32_t date_order{};
  std::uint8_t time_format{};
  std::uint8_t week_start_day{};
  std::uint8_t fy_start_date{};
  bool fiscal_year_start{};
  mpp::duration default_start_time;
  mpp::duration default_finish_time;
  std::string date_separator;
  std::string time_separator;
  std::string am_text;
  std::string pm_text;
  std::int16_t date_format{};
  std::int16_t bar_text_date_format{};
};

// The project's own properties, summary values and custom-field definitions
// (MPX project header record, project-level XML elements). Texts are UTF-8.
struct project_information {
  std::string uid;
  std::string title;
  std::string company;
  std::string manager;
  std::string comments; // MPX only
  std::int32_t calendar_uid{};
  std::uint8_t schedule_from{}; // 0 from the start, 1 from the finish
  date current_date{};
  date start_date{};
  date baseline_start{};
  date actual_start{};
  mpp::duration start_variance;
  date finish_date{};
  date baseline_finish{};
  date actual_finish{};
  mpp::duration finish_variance;
  mpp::duration duration;
  mpp::duration baseline_duration;
  mpp::duration actual_duration;
  double percent_complete{};
  currency cost{};
  currency baseline_cost{};
  currency actual_cost{};
  mpp::duration work;
  mpp::duration baseline_work;
  mpp::duration actual_work;
  double percent_work_complete{};
  std::string subject;
  std::string author;
  std::string category; // XML only
  std::string keywords; // MPX only
  std::int32_t revision{};
  date status_date{};
  date creation_date{};
  bool microsoft_project_server_url{};
  // Keyed by the definition's field id text.
  std::map<std::string, counted_ptr<extended_attribute_definition>> extended_attributes;
  std::map<std::string, counted_ptr<outline_code_definition>> outline_codes;
};

// An entry of MPX record types 80 and 81.
struct named_text {
  std::string value; // the record's second field
  std::string name;  // the record's first field
};

// The defaults every reader sets before it reads (MPX records 10 to 12, the
// XML reader's start): currency "$" before the amount with two digits, ","
// and "."; 8-hour days, 40-hour weeks, 20 days a month, rates per hour;
// dates "/" and ":", "AM" and "PM", the working day 8:00 to 17:00, the
// fiscal year from month 1.
void set_header_defaults(project_defaults& defaults, currency_information& currency,
                         date_time_information& dateTime);

} // namespace mpp
