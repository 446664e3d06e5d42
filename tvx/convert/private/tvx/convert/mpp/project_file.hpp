#pragma once

// The in-memory form of one Microsoft Project file, independent of the file
// format: what the MPX and XML readers fill, the writers write, the import
// turns into a project and the export fills from one. Plain records with
// public members; texts are UTF-8.

#include "tvx/convert/mpp/calendar.hpp"
#include "tvx/convert/mpp/counted_ptr.hpp"
#include "tvx/convert/mpp/project_header.hpp"
#include "tvx/convert/mpp/resource.hpp"
#include "tvx/convert/mpp/task.hpp"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <list>
#include <locale>
#include <map>
#include <string>
#include <vector>

namespace mpp {

// MPX field numbers 0 to 255; setting a higher bit throws std::out_of_range.
using field_set = std::bitset<256>;

// What a reader left out of the file, for the import's summary to count;
// each item is logged, named, where the reader met it.
struct read_report {
  // Tasks whose unique ID an earlier task has.
  std::size_t tasks_left_out = 0;
  // Links to a task the file does not have.
  std::size_t links_left_out = 0;
  // Values the model cannot hold: dates that do not exist, durations that
  // are negative or beyond any schedule.
  std::size_t values_left_out = 0;
};

struct project_file {
  file_information file;
  project_defaults defaults;
  currency_information currency;
  date_time_information date_time;
  // Reads and writes this file's currency amounts: the classic locale, with
  // the file's project_moneypunct once a reader has read it (no locale is
  // ever looked up by name).
  std::locale locale = std::locale::classic();
  project_information project;
  // Resource fields the file carries that the model has no member for, in
  // file order; their texts are each resource's other_fields.
  std::vector<std::string> resource_field_names;
  field_set resource_fields;
  // The same for tasks.
  std::vector<std::string> task_field_names;
  field_set task_fields;
  // By name (bytewise order); the first calendar of a name is kept.
  std::map<std::string, counted_ptr<mpp::calendar>> calendars;
  // By unique ID; the first of an ID is kept.
  std::map<std::int32_t, counted_ptr<resource>> resources;
  std::map<std::int32_t, counted_ptr<task>> tasks;
  std::list<counted_ptr<named_text>> project_names; // MPX record 80
  std::list<counted_ptr<named_text>> client_links;  // MPX record 81
  read_report report;
};

// The calendar with that unique ID (walking the calendars in name order);
// empty when none has it.
counted_ptr<mpp::calendar> find_calendar_by_uid(const project_file& file, std::int32_t uid);

// The file's minutes per working day (its day length in minutes).
std::int64_t minutes_per_day(const project_file& file);

} // namespace mpp
