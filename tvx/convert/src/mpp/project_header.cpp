#include "tvx/convert/mpp/project_header.hpp"

namespace mpp {

void set_header_defaults(project_defaults& defaults, currency_information& currency,
                         date_time_information& dateTime) {
  defaults.seconds_per_day = duration{false, 8 * 3600, false};
  defaults.seconds_per_week = duration{false, 40 * 3600, false};
  defaults.days_per_month = 20;
  defaults.default_standard_rate_format = 2;
  defaults.default_overtime_rate_format = 2;

  currency.symbol = "$";
  currency.symbol_position = 1;
  currency.digits = 2;
  currency.thousands_separator = ",";
  currency.decimal_separator = ".";

  dateTime.date_order = 0;
  dateTime.time_format = 0;
  dateTime.week_start_day = 0;
  dateTime.fy_start_date = 1;
  dateTime.default_start_time = duration{false, 8 * 3600, false};
  dateTime.default_finish_time = duration{false, 17 * 3600, false};
  dateTime.date_separator = "/";
  dateTime.time_separator = ":";
  dateTime.am_text = "AM";
  dateTime.pm_text = "PM";
  dateTime.date_format = 0;
  dateTime.bar_text_date_format = 0;
}

} // namespace mpp
