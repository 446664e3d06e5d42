/*
 * Turns the text of single CSV cells into durations, percentages, amounts, dates, constraints and
 * activity types. Failures take different routes: a duration, percentage or activity type that
 * cannot be read throws std::runtime_error, an amount becomes a default value with a warning, and
 * a date, or a constraint that needs one, comes back empty for the caller to report. Dates go
 * through a reader that keeps its locale and stream from one cell to the next, and constraint
 * parsing borrows that reader from its caller. Words and names are compared without regard to
 * ASCII case.
 */
#include "tvx/convert/csv/csv_value_parsing.hpp"
#include "tvx/convert/text/ascii_case.hpp"

#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tvx {
namespace {

using boost::posix_time::ptime;

char csv_fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool csv_iequals(std::string_view a, std::string_view b) { return ascii_iequals(a, b); }

bool csv_icontains(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) {
    return false;
  }
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (csv_iequals(text.substr(start, word.size()), word)) {
      return true;
    }
  }
  return false;
}

bool csv_is_digit(char c) { return c >= '0' && c <= '9'; }

// Every form of a date is printable ASCII; other bytes never reach the date
// library, whose number readers overflow on bytes above 127.
bool csv_is_printable_ascii(std::string_view text) {
  for (const char c : text) {
    // Bytes above 127 are refused whether char is signed or not: they are either negative, so
    // below 0x20, or above 0x7e.
    if (c < 0x20 || c > 0x7e) {
      return false;
    }
  }
  return true;
}
// The longest run of digits in the text. The date library reads each run
// into a small integer whose multiplication overflows past four digits, so
// only its undelimited and ISO readers see longer runs, and those only in
// the lengths their forms have.
std::size_t csv_longest_digit_run(std::string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : text) {
    // Any other character ends the run: "2017-06-13" gives 4 and "20170613T080000" gives 8.
    run = csv_is_digit(c) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}
bool csv_is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool csv_is_word_char(char c) {
  return csv_is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The refuse functions throw std::runtime_error, which import_csv catches to drop the whole row
// and go on with the next.
[[noreturn]] void refuse_duration_format() {
  TVX_LOG_WARN("CSV Import: Invalid duration format, unable to parse");
  throw std::runtime_error("Invalid duration format, unable to parse");
}

[[noreturn]] void refuse_duration_length() {
  const std::string reason = fmt::format("Duration longer than {} days", csv_longest_duration_days);
  TVX_LOG_WARN("CSV Import: {}", reason);
  throw std::runtime_error(reason);
}

[[noreturn]] void refuse_duration_unit() {
  TVX_LOG_WARN("CSV Import: Invalid duration unit");
  throw std::runtime_error("Invalid duration unit");
}

std::optional<double> csv_decimal(std::string_view text) {
  // from_chars refuses a leading "+".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text. from_chars also reads words such as "inf" and "nan",
  // which the finite check turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Days per unit; none for an unknown unit (hours and shorter with no workday
// hours included).
std::optional<double> days_of(double count, std::string_view unit, const CsvImportOptions& options) {
  // A leading "e" is skipped, so "ed" is scaled just as "d" is. An "e" alone leaves no unit and is
  // refused below.
  if (!unit.empty() && (unit.front() == 'e' || unit.front() == 'E')) {
    unit.remove_prefix(1);
  }
  if (unit.empty()) {
    return std::nullopt;
  }
  // The hour, minute and second units divide by this, so a zero would give an infinite or
  // undefined count; they return nothing instead.
  const double hours = options.workdayHours;
  // The first letter decides for all units but "m", so "d", "day" and "days" are the same.
  switch (csv_fold_ascii(unit.front())) {
  case 'd':
    return count;
  case 'h':
    return hours == 0 ? std::nullopt : std::optional<double>(count / hours);
  // Minutes and months share their first letter, so the second one is needed and a bare "m" is an
  // unknown unit.
  case 'm':
    if (unit.size() > 1 && unit[1] == 'i') {
      return hours == 0 ? std::nullopt : std::optional<double>(count / (hours * 60.0));
    }
    if (unit.size() > 1 && unit[1] == 'o') {
      // A month counts as four work weeks: with 5 workdays a week, "2mo" is 2 * (5 * 4) = 40 days.
      return count * (static_cast<double>(options.workdaysPerWeek) * 4.0);
    }
    return std::nullopt;
  case 's':
    return hours == 0 ? std::nullopt : std::optional<double>(count / (hours * 3600.0));
  case 'w':
    return count * static_cast<double>(options.workdaysPerWeek);
  case 'y':
    return count * static_cast<double>(options.workdaysPerYear);
  default:
    return std::nullopt;
  }
}

// month/day/year of one or two digits each side and a year of two or four
// digits, the whole text.
std::optional<ptime> month_day_year(std::string_view text) {
  std::array<int, 3> parts{};
  std::array<std::size_t, 3> widths{};
  std::size_t position = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      if (position >= text.size() || text[position] != '/') {
        return std::nullopt;
      }
      ++position;
    }
    const std::size_t begin = position;
    // Stopping after four digits keeps the sum small. A fifth digit stays unread and then fails
    // the test for a slash or for the end of the text.
    while (position < text.size() && csv_is_digit(text[position]) && position - begin < 4) {
      parts[part] = parts[part] * 10 + (text[position] - '0');
      ++position;
    }
    widths[part] = position - begin;
  }
  if (position != text.size() || widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2 ||
      (widths[2] != 2 && widths[2] != 4)) {
    return std::nullopt;
  }
  // Two-digit years fall in 2000 to 2099: "6/13/17" is 13 June 2017.
  const int year = widths[2] == 2 ? 2000 + parts[2] : parts[2];
  const int month = parts[0];
  const int day = parts[1];
  // readDate calls this function outside its try blocks, so month, year and day are checked here;
  // the date constructor would throw on a bad one.
  if (month < 1 || month > 12 || day < 1 || year < 1400 || year > 9999) {
    return std::nullopt;
  }
  const int last = boost::gregorian::gregorian_calendar::end_of_month_day(
      static_cast<unsigned short>(year), static_cast<unsigned short>(month));
  if (day > last) {
    return std::nullopt;
  }
  return ptime(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                      static_cast<unsigned short>(day)));
}

