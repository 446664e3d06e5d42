#include "tvx/convert/xer/calendar_data_parser.hpp"

#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>

// A hand-written scanner: it finds entry headers at each "(" and never
// recurses, so its cost is linear in the text and its stack use constant,
// whatever the text holds.

namespace tvx {
namespace {

namespace pt = boost::posix_time;

constexpr std::size_t npos = std::string_view::npos;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word(char c) { return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The day serial numbers of clndr_data count from 30 December 1899.
const Date serial_origin(1899, 12, 30);
constexpr std::int64_t last_serial = 2958465; // 31 December 9999

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text), closing_(text.size(), npos) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') {
        open.push_back(i);
      } else if (text[i] == ')' && !open.empty()) {
        closing_[open.back()] = i;
        open.pop_back();
      }
    }
  }

  std::string_view text() const { return text_; }

  // The ")" that closes the "(" at `open`, or npos.
  std::size_t closing(std::size_t open) const { return closing_[open]; }

  // Whether text[pos, limit) begins with `literal`; advances past it.
  bool literal(std::size_t& pos, std::size_t limit, std::string_view literal) const {
    if (limit - pos < literal.size() || text_.substr(pos, literal.size()) != literal) {
      return false;
    }
    pos += literal.size();
    return true;
  }

  // A non-empty run of characters of the class at pos (before limit).
  template <typename Class>
  std::string_view run(std::size_t& pos, std::size_t limit, Class in_class) const {
    const std::size_t start = pos;
    while (pos < limit && in_class(text_[pos])) {
      ++pos;
    }
    return text_.substr(start, pos - start);
  }

  // "(" digits "||" name "()(" at pos, the name a run of word characters
  // (a section) or of digits (a weekday). Gives the name and the match end.
  bool entryHeader(std::size_t pos, std::size_t limit, bool digit_name, std::string_view& name,
                   std::size_t& end) const {
    if (!literal(pos, limit, "(") || run(pos, limit, is_digit).empty() || !literal(pos, limit, "||")) {
      return false;
    }
    name = digit_name ? run(pos, limit, is_digit) : run(pos, limit, is_word);
    if (name.empty() || !literal(pos, limit, "()(")) {
      return false;
    }
    end = pos;
    return true;
  }

  // "(0||" digits "(d|" digits ")(" at pos: an exception and its day serial.
  bool exceptionHeader(std::size_t pos, std::size_t limit, std::string_view& serial, std::size_t& end) const {
    if (!literal(pos, limit, "(0||") || run(pos, limit, is_digit).empty() || !literal(pos, limit, "(d|")) {
      return false;
    }
    serial = run(pos, limit, is_digit);
    if (serial.empty() || !literal(pos, limit, ")(")) {
      return false;
    }
    end = pos;
    return true;
  }

  // "(" digits "||" digits "(" attributes ")" at pos: a working period entry.
  bool periodEntry(std::size_t pos, std::size_t limit, std::string_view& attributes) const {
    if (!literal(pos, limit, "(") || run(pos, limit, is_digit).empty() || !literal(pos, limit, "||") ||
        run(pos, limit, is_digit).empty() || !literal(pos, limit, "(")) {
      return false;
    }
    attributes = run(pos, limit, [](char c) { return c != '(' && c != ')'; });
    return literal(pos, limit, ")");
  }

  // The position of the next "(" in [from, limit), or npos.
  std::size_t nextOpen(std::size_t from, std::size_t limit) const {
    if (from >= limit) {
      return npos;
    }
    const std::size_t found = text_.find('(', from);
    return found < limit ? found : npos;
  }

  // The body of a section whose header ends at `end` (after the "(" that
  // opens its child list): up to the ")" closing that list, or, when none
  // does, to the last character of the text, which is excluded.
  std::pair<std::size_t, std::size_t> body(std::size_t end) const {
    const std::size_t close = closing_[end - 1];
    const std::size_t stop = close != npos ? close : (text_.empty() ? 0 : text_.size() - 1);
    return {end, std::max(end, stop)};
  }

  // Whether the entry whose header ends at `end` has children: the second
  // character after the header is not ")". Empty when the text (or body)
  // ends before that character: a cut entry counts as absent.
  std::optional<bool> works(std::size_t end, std::size_t limit) const {
    if (end + 1 >= limit) {
      return std::nullopt;
    }
    return text_[end + 1] != ')';
  }

