/*
 * Sets what holds until a file gives its own settings: 8 hours a day, 40 a week, 20 days a month,
 * and the formats of money, dates and times.
 */
#include "tvx/convert/mpp/project_header.hpp"

namespace mpp {

void set_header_defaults(project_defaults& defaults, currency_information& currency,
                         date_time_information& dateTime) {
  defaults.seconds_per_day = duration{false, 8 * 3600, false};
  defaults.seconds_per_week = duration{false, 40 * 3600, false};
  defaults.days_per_month = 20;
  defaults.default_standard_rate_format = 2;
  defaults.default_overtime_rate_format = 2;

  // Whole records, so that every text is constructed rather than assigned.
  currency = currency_information{"$", 1, 2, ",", "."};
  // Filled by position, so the values must follow the order of the struct's members.
  dateTime = date_time_information{0, 0, 0, 1, false, duration{false, 8 * 3600, false},
                                   duration{false, 17 * 3600, false}, "/", ":", "AM", "PM", 0, 0};
}

} // namespace mpp