// The words the date-time library reads as special values (the minimum and
// maximum as their dates); a cell holding one names no date.
bool csv_names_special_value(std::string_view text) {
  while (!text.empty() && csv_is_blank(text.front())) {
    text.remove_prefix(1);
  }
  for (std::string_view word : {"not-a-date-time", "+infinity", "-infinity", "minimum-date-time", "maximum-date-time"}) {
    // Only the beginning is compared, so a special word followed by other text is still
    // recognised.
    if (text.size() >= word.size() && csv_iequals(text.substr(0, word.size()), word)) {
      return true;
    }
  }
  return false;
}

// Turns a special value into no value, so that a library reader that yields one counts as failed
// and readDate goes on to the next form.
std::optional<ptime> ordinary(ptime time) {
  if (time.is_special()) {
    return std::nullopt;
  }
  return time;
}

struct ConstraintSpellings {
  ConstraintType kind;
  std::array<std::string_view, 6> spellings;
};

// Searched in this order; the first row holding the text decides. The
// display name of as soon as possible is added at the end.
constexpr std::array<ConstraintSpellings, 8> csv_constraint_spellings{{
    {ConstraintType::StartNoEarlier, {"e", "StartNoEarlier", "Start No Earlier", "es", "start no earlier than"}},
    {ConstraintType::FinishNoEarlier, {"l", "FinishNoEarlier", "Finish No Earlier", "ef", "finish no earlier than"}},
    {ConstraintType::MustStartOn, {"me", "MustStartOn", "Must Start On", "on", "ms", "must start on"}},
    {ConstraintType::MustFinishOn, {"ml", "MustFinishOn", "Must Finish On", "mf", "must finish on"}},
    {ConstraintType::StartNoLater, {"StartNoLater", "Start No Later", "start no later than"}},
    {ConstraintType::FinishNoLater, {"FinishNoLater", "Finish No Later", "finish no later than"}},
    {ConstraintType::AsLateAsPossible, {"AsLateAsPossible", "As Late As Possible", "as late as possible"}},
    {ConstraintType::AsSoonAsPossible, {"AsSoonAsPossible", "as soon as possible"}},
}};

