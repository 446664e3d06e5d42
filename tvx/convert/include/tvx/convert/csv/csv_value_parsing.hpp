#pragma once

// Readers of the cell texts of a CSV import. Each ends in one of three ways:
// the value; a fixed substitute with a warning (dates: today, currency: zero,
// constraint kind: as soon as possible); or a refusal, a std::runtime_error
// whose message is the reason (durations, percentages, milestone kinds), which
// makes the import drop the row. Warnings begin with "CSV Import: ". Letters
// compare with ASCII case folding.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>
#include <string_view>

namespace tvx {

class DateFormat;
class Project;

// A number ("3", "-2.5", "4.") with an optional unit word after optional
// blanks: days by default, hours, minutes, seconds by the workday's hours,
// weeks, months (four weeks) and years by the workdays of the options. The
// count is the days plus one half, truncated toward zero.
BaseSpan csv_parse_duration(std::string_view text, const CsvImportOptions& options);

// The leading digits with at most one decimal point, unscaled ("50%" is 50).
double csv_parse_percent(std::string_view text);

// A number after every "$" is removed.
currency_t csv_parse_currency(std::string_view text);

// Reads date texts: the layout's date format over the whole text, then the
// ISO basic date-time, year-month-day with any of ",-. /" between them, eight
// digits, and month/day/year with a year of two or four digits. Texts shorter
// than six bytes and texts nothing reads give today at 00:00 (the latter with
// a warning). Never gives a special value. Keeps its reading state, so one
// reader serves a whole import.
class CsvDateReader {
public:
  explicit CsvDateReader(const DateFormat& format);
  ~CsvDateReader();
  CsvDateReader(const CsvDateReader&) = delete;
  CsvDateReader& operator=(const CsvDateReader&) = delete;

  boost::posix_time::ptime read(std::string_view text) const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

boost::posix_time::ptime csv_parse_date(std::string_view text, const DateFormat& format);

// The constraint of a type text and a date text; the date is read by the date
// format of the project's first layout.
Constraint csv_parse_constraint(std::string_view type, std::string_view date, const Project& project);
Constraint csv_parse_constraint(std::string_view type, std::string_view date, const CsvDateReader& dates);

// Start and finish milestones by the words the text contains; tasks by "no".
ActivityType csv_parse_milestone_type(std::string_view text);

// Whether the text is "actual" in any letter case.
bool csv_is_actual(std::string_view text);

} // namespace tvx
