#include "tvx/convert/xer/calendar_data_parser.hpp"

#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>

// One pass over the text with a stack of the open entries: an entry header
// is recognised at its "(", and what a list holds is settled when its ")"
// comes. Runs of entries of no interest share one stack element, so the
// extra memory grows with the nesting of the entries read, never with the
// text's length, and there is no recursion.

namespace tvx {
namespace {

namespace pt = boost::posix_time;

constexpr std::size_t npos = std::string_view::npos;

bool is_word(char c) { return is_ascii_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The day serial numbers of clndr_data count from 30 December 1899.
const Date serial_origin(1899, 12, 30);
constexpr std::int64_t last_serial = 2958465; // 31 December 9999

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Whether the text at pos begins with `literal`; advances past it.
  bool literal(std::size_t& pos, std::string_view literal) const {
    if (text_.size() - pos < literal.size() || text_.substr(pos, literal.size()) != literal) {
      return false;
    }
    pos += literal.size();
    return true;
  }

  // A run of characters of the class at pos; may be empty.
  template <typename Class>
  std::string_view run(std::size_t& pos, Class in_class) const {
    const std::size_t start = pos;
    while (pos < text_.size() && in_class(text_[pos])) {
      ++pos;
    }
    return text_.substr(start, pos - start);
  }

  // "(" digits "||" name "()(" at pos, the name a run of word characters
  // (a section) or of digits (a weekday). Gives the name and the match end.
  bool entryHeader(std::size_t pos, bool digit_name, std::string_view& name, std::size_t& end) const {
    if (!literal(pos, "(") || run(pos, is_ascii_digit).empty() || !literal(pos, "||")) {
      return false;
    }
    name = digit_name ? run(pos, is_ascii_digit) : run(pos, is_word);
    if (name.empty() || !literal(pos, "()(")) {
      return false;
    }
    end = pos;
    return true;
  }

  // "(0||" digits "(d|" digits ")(" at pos: an exception and its day serial.
  bool exceptionHeader(std::size_t pos, std::string_view& serial, std::size_t& end) const {
    if (!literal(pos, "(0||") || run(pos, is_ascii_digit).empty() || !literal(pos, "(d|")) {
      return false;
    }
    serial = run(pos, is_ascii_digit);
    if (serial.empty() || !literal(pos, ")(")) {
      return false;
    }
    end = pos;
    return true;
  }

  // "(" digits "||" digits "(" attributes ")" at pos: a working period entry.
  bool periodEntry(std::size_t pos, std::string_view& attributes) const {
    if (!literal(pos, "(") || run(pos, is_ascii_digit).empty() || !literal(pos, "||") ||
        run(pos, is_ascii_digit).empty() || !literal(pos, "(")) {
      return false;
    }
    attributes = run(pos, [](char c) { return c != '(' && c != ')'; });
    return literal(pos, ")");
  }

  // Whether the entry whose header ends at `end` has children: the second
  // character after the header is not ")". Empty when the text ends at or
  // just after that character: a cut entry counts as absent.
  std::optional<bool> works(std::size_t end) const {
    if (end + 2 >= text_.size()) {
      return std::nullopt;
    }
    return text_[end + 1] != ')';
  }

private:
  std::string_view text_;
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

// What an open entry is to the reader.
enum class Role : std::uint8_t {
  Plain,      // nothing read from it (a run of such entries shares one element)
  Days,       // the list of a "DaysOfWeek" section being read
  Exceptions, // the list of an "Exceptions" section being read
  Weekday,    // the list of a working weekday: its children are its periods
};

struct OpenEntry {
  Role role = Role::Plain;
  // Weekday: the day's index.
  std::uint8_t day = 0;
  // Plain: the entries of the run; Weekday: the header's number in text
  // order, so that a later header of the same day wins.
  std::size_t count = 0;
  // Weekday: where its periods start among those collected.
  std::size_t firstPeriod = 0;
};

class CalendarReader {
public:
  CalendarReader(std::string_view text, ParsedXerCalendar& calendar) : text_(text), scanner_(text), calendar_(calendar) {}

  void read() {
    for (std::size_t pos = 0; pos < text_.size(); ++pos) {
      if (text_[pos] == '(') {
        open(pos);
      } else if (text_[pos] == ')') {
        close();
      }
    }
    // Entries the text leaves open end with it.
    while (!stack_.empty()) {
      close();
    }
  }

private:
  void open(std::size_t pos) {
    if (!stack_.empty() && stack_.back().role == Role::Weekday) {
      readPeriod(pos);
    }
    std::string_view name;
    std::size_t header_end = 0;
    // A section nested inside a section of the same kind holds nothing new:
    // its entries are read with the outer one.
    if (scanner_.entryHeader(pos, false, name, header_end)) {
      if (name == "DaysOfWeek" && days_ == 0) {
        expect(header_end - 1, OpenEntry{Role::Days});
      } else if (name == "Exceptions" && exceptions_ == 0) {
        expect(header_end - 1, OpenEntry{Role::Exceptions});
      }
    }
    if (days_ > 0 && scanner_.entryHeader(pos, true, name, header_end)) {
      readWeekday(name, header_end);
    }
    std::string_view serial;
    if (exceptions_ > 0 && scanner_.exceptionHeader(pos, serial, header_end)) {
      readException(serial, header_end);
    }
    push(pos);
  }

  void close() {
    if (stack_.empty()) {
      return;
    }
    OpenEntry& top = stack_.back();
    if (top.role == Role::Plain && top.count > 1) {
      --top.count;
      return;
    }
    if (top.role == Role::Days) {
      --days_;
    } else if (top.role == Role::Exceptions) {
      --exceptions_;
    } else if (top.role == Role::Weekday) {
      if (latestHeader_[top.day] == top.count) {
        std::vector<XerWorkPeriod> periods(periods_.begin() + static_cast<std::ptrdiff_t>(top.firstPeriod),
                                           periods_.end());
        std::sort(periods.begin(), periods.end(),
                  [](const XerWorkPeriod& a, const XerWorkPeriod& b) { return a.start < b.start; });
        calendar_.workPeriods[top.day] = std::move(periods);
      }
      periods_.resize(top.firstPeriod);
    }
    stack_.pop_back();
  }

  // The "(" at `pos` will open a list with that role.
  void expect(std::size_t pos, OpenEntry entry) {
    expectedAt_ = pos;
    expected_ = entry;
  }

  void push(std::size_t pos) {
    if (pos == expectedAt_) {
      expectedAt_ = npos;
      if (expected_.role == Role::Days) {
        ++days_;
        calendar_.hasDaysOfWeek = true;
      } else if (expected_.role == Role::Exceptions) {
        ++exceptions_;
      } else if (expected_.role == Role::Weekday) {
        expected_.firstPeriod = periods_.size();
      }
      stack_.push_back(expected_);
      return;
    }
    if (!stack_.empty() && stack_.back().role == Role::Plain) {
      ++stack_.back().count;
    } else {
      stack_.push_back(OpenEntry{Role::Plain, 0, 1, 0});
    }
  }

  void readPeriod(std::size_t pos) {
    std::string_view attributes;
    if (!scanner_.periodEntry(pos, attributes)) {
      return;
    }
    if (auto period = period_of(attributes)) {
      periods_.push_back(*period);
    } else {
      TVX_LOG_WARN("Invalid XER working period '{}' (skipping)", attributes);
    }
  }

  void readWeekday(std::string_view number, std::size_t header_end) {
    const auto works = scanner_.works(header_end);
    const auto day = number_of(number);
    if (!works || !day) {
      return;
    }
    if (*day < 1 || *day > 7) {
      TVX_LOG_ERROR("Unknown XER day of week index {}", *day);
      return;
    }
    const auto index = static_cast<std::uint8_t>(*day - 1);
    calendar_.workDays[index] = *works;
    latestHeader_[index] = ++headers_;
    if (*works) {
      expect(header_end - 1, OpenEntry{Role::Weekday, index, headers_, 0});
    } else {
      calendar_.workPeriods[index].clear();
    }
  }

  void readException(std::string_view serial, std::size_t header_end) {
    const auto works = scanner_.works(header_end);
    const auto number = number_of(serial);
    if (!works || !number) {
      return;
    }
    if (*number <= last_serial) {
      const DateTime day(serial_origin + boost::gregorian::days(*number));
      calendar_.exceptions.emplace(day, *works);
    } else {
      TVX_LOG_WARN("XER calendar exception day {} out of range (skipping)", *number);
    }
  }

  std::string_view text_;
  Scanner scanner_;
  ParsedXerCalendar& calendar_;
  std::vector<OpenEntry> stack_;
  // The periods of the open weekday lists, innermost last.
  std::vector<XerWorkPeriod> periods_;
  std::size_t days_ = 0;
  std::size_t exceptions_ = 0;
  std::size_t expectedAt_ = npos;
  OpenEntry expected_;
  std::size_t headers_ = 0;
  std::array<std::size_t, 7> latestHeader_{};
};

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
  CalendarReader(text, calendar).read();
  if (std::none_of(calendar.workDays.begin(), calendar.workDays.end(), [](bool works) { return works; })) {
    for (std::size_t day = 1; day <= 5; ++day) {
      calendar.workDays[day] = true;
    }
  }
  return calendar;
}

} // namespace tvx