std::optional<ConstraintType> csv_constraint_kind(std::string_view text) {
  for (const auto& row : csv_constraint_spellings) {
    for (std::string_view spelling : row.spellings) {
      // Rows with fewer than six spellings are filled up with empty views. Without the first test
      // an empty cell would match the first row that has one, StartNoEarlier.
      if (!spelling.empty() && csv_iequals(text, spelling)) {
        return row.kind;
      }
    }
  }
  if (csv_iequals(text, constraint_type_name(ConstraintType::AsSoonAsPossible))) {
    return ConstraintType::AsSoonAsPossible;
  }
  return std::nullopt;
}

// The activity types by the names the exports write ("Task", "Start
// Milestone", "Hammock", ...), read before the words below so that a CSV the
// program exported reads back the types it holds.
std::optional<ActivityType> csv_activity_type_named(std::string_view text) {
  for (int value = 0; value < activity_type_count; ++value) {
    // Relies on the enumerators being numbered from 0 to below activity_type_count; a type
    // numbered outside that range would never be matched by its name.
    const auto type = static_cast<ActivityType>(value);
    if (csv_iequals(text, activity_type_name(type))) {
      return type;
    }
  }
  return std::nullopt;
}

struct MilestoneWord {
  std::string_view word;
  ActivityType type;
};

// The order matters because the words are looked for anywhere in the text. "Milestone (start)" has
// to meet "start" before "milestone", or it would become a finish milestone.
constexpr std::array<MilestoneWord, 6> csv_milestone_words{{
    {"start", ActivityType::StartMilestone},
    {"finish", ActivityType::FinishMilestone},
    {"milestone", ActivityType::FinishMilestone},
    {"true", ActivityType::FinishMilestone},
    {"yes", ActivityType::FinishMilestone},
    {"no", ActivityType::Task},
}};

} // namespace

// Reads an optional sign, digits, an optional fraction, blanks and a unit word, and returns whole
// days. With 8 workday hours "12 h" splits into 12 and "h", gives 12 / 8 = 1.5 days and is rounded
// to 2. Leading blanks, or anything after the unit, refuse the text.
BaseSpan csv_parse_duration(std::string_view text, const CsvImportOptions& options) {
  std::size_t position = 0;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    ++position;
  }
  const std::size_t digits_begin = position;
  while (position < text.size() && csv_is_digit(text[position])) {
    ++position;
  }
  // At least one digit must come before the point, so ".5d" is refused although "0.5d" is read.
  if (position == digits_begin) {
    refuse_duration_format();
  }
  if (position < text.size() && text[position] == '.') {
    ++position;
    while (position < text.size() && csv_is_digit(text[position])) {
      ++position;
    }
  }
  const std::string_view number = text.substr(0, position);
  while (position < text.size() && csv_is_blank(text[position])) {
    ++position;
  }
  const std::size_t unit_begin = position;
  while (position < text.size() && csv_is_word_char(text[position])) {
    ++position;
  }
  if (position != text.size()) {
    refuse_duration_format();
  }
  const std::string_view unit_word = text.substr(unit_begin);
  const auto count = csv_decimal(number);
  if (!count) {
    refuse_duration_format();
  }
  // A number without a unit counts days.
  const auto days = days_of(*count, unit_word.empty() ? std::string_view("d") : unit_word, options);
  if (!days) {
    refuse_duration_unit();
  }
  // For positive durations a half day or more rounds up: 2.5 becomes 3.0 and gives 3, while 2.4
  // becomes 2.9 and gives 2.
  const double rounded = std::trunc(*days + 0.5);
  // This has to come before the cast below, since converting a double outside the range of the
  // integer is undefined. A count beyond 32 bits is therefore reported as a bad format, and one
  // that fits but passes csv_longest_duration_days as too long.
  if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    refuse_duration_format();
  }
  if (std::abs(rounded) > static_cast<double>(csv_longest_duration_days)) {
    refuse_duration_length();
  }
  return BaseSpan{static_cast<std::int32_t>(rounded), BaseUnit::Days};
}

