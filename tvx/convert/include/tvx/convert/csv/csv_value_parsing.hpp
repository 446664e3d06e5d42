#pragma once

// Readers of the cell texts of a CSV import. Each ends in one of four ways:
// the value; none (dates, and constraints whose date does not read), which
// the import logs with the cell's line and column and leaves the field
// unset; a fixed substitute with a warning (currency: zero, constraint kind:
// as soon as possible); or a refusal, a std::runtime_error whose message is
// the reason (durations, percentages, milestone kinds), which makes the
// import drop the row. Warnings begin with "CSV Import: ". Letters compare
// with ASCII case folding.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tvx {

class DateFormat;
class Project;

// The longest duration, either way, in days: the XER import's ten million
// hours in days of eight hours (sample schedules hold costed activities of
// 680,000 days). A longer one leaves the years the model keeps, found only
// after the calendar has walked all of them.
inline constexpr std::int32_t csv_longest_duration_days = 1'250'000;

// A number ("3", "-2.5", "4.") with an optional unit word after optional
// blanks: days by default, hours, minutes, seconds by the workday's hours,
// weeks, months (four weeks) and years by the workdays of the options. The
// count is the days plus one half, truncated toward zero; past
// csv_longest_duration_days it is refused.
BaseSpan csv_parse_duration(std::string_view text, const CsvImportOptions& options);

// The leading digits with at most one decimal point, unscaled ("50%" is 50).
double csv_parse_percent(std::string_view text);

// A number after every "$" is removed.
currency_t csv_parse_currency(std::string_view text);

// The letter the exports write right after an actual date ("06/13/17A").
inline constexpr char actual_date_suffix = 'A';

// A date of a cell: 00:00 of its day (or the time the ISO form gives), and
// whether the text marked it actual with actual_date_suffix.
struct CsvDate {
  boost::posix_time::ptime time;
  bool actual = false;
};

// Reads date texts: the layout's date format over the whole text, then the
// ISO basic date-time, year-month-day with any of ",-. /" between them, eight
// digits, and month/day/year with a year of two or four digits; each may be
// followed by actual_date_suffix. None for a text no form reads: shorter than
// six bytes, holding a byte outside printable ASCII, or naming a special
// value. Logs nothing (the import names the cell). Keeps its reading state,
// so one reader serves a whole import.
class CsvDateReader {
public:
  explicit CsvDateReader(const DateFormat& format);
  ~CsvDateReader();
  CsvDateReader(const CsvDateReader&) = delete;
  CsvDateReader& operator=(const CsvDateReader&) = delete;

  std::optional<CsvDate> read(std::string_view text) const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The date-time a CsvDateReader of the format reads from the text.
std::optional<boost::posix_time::ptime> csv_parse_date(std::string_view text, const DateFormat& format);

// The constraint of a type text and a date text; the date is read by the date
// format of the project's first layout. None when the kind needs a date and
// the date text gives none (as soon and as late as possible need none).
std::optional<Constraint> csv_parse_constraint(std::string_view type, std::string_view date,
                                               const Project& project);
std::optional<Constraint> csv_parse_constraint(std::string_view type, std::string_view date,
                                               const CsvDateReader& dates);

// Whether the type text is one of the spellings of a kind that carries no
// date (as soon or as late as possible); logs nothing.
bool csv_undated_constraint(std::string_view type);

// The activity types by the names the exports write ("Task", "Start
// Milestone", "Hammock", ...; any letter case), else start and finish
// milestones by the words the text contains, tasks by "no".
ActivityType csv_parse_milestone_type(std::string_view text);

// Whether the text is "actual" in any letter case.
bool csv_is_actual(std::string_view text);

} // namespace tvx