private:
  std::string_view text_;
  std::vector<std::size_t> closing_;
};

std::optional<std::int32_t> number_of(std::string_view digits) {
  std::int32_t value = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || stop != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// "08:00", "8:30", "24:00"; 24:00 is the only time past 23:59.
std::optional<pt::time_duration> time_of(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == npos) {
    return std::nullopt;
  }
  const auto hours = number_of(text.substr(0, colon));
  const auto minutes = number_of(text.substr(colon + 1));
  if (!hours || !minutes || *hours < 0 || *hours > 24 || *minutes < 0 || *minutes > 59 ||
      (*hours == 24 && *minutes != 0)) {
    return std::nullopt;
  }
  return pt::hours(*hours) + pt::minutes(*minutes);
}

// "s|08:00|f|12:00" (the two in either order). A finish of 00:00 is the
// midnight that ends the day.
std::optional<XerWorkPeriod> period_of(std::string_view attributes) {
  std::optional<pt::time_duration> start;
  std::optional<pt::time_duration> finish;
  std::size_t pos = 0;
  while (pos <= attributes.size()) {
    const std::size_t key_end = attributes.find('|', pos);
    if (key_end == npos) {
      break;
    }
    const std::string_view key = attributes.substr(pos, key_end - pos);
    std::size_t value_end = attributes.find('|', key_end + 1);
    if (value_end == npos) {
      value_end = attributes.size();
    }
    const std::string_view value = attributes.substr(key_end + 1, value_end - key_end - 1);
    if (key == "s") {
      start = time_of(value);
    } else if (key == "f") {
      finish = time_of(value);
    }
    pos = value_end + 1;
  }
  if (!start || !finish) {
    return std::nullopt;
  }
  if (finish->total_seconds() == 0) {
    finish = pt::hours(24);
  }
  if (*start >= *finish) {
    return std::nullopt;
  }
  return XerWorkPeriod{*start, *finish};
}

// The working periods among the direct children of the list opened at
// `open`, in time order.
std::vector<XerWorkPeriod> periods_of(const Scanner& scanner, std::size_t open, std::size_t limit) {
  std::vector<XerWorkPeriod> periods;
  const std::size_t close = scanner.closing(open);
  const std::size_t end = close == npos ? limit : std::min(close, limit);
  std::size_t pos = open + 1;
  for (;;) {
    // Between entries the files put blanks and DEL characters.
    pos = scanner.nextOpen(pos, end);
    if (pos == npos) {
      break;
    }
    std::string_view attributes;
    if (scanner.periodEntry(pos, end, attributes)) {
      if (auto period = period_of(attributes)) {
        periods.push_back(*period);
      } else {
        TVX_LOG_WARN("Invalid XER working period '{}' (skipping)", attributes);
      }
    }
    const std::size_t child_close = scanner.closing(pos);
    if (child_close == npos || child_close >= end) {
      break;
    }
    pos = child_close + 1;
  }
  std::sort(periods.begin(), periods.end(),
            [](const XerWorkPeriod& a, const XerWorkPeriod& b) { return a.start < b.start; });
  return periods;
}

void read_days_of_week(const Scanner& scanner, std::size_t begin, std::size_t end, ParsedXerCalendar& calendar) {
  for (std::size_t pos = scanner.nextOpen(begin, end); pos != npos;) {
    std::string_view number;
    std::size_t header_end = 0;
    if (!scanner.entryHeader(pos, end, true, number, header_end)) {
      pos = scanner.nextOpen(pos + 1, end);
      continue;
    }
    const auto works = scanner.works(header_end, end);
    const auto day = number_of(number);
    if (works && day) {
      if (*day >= 1 && *day <= 7) {
        const auto index = static_cast<std::size_t>(*day - 1);
        calendar.workDays[index] = *works;
        calendar.workPeriods[index] =
            *works ? periods_of(scanner, header_end - 1, end) : std::vector<XerWorkPeriod>();
      } else {
        TVX_LOG_ERROR("Unknown XER day of week index {}", *day);
      }
    }
    pos = scanner.nextOpen(header_end, end);
  }
}