// Reads the number at the start and ignores whatever follows, so "45.5 %" gives 45.5. A sign or a
// blank in front leaves no digit to read and throws. The value is not limited to 100 here.
double csv_parse_percent(std::string_view text) {
  std::size_t position = 0;
  bool digit = false;
  while (position < text.size() && csv_is_digit(text[position])) {
    ++position;
    digit = true;
  }
  if (position < text.size() && text[position] == '.') {
    ++position;
    while (position < text.size() && csv_is_digit(text[position])) {
      ++position;
      digit = true;
    }
  }
  // The flag needs a digit on either side of the point: ".5" is read as 0.5, but "." alone is
  // refused.
  const auto value = digit ? csv_decimal(text.substr(0, position)) : std::nullopt;
  if (!value) {
    throw std::runtime_error("Invalid numeric value for the specified percentage");
  }
  return *value;
}

currency_t csv_parse_currency(std::string_view text) {
  std::string amount;
  amount.reserve(text.size());
  for (char c : text) {
    // Dollar signs are dropped wherever they stand, so "$1250" and "1250$" both become "1250".
    // Other characters are left for parse_double to judge.
    if (c != '$') {
      amount.push_back(c);
    }
  }
  if (const auto value = parse_double(amount, ParseDoubleOptions{.skipLeadingWhiteSpace = false})) {
    return currency_from_double(*value);
  }
  TVX_LOG_WARN("CSV Import: invalid currency format");
  // Unlike a bad duration or percentage, a bad amount does not throw, so the row is kept.
  return currency_t{};
}

// Holds what is costly to build, the locale with its date facet and a stream using it, so that a
// reader makes them once and not for each cell.
struct CsvDateReader::State {
  // The locale takes ownership of the facet created here and deletes it, so nothing else may.
  explicit State(const DateFormat& format)
      : locale(std::locale::classic(), new boost::gregorian::date_input_facet(format.dateFormatString())) {
    stream.imbue(locale);
  }

