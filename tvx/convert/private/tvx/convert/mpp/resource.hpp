#pragma once

// Resources of the Microsoft Project file model.

#include "tvx/convert/mpp/calendar.hpp"
#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpp/field_values.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mpp {

struct resource_baseline {
  std::int32_t number{}; // the map key
  currency cost{};
  currency bcwp{};
  currency bcws{};
  duration work;
};

struct availability_period {
  date available_from{};
  date available_to{};
  double available_units = 1.0;
};

// One cost rate table entry; each amount is per one unit of its format.
struct resource_rate {
  std::int32_t rate_table{};
  date rates_from{};
  date rates_to{};
  currency standard_rate{};
  rate_unit_code standard_rate_format{};
  currency overtime_rate{};
  rate_unit_code overtime_rate_format{};
  currency cost_per_use{};
};

// A resource. Texts are UTF-8. Comments name the MPX resource field number
// that fills a member where the format has one.
struct resource {
  std::int32_t id{};  // 40: row number, -1 until known
  std::int32_t uid{}; // 49: the key in project_file::resources, -1 until known
  std::int32_t type{};
  std::string name;     // 1
  std::string initials; // 2
  std::string phonetics;
  std::string group; // 3
  std::string notes; // 10 and the resource notes record
  std::string email_address; // 11
  std::string code;          // 4
  std::string nt_account;
  std::string material_label;
  std::string base_calendar; // 48: name of the resource's base calendar
  double max_units{};        // 41
  double peak_units{};       // 47
  bool overallocated{};      // 46
  date available_from{};
  date available_to{};
  date start{};
  date finish{};
  bool can_level{};
  bool is_generic{};
  bool is_inactive{};
  currency standard_rate{}; // 42
  rate_unit_code standard_rate_format{};
  currency overtime_rate{}; // 43
  rate_unit_code overtime_rate_format{};
  currency cost_per_use{}; // 44
  accrual_code accrue_at{}; // 45
  duration work;            // 20
  duration baseline_work;   // 21
  duration actual_work;     // 22
  duration remaining_work;  // 23
  duration regular_work;
  duration overtime_work; // 24
  duration actual_overtime_work;
  duration remaining_overtime_work;
  duration work_variance;         // 25
  double percent_work_complete{}; // 26
  currency cost{};                // 30
  currency baseline_cost{};       // 31
  currency overtime_cost{};
  currency actual_cost{}; // 32
  currency actual_overtime_cost{};
  currency remaining_cost{}; // 33
  currency remaining_overtime_cost{};
  currency cost_variance{}; // 34
  // Texts of the fields named in project_file::resource_field_names.
  std::vector<std::string> other_fields;
  // The resource's own calendar; empty for none.
  counted_ptr<mpp::calendar> calendar;
  std::map<std::int32_t, counted_ptr<resource_baseline>> baselines;
  std::vector<availability_period> availability_periods;
  std::vector<resource_rate> rates;
  std::vector<extended_attribute> extended_attributes;
  std::vector<outline_code> outline_codes;
};

// What a reader sets on a resource it starts: id and uid unknown, max units
// 1.0, levelling on, costs prorated, other_fields sized to the file's extra
// resource field names.
void start_resource(resource& value, std::size_t extra_field_count);

} // namespace mpp