void read_exceptions(const Scanner& scanner, std::size_t begin, std::size_t end, ParsedXerCalendar& calendar) {
  for (std::size_t pos = scanner.nextOpen(begin, end); pos != npos;) {
    std::string_view serial;
    std::size_t header_end = 0;
    if (!scanner.exceptionHeader(pos, end, serial, header_end)) {
      pos = scanner.nextOpen(pos + 1, end);
      continue;
    }
    const auto works = scanner.works(header_end, end);
    const auto number = number_of(serial);
    if (works && number) {
      if (*number <= last_serial) {
        const DateTime day(serial_origin + boost::gregorian::days(*number));
        calendar.exceptions.emplace(day, *works);
      } else {
        TVX_LOG_WARN("XER calendar exception day {} out of range (skipping)", *number);
      }
    }
    pos = scanner.nextOpen(header_end, end);
  }
}

std::int64_t working_minutes(const std::vector<XerWorkPeriod>& periods) {
  // Periods are in start order; overlaps count once.
  std::int64_t minutes = 0;
  pt::time_duration covered_to = pt::hours(0);
  for (const XerWorkPeriod& period : periods) {
    const pt::time_duration from = std::max(period.start, covered_to);
    if (period.finish > from) {
      minutes += (period.finish - from).total_seconds() / 60;
      covered_to = period.finish;
    }
  }
  return minutes;
}

bool is_weekday(int weekday) { return weekday >= 0 && weekday < 7; }

} // namespace

double ParsedXerCalendar::workingHours(int weekday) const {
  return is_weekday(weekday) ? static_cast<double>(working_minutes(workPeriods[static_cast<std::size_t>(weekday)])) / 60.0
                             : 0.0;
}

std::optional<double> ParsedXerCalendar::commonWorkingHours() const {
  std::optional<std::int64_t> common;
  for (std::size_t day = 0; day < 7; ++day) {
    if (!workDays[day]) {
      continue;
    }
    const std::int64_t minutes = working_minutes(workPeriods[day]);
    if (minutes == 0 || (common && *common != minutes)) {
      return std::nullopt;
    }
    common = minutes;
  }
  if (!common) {
    return std::nullopt;
  }
  return static_cast<double>(*common) / 60.0;
}

std::optional<pt::time_duration> ParsedXerCalendar::firstWorkStart(int weekday) const {
  if (!is_weekday(weekday) || workPeriods[static_cast<std::size_t>(weekday)].empty()) {
    return std::nullopt;
  }
  return workPeriods[static_cast<std::size_t>(weekday)].front().start;
}

std::optional<pt::time_duration> ParsedXerCalendar::lastWorkFinish(int weekday) const {
  if (!is_weekday(weekday) || workPeriods[static_cast<std::size_t>(weekday)].empty()) {
    return std::nullopt;
  }
  const auto& periods = workPeriods[static_cast<std::size_t>(weekday)];
  return std::max_element(periods.begin(), periods.end(),
                          [](const XerWorkPeriod& a, const XerWorkPeriod& b) { return a.finish < b.finish; })
      ->finish;
}

ParsedXerCalendar parseCalendarData(std::string_view text) {
  ParsedXerCalendar calendar;
  if (text.empty()) {
    return calendar;
  }
  const Scanner scanner(text);
  // A section nested inside a section of the same kind that was read already
  // holds nothing new: its entries were read with the outer one. Skipping it
  // keeps the cost linear.
  std::size_t days_read_to = 0;
  std::size_t exceptions_read_to = 0;
  for (std::size_t pos = scanner.nextOpen(0, text.size()); pos != npos;) {
    std::string_view name;
    std::size_t header_end = 0;
    if (!scanner.entryHeader(pos, text.size(), false, name, header_end)) {
      pos = scanner.nextOpen(pos + 1, text.size());
      continue;
    }
    const bool days = name == "DaysOfWeek";
    if (days || name == "Exceptions") {
      std::size_t& read_to = days ? days_read_to : exceptions_read_to;
      const auto [begin, end] = scanner.body(header_end);
      if (begin < end && pos >= read_to) {
        if (days) {
          read_days_of_week(scanner, begin, end, calendar);
        } else {
          read_exceptions(scanner, begin, end, calendar);
        }
        read_to = end;
      }
    }
    // Go on after the header, not after the section: entries nested inside
    // are scanned too.
    pos = scanner.nextOpen(header_end, text.size());
  }
  if (std::none_of(calendar.workDays.begin(), calendar.workDays.end(), [](bool works) { return works; })) {
    for (std::size_t day = 1; day <= 5; ++day) {
      calendar.workDays[day] = true;
    }
  }
  return calendar;
}

} // namespace tvx