  // The layout's own reading; it must reach the end of the text (blanks
  // aside), so that "12/31/2023" is not read as 2020 by a two-digit year.
  std::optional<ptime> byFormat(std::string_view text) {
    try {
      // The flags have to be cleared first: the previous cell usually left the stream at its end,
      // and in that state the next read would fail at once.
      stream.clear();
      stream.str(std::string(text));
      boost::gregorian::date day(boost::date_time::not_a_date_time);
      stream >> day;
      if (stream.fail() || stream.bad() || day.is_special()) {
        return std::nullopt;
      }
      stream >> std::ws;
      // Only the end of the text is tested, not failure, because skipping blanks in a stream
      // already at its end may also set the fail flag.
      if (!stream.eof()) {
        return std::nullopt;
      }
      return ptime(day);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  std::optional<ptime> readDate(std::string_view text);

  std::locale locale;
  std::istringstream stream;
};

CsvDateReader::CsvDateReader(const DateFormat& format) : state_(std::make_unique<State>(format)) {}
// Defaulted here and not in the class because destroying state_ needs the complete State, which is
// defined in this source file.
CsvDateReader::~CsvDateReader() = default;

// Tries the layout's format, the ISO form, the delimited form, the undelimited form and
// month/day/year, and takes the first that succeeds, so an ambiguous text follows the layout. If
// the layout's format does not take "6/13/2017", the year-first library readers throw on it, the
// exceptions are swallowed, and month_day_year reads 13 June 2017.
std::optional<ptime> CsvDateReader::State::readDate(std::string_view text) {
  // The shortest form read here, such as "1/2/17", has six characters.
  if (text.size() < 6 || !csv_is_printable_ascii(text)) {
    return std::nullopt;
  }
  const bool special = csv_names_special_value(text);
  if (const auto day = special ? std::nullopt : byFormat(text)) {
    return *day;
  }
  const std::string whole(text);
  // The ISO form needs its "T"; special words never count as dates.
  const std::size_t longestRun = csv_longest_digit_run(text);
  if (!special && whole.find('T') != std::string::npos && longestRun <= 8) {
    try {
      // This is the one form that keeps a time of day; the others give midnight.
      if (const auto time = ordinary(boost::posix_time::from_iso_string(whole))) {
        return *time;
      }
    } catch (const std::exception&) {
    }
  }
  if (longestRun <= 4) {
    try {
      // Reads texts such as "2017-06-13", whose longest run is the four-digit year.
      if (const auto time = ordinary(ptime(boost::gregorian::from_string(whole)))) {
        return *time;
      }
    } catch (const std::exception&) {
    }
  }
  // "20170613" is a single run of eight digits, so it skips the delimited reader above and is read
  // here.
  if (whole.size() >= 8 && longestRun <= 8) {
    try {
      if (const auto time = ordinary(ptime(boost::gregorian::from_undelimited_string(whole)))) {
        return *time;
      }
    } catch (const std::exception&) {
    }
  }
  return month_day_year(text);
}

// Although const, this rewrites the stream held behind state_, so one reader must not be used from
// two threads at once.
std::optional<CsvDate> CsvDateReader::read(std::string_view text) const {
  // The export marks an actual date with an "A" right after it
  // ("06/13/17A"); no form of a date ends in that letter.
  if (text.size() > 1 && text.back() == actual_date_suffix) {
    if (const auto time = state_->readDate(text.substr(0, text.size() - 1))) {
      return CsvDate{*time, true};
    }
    return std::nullopt;
  }
  if (const auto time = state_->readDate(text)) {
    return CsvDate{*time, false};
  }
  return std::nullopt;
}

std::optional<ptime> csv_parse_date(std::string_view text, const DateFormat& format) {
  // Builds a reader, with its locale and stream, for this one text. Code that reads many cells
  // should keep a CsvDateReader instead.
  if (const auto date = CsvDateReader(format).read(text)) {
    return date->time;
  }
  return std::nullopt;
}

bool csv_undated_constraint(std::string_view type) {
  const auto kind = csv_constraint_kind(type);
  // An unrecognised type is an empty optional, which equals neither kind, so the answer is false
  // and the row reader then skips the constraint unless there is a date cell.
  return kind == ConstraintType::AsSoonAsPossible || kind == ConstraintType::AsLateAsPossible;
}

// The result is empty only when the kind needs a date and the text gives none; the row reader
// counts that as a refused cell. An unrecognised type is no failure: it becomes as soon as
// possible, with a warning, and its date is ignored.
std::optional<Constraint> csv_parse_constraint(std::string_view type, std::string_view date,
                                               const CsvDateReader& dates) {
  auto kind = csv_constraint_kind(type);
  if (!kind) {
    TVX_LOG_WARN("CSV Import: unrecognized constraint type format");
    kind = ConstraintType::AsSoonAsPossible;
  }
  if (*kind == ConstraintType::AsSoonAsPossible || *kind == ConstraintType::AsLateAsPossible) {
    // Neither carries a date.
    return make_constraint(*kind, Date());
  }
  const auto day = dates.read(date);
  if (!day) {
    return std::nullopt;
  }
  // A time of day read from an ISO text is dropped here; a constraint gets the day alone.
  return make_constraint(*kind, day->time.date());
}

std::optional<Constraint> csv_parse_constraint(std::string_view type, std::string_view date,
                                               const Project& project) {
  // Dates are read in the format of the project's first layout, or in the default format when it
  // has none.
  const DateFormat format = project.layouts().empty() ? DateFormat() : project.layouts().front()->dateFormat();
  return csv_parse_constraint(type, date, CsvDateReader(format));
}

// Looks for an exact type name first, then for the first table word found anywhere in the text, so
// "Yes, start" gives a start milestone. A text with neither, an empty one included, throws.
ActivityType csv_parse_milestone_type(std::string_view text) {
  if (const auto named = csv_activity_type_named(text)) {
    return *named;
  }
  for (const auto& entry : csv_milestone_words) {
    if (csv_icontains(text, entry.word)) {
      return entry.type;
    }
  }
  TVX_LOG_WARN("CSV Import: Invalid milestone type");
  throw std::runtime_error("Invalid milestone type");
}

bool csv_is_actual(std::string_view text) { return csv_iequals(text, "actual"); }

} // namespace tvx
