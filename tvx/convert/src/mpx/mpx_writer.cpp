/*
 * Writes a project as MPX text: comma-separated records, one to a line, each starting with its
 * record number. write() first settles the columns for resources and tasks and collects the task
 * IDs, then emits the header, the settings, calendars, the project record, resources, tasks and
 * the two lists of names. Values become text through the file's own currency, date and unit
 * settings, and field() then adds the comma, the code page conversion and the quotes. Output
 * gathers in one buffer that goes to the stream at record ends. Records such as notes or
 * assignments name no owner and belong to the record before them, so their order must be kept.
 */
#include "tvx/convert/mpx/mpx_writer.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_fields.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"
#include "tvx/convert/text/windows_code_page.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace mpp {
namespace {

// Bytes collected before they go to the stream in one write.
constexpr std::size_t mpx_write_chunk = std::size_t{1} << 16;

// The last task field the writer writes (later numbers are carried).
constexpr std::int16_t mpx_last_written_task_field = 151;
// The same limit for resources. A field with a higher number gets no column of its own, but its
// name and text can still go out through the carried names.
constexpr std::int16_t mpx_last_written_resource_field = 49;

// A value the reader would change unless it is quoted: the delimiter, a
// quote, a line break, or blanks at either end (which it trims).
bool mpx_needs_quotes(std::string_view value) {
  if (value.empty()) {
    return false;
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(value.front()) || blank(value.back())) {
    return true;
  }
  return value.find_first_of(",\"\n\r") != std::string_view::npos;
}

// ASCII bytes are the same in UTF-8 and in the Windows code pages, so such text can skip the
// conversion.
bool mpx_is_ascii(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

// Holds the stream and the project by reference, so both must outlive it. The records share one
// output buffer and one scratch string, so a state serves one thread at a time.
class mpx_writer::state {
public:
  state(std::ostream& stream, const project_file& file) : stream_(stream), file_(file), page_(file.file.code_page) {}

  void write();

private:
  // Framing.
  void begin(std::int32_t type) { fmt::format_to(std::back_inserter(out_), "{}", type); }
  // The buffer is drained only between records, so it can grow past the chunk size by the length
  // of one record.
  void end() {
    out_.push_back('\n');
    if (out_.size() >= mpx_write_chunk) {
      drain();
    }
  }
  // A failed write shows only in the stream's own state, which the caller can test afterwards.
  void drain() {
    stream_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
  // One field: UTF-8 text in the file's code page, quoted when needed.
  void field(std::string_view utf8);
  // A number cannot contain a delimiter, a quote or a blank, so it goes straight to the buffer.
  void field(std::int64_t value) {
    out_.push_back(',');
    fmt::format_to(std::back_inserter(out_), "{}", value);
  }
  void notes(std::int32_t type, const std::string& text);
  // The result may point into scratch_ and is good only until the next call.
  std::string_view encoded(std::string_view utf8);

  // Values as text.
  std::string number(double value) const;
  std::string currencyText(currency amount) const;
  std::string rateText(currency amount, rate_unit_code unit) const;
  std::string durationText(const duration& value, units_code units) const;
  std::string dateText(date value) const;
  // A task's date: the date, then its time of day unless that is midnight.
  std::string dateTimeText(date value) const;
  std::string timeText(const duration& value) const;
  std::string dependencies(const task& value) const;

  // Records.
  void header();
  void settings();
  void calendarRecords(const calendar& value, std::int32_t first);
  void projectHeader();
  void resourceRecord(const resource& value);
  void taskRecord(const task& value);
  void assignmentRecords(const task& value);
  template <class Record>
  void definitions(const std::vector<const mpx_field_row<Record>*>& columns);
  template <class Record>
  void value(const Record& record, const mpx_field_row<Record>& column);

  std::ostream& stream_;
  const project_file& file_;
  tvx::WindowsCodePage page_;
  std::string out_;
  std::string scratch_;
  // The columns of records 50 and 70, and each task's ID by unique ID.
  std::vector<const mpx_resource_field*> resourceColumns_;
  // The pointers lead into the field tables and own nothing. Definitions and data records both
  // walk these lists, which keeps names and values in step.
  std::vector<const mpx_task_field*> taskColumns_;
  std::unordered_map<std::int32_t, std::int32_t> taskIds_;
};

// Returns the input itself when it is plain ASCII, otherwise a view of scratch_. NUL bytes go
// first, because they count as ASCII and would pass the test below.
std::string_view mpx_writer::state::encoded(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) {
    // The reader ends a record at a NUL byte.
    scratch_.assign(utf8);
    std::erase(scratch_, '\0');
    utf8 = scratch_;
  }
  if (mpx_is_ascii(utf8)) {
    return utf8;
  }
  scratch_ = page_.fromUtf8(utf8);
  return scratch_;
}

// The comma comes before the value, so a record is its number followed by fields, and an empty
// value still holds its place.
void mpx_writer::state::field(std::string_view utf8) {
  out_.push_back(',');
  // One pass tells the common case: ASCII that needs no quotes.
  bool plain = true;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte >= 0x80 || c == ',' || c == '"' || c == '\n' || c == '\r') {
      plain = false;
      break;
    }
  }
  // Blanks inside a text are harmless; at either end they need quotes to survive the reader's
  // trimming.
  if (plain && !utf8.empty() && (utf8.front() == ' ' || utf8.front() == '\t' || utf8.back() == ' ' || utf8.back() == '\t')) {
    plain = false;
  }
  if (plain) {
    out_.append(utf8);
    return;
  }
  const std::string_view bytes = encoded(utf8);
  // The test is made on the final bytes, as the steps in encoded() can change what stands at the
  // ends: "a", a blank and a NUL become "a" with a trailing blank, which needs quotes.
  if (!mpx_needs_quotes(bytes)) {
    out_.append(bytes);
    return;
  }
  // Quotes inside are doubled: a"b is written as "a""b".
  out_.push_back('"');
  for (const char c : bytes) {
    out_.push_back(c);
    if (c == '"') {
      out_.push_back('"');
    }
  }
  out_.push_back('"');
}

// Writes a whole record, or nothing for an empty note. The text is quoted in any case, and a line
// feed becomes the byte 0x7F so that the note stays on one line.
void mpx_writer::state::notes(std::int32_t type, const std::string& text) {
  if (text.empty()) {
    return;
  }
  begin(type);
  out_.append(",\"");
  for (const char c : encoded(text)) {
    if (c == '\n') {
      out_.push_back('\x7f');
    } else {
      out_.push_back(c);
      if (c == '"') {
        out_.push_back('"');
      }
    }
  }
  out_.push_back('"');
  end();
}

// General notation with six significant digits, as printf's %g.
std::string mpx_writer::state::number(double value) const {
  // Infinity and NaN have no form in the file and are written as 0.
  if (!std::isfinite(value)) {
    return "0";
  }
  // Large enough for the longest case, the largest double in fixed notation: 309 digits, a sign, a
  // dot and two decimals.
  char digits[400];
  // Six significant digits; a million and more in full with at most two
  // decimals, never with an exponent, which other readers take only up to
  // the "e" (4.52125e+06 days of work read as 4.5).
  if (std::fabs(value) < 999999.5) {
    // The limit is 999999.5 and not a million because six significant digits round that value up
    // to 1e+06, which would bring the exponent back.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    (void)error;
    return std::string(digits, end);
  }
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  (void)error;
  std::string text(digits, end);
  // The text has a dot and two decimals here, so the trimming stops at the dot at the latest:
  // 1500000.00 becomes 1500000 and keeps its own zeros.
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

// The symbol position is 0 behind the amount, 1 in front, 2 behind with a blank and 3 in front
// with a blank. An amount of -125000 with "$", position 1 and two digits gives "$-12.50", which
// parse_mpx_currency reads back.
std::string mpx_writer::state::currencyText(currency amount) const {
  const currency_information& money = file_.currency;
  std::string text;
  if (money.symbol_position == 1) {
    text += money.symbol;
  } else if (money.symbol_position == 3) {
    text += money.symbol;
    text += ' ';
  }
  // The magnitude as unsigned: the most negative amount has none as signed.
  const std::uint64_t magnitude =
      amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  if (amount < 0) {
    text += '-';
  }
  // The whole units without the thousands separator: other readers take an
  // amount only up to its first separator ("$1,234.00" as 1), and every
  // reader takes the plain digits.
  text += std::to_string(magnitude / 10000);
  // An amount holds four decimals, so more cannot be shown, and a count of 0 or less leaves the
  // fraction out. The rest is cut, not rounded: 123456 with two digits gives 12.34.
  const std::int32_t digits = std::min(money.digits, 4);
  if (digits > 0) {
    text += money.decimal_separator;
    const auto fraction = static_cast<unsigned>(magnitude % 10000);
    const char four[4] = {static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
                          static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    text.append(four, static_cast<std::size_t>(digits));
  }
  if (money.symbol_position == 0) {
    text += money.symbol;
  } else if (money.symbol_position == 2) {
    text += ' ';
    text += money.symbol;
  }
  return text;
}

// Unit 0 means no rate and gives an empty field. Units 2 to 6 pick a letter, so 50000 with unit 3
// ends in "/d"; another unit leaves the slash alone, which parse_mpx_rate takes as hourly.
std::string mpx_writer::state::rateText(currency amount, rate_unit_code unit) const {
  if (unit == 0) {
    return {};
  }
  std::string text = currencyText(amount);
  text += '/';
  static constexpr std::string_view letters = "hdwmy";
  if (unit >= 2 && unit <= 6) {
    text += letters[static_cast<std::size_t>(unit - 2)];
  }
  return text;
}

// Gives a bare number in the unit asked for: 57600 seconds with a day of 28800 are "2". The reader
// must apply the same unit, which the file states in record 11.
std::string mpx_writer::state::durationText(const duration& value, units_code units) const {
  const double unit = mpx_unit_seconds(units, file_.defaults);
  // Catches a file whose day or week length is zero, which would make the division below give
  // infinity or NaN. Written this way the test also catches a NaN unit.
  if (!(unit > 0)) {
    return "0";
  }
  return number(static_cast<double>(value.seconds) / unit);
}

// Writes the day without its time. 0, the value parse_mpx_date gives for no date, becomes an empty
// field, and so does a day after the last one that parser accepts.
std::string mpx_writer::state::dateText(date value) const {
  constexpr std::int64_t last_day = 2932896; // 9999-12-31
  if (value <= 0 || value / 86400 > last_day) {
    return {};
  }
  const mpx_civil_date civil = mpx_civil_from_days(value / 86400);
  const std::string& separator = file_.date_time.date_separator;
  std::string text;
  // Month and day are written without leading zeros, the year with four digits, so that
  // parse_mpx_date does not take it for a short year: 1 July 2003 is 7/1/2003 in the default
  // order.
  const auto append = [&text](std::int64_t number, bool fourDigits) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error;
    for (auto length = end - digits; fourDigits && length < 4; ++length) {
      text.push_back('0');
    }
    text.append(digits, end);
  };
  const std::int64_t first = file_.date_time.date_order == 1 ? civil.day
                             : file_.date_time.date_order == 2 ? civil.year
                                                               : civil.month;
  const std::int64_t second = file_.date_time.date_order == 1 ? civil.month
                              : file_.date_time.date_order == 2 ? civil.month
                                                                : civil.day;
  const std::int64_t third = file_.date_time.date_order == 2 ? civil.day : civil.year;
  append(first, file_.date_time.date_order == 2);
  text += separator;
  append(second, false);
  text += separator;
  append(third, file_.date_time.date_order != 2);
  return text;
}

// The header's date format 0 has a time of day: without it, other readers
// take a task's finish for midnight at the start of its finish day, before
// the day's work.
std::string mpx_writer::state::dateTimeText(date value) const {
  std::string text = dateText(value);
  // The second remainder step keeps the result within 0 to 86399 for negative values too.
  const std::int64_t secondOfDay = ((value % 86400) + 86400) % 86400;
  if (!text.empty() && secondOfDay != 0) {
    text += ' ';
    text += timeText(duration{false, secondOfDay, false});
  }
  return text;
}

// Hours and minutes are kept and seconds dropped; a negative time counts as 0.
std::string mpx_writer::state::timeText(const duration& value) const {
  const std::int64_t seconds = value.seconds < 0 ? 0 : value.seconds;
  // A day's end (24:00) is written as midnight, which the reader takes.
  const std::int64_t hours = (seconds / 3600) % 24;
  const std::int64_t minutes = (seconds / 60) % 60;
  const date_time_information& dateTime = file_.date_time;
  // Any format but 0 is the 24-hour clock, so 61200 seconds give 17:00 there and 5:00 with the PM
  // text otherwise.
  if (dateTime.time_format != 0) {
    return fmt::format("{}{}{:02}", hours, dateTime.time_separator, minutes);
  }
  // Hours 0 and 12 both show as 12, and the suffix tells them apart; parse_mpx_time undoes this.
  const std::int64_t twelve = hours % 12 == 0 ? 12 : hours % 12;
  const std::string& suffix = hours < 12 ? dateTime.am_text : dateTime.pm_text;
  std::string text = fmt::format("{}{}{:02}", twelve, dateTime.time_separator, minutes);
  if (!suffix.empty()) {
    text += ' ';
    text += suffix;
  }
  return text;
}

// The predecessors by task ID, as the reader of the "Predecessors" field
// resolves them; the lag in the duration format's unit with its sign.
std::string mpx_writer::state::dependencies(const task& value) const {
  std::string text;
  for (const predecessor_link& link : value.predecessors) {
    const auto other = taskIds_.find(link.task_uid);
    if (other == taskIds_.end()) {
      TVX_LOG_WARN("MPX export: task {} links to the missing task {}; the link is left out", value.uid,
                   link.task_uid);
      continue;
    }
    // Placed after the check for a missing task, so a link that is left out leaves no stray comma.
    // The commas between links make field() quote the list.
    if (!text.empty()) {
      text += ',';
    }
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, other->second);
    (void)error;
    text.append(digits, end);
    // The codes match the order of link_types in the language table; an unknown one is written as
    // finish-to-start.
    switch (link.type) {
    case 0: text += "FF"; break;
    case 2: text += "SF"; break;
    case 3: text += "SS"; break;
    default: text += "FS"; break;
    }
    const std::int64_t lag = signed_seconds(link.link_lag);
    const double unit = mpx_unit_seconds(file_.defaults.duration_format, file_.defaults);
    // Without a lag the link ends at its type. A unit of zero length drops the lag instead of
    // dividing by it.
    if (lag != 0 && unit > 0) {
      const double count = static_cast<double>(lag) / unit;
      if (std::isfinite(count)) {
        fmt::format_to(std::back_inserter(text), "{:+g}", count);
      }
    }
  }
  return text;
}

// This record starts with the letters MPX in place of a number. It names the code page in which
// the text after it is encoded, so it must come first.
void mpx_writer::state::header() {
  const std::string& named = file_.file.code_page;
  if (!page_.known()) {
    TVX_LOG_WARN("MPX export: the code page '{}' is not known; the file is written in 1252", named);
  }
  out_ += "MPX";
  field(file_.file.creator);
  field(fmt::format("{}.{}", file_.file.major_version, file_.file.minor_version));
  // Names the page actually used, so an unknown name from the project is not passed on.
  field(page_.known() ? std::string_view(named) : std::string_view("1252"));
  end();
}

// Records 10, 11 and 12 hold the currency, unit and date settings by which later values are
// formatted, so they must come before those values. The rates in record 11 already depend on the
// currency in record 10.
void mpx_writer::state::settings() {
  const currency_information& money = file_.currency;
  begin(10);
  field(money.symbol);
  field(money.symbol_position);
  field(money.digits);
  field(money.thousands_separator);
  field(money.decimal_separator);
  end();

  const project_defaults& defaults = file_.defaults;
  begin(11);
  field(defaults.duration_format);
  // Only type 1 is written as 1; other values become 0.
  field(defaults.default_task_type == 1 ? 1 : 0);
  field(defaults.work_format);
  // Day and week lengths go out in hours, so 28800 seconds are 8.
  field(number(static_cast<double>(defaults.seconds_per_day.seconds) / 3600.0));
  field(number(static_cast<double>(defaults.seconds_per_week.seconds) / 3600.0));
  field(rateText(defaults.default_standard_rate, defaults.default_standard_rate_format));
  field(rateText(defaults.default_overtime_rate, defaults.default_overtime_rate_format));
  field(defaults.task_updates_resource ? "1" : "0");
  field(defaults.splits_in_progress_tasks ? "1" : "0");
  end();

  const date_time_information& dateTime = file_.date_time;
  begin(12);
  field(dateTime.date_order);
  field(dateTime.time_format != 0 ? "1" : "0");
  // The default start is written in minutes since midnight: 28800 seconds are 480.
  field(dateTime.default_start_time.seconds / 60);
  field(dateTime.date_separator);
  field(dateTime.time_separator);
  field(dateTime.am_text);
  field(dateTime.pm_text);
  field(dateTime.date_format);
  field(dateTime.bar_text_date_format);
  end();
}

// Records 20, 25, 26 (or 55, 56, 57 for a resource calendar). A file holds
// at most three working times a day; the hours of a day that is not
// working are left out, so that the reader keeps the day as it is.
void mpx_writer::state::calendarRecords(const calendar& value, std::int32_t first) {
  constexpr std::size_t mpx_working_times = 3;
  begin(first);
  field(value.name);
  for (const calendar_day& day : value.week_days) {
    field(day.day_working);
  }
  end();
  for (std::size_t d = 0; d < value.week_days.size(); ++d) {
    const calendar_day& day = value.week_days[d];
    begin(first == 20 ? 25 : 56);
    // Days are numbered from 1 in the file and from 0 in the array.
    field(static_cast<std::int64_t>(d + 1));
    if (day.day_working == day_is_working) {
      // The stored count is not relied on: a negative one is raised to 0 before the cast, which
      // would otherwise make it huge, and the result stays within both the file's limit and the
      // array.
      const auto count = std::min<std::size_t>({static_cast<std::size_t>(std::max<std::int16_t>(day.working_time_count, 0)),
                                                mpx_working_times, day.working_times.size()});
      for (std::size_t t = 0; t < count; ++t) {
        field(timeText(day.working_times[t].from_time));
        field(timeText(day.working_times[t].to_time));
      }
    }
    end();
  }
  for (const auto& exception : value.exceptions) {
    // An empty entry has nothing to write and is skipped.
    if (!exception) {
      continue;
    }
    begin(first == 20 ? 26 : 57);
    field(dateText(exception->from_date));
    // An exception of a single day leaves its end empty.
    field(exception->to_date == exception->from_date ? std::string() : dateText(exception->to_date));
    field(exception->day.day_working);
    const auto count = std::min<std::size_t>(
        {static_cast<std::size_t>(std::max<std::int16_t>(exception->day.working_time_count, 0)), mpx_working_times,
         exception->day.working_times.size()});
    for (std::size_t t = 0; t < count; ++t) {
      field(timeText(exception->day.working_times[t].from_time));
      field(timeText(exception->day.working_times[t].to_time));
    }
    end();
  }
}

// A field has no name here, its position is its meaning, so the order must not change and an
// absent value must still be written as an empty field.
void mpx_writer::state::projectHeader() {
  const project_information& p = file_.project;
  const units_code durations = file_.defaults.duration_format;
  const units_code work = file_.defaults.work_format;
  begin(30);
  field(p.title);
  field(p.company);
  field(p.manager);
  // The project calendar by name; its unique ID when no calendar has it.
  if (const auto calendar = find_calendar_by_uid(file_, p.calendar_uid)) {
    field(calendar->name);
  } else {
    field(p.calendar_uid);
  }
  field(dateText(p.start_date));
  field(dateText(p.finish_date));
  field(p.schedule_from != 0 ? "1" : "0");
  field(dateText(p.current_date));
  field(p.comments);
  field(currencyText(p.cost));
  field(currencyText(p.baseline_cost));
  field(currencyText(p.actual_cost));
  // Amounts of work use the work unit, and durations and variances use the duration unit; both
  // units are stated in record 11.
  field(durationText(p.work, work));
  field(durationText(p.baseline_work, work));
  field(durationText(p.actual_work, work));
  // Percentages are written without a percent sign, a form that parse_mpx_percentage takes as it
  // stands.
  field(number(p.percent_work_complete));
  field(durationText(p.duration, durations));
  field(durationText(p.baseline_duration, durations));
  field(durationText(p.actual_duration, durations));
  field(number(p.percent_complete));
  field(dateText(p.baseline_start));
  field(dateText(p.baseline_finish));
  field(dateText(p.actual_start));
  field(dateText(p.actual_finish));
  field(durationText(p.start_variance, durations));
  field(durationText(p.finish_variance, durations));
  field(p.subject);
  field(p.author);
  field(p.keywords);
  end();
}

namespace {

// The stored fields a record carries, in column order, with the four
// dependency fields as one.
template <class Record>
std::vector<const mpx_field_row<Record>*> mpx_written_fields(const project_file& file) {
  // One body serves both record types; this flag picks the table, the set of present fields and
  // the limit that belong together.
  constexpr bool tasks = std::is_same_v<Record, task>;
  const std::span<const mpx_field_row<Record>> table = mpx_fields_of<Record>();
  std::vector<const mpx_field_row<Record>*> columns;
  const field_set& present = tasks ? file.task_fields : file.resource_fields;
  const std::int16_t last = tasks ? mpx_last_written_task_field : mpx_last_written_resource_field;
  bool dependencies = false;
  for (const auto& entry : table) {
    // The reader adds the ID and unique ID to every definition; so does
    // the writer, which makes what it writes read back as it was.
    const bool identity = tasks ? entry.number == 90 || entry.number == 98 : entry.number == 40 || entry.number == 49;
    // The limit is tested before the set, so a number above it is not used as an index there. The
    // ID fields pass even when the set does not contain them.
    if (!entry.stored() || entry.number > last || !(identity || present.test(static_cast<std::size_t>(entry.number)))) {
      continue;
    }
    // Whichever of the four comes first in the table sets the place of the single column, and the
    // others are skipped. The row of field 70 stands for them all, so one list of predecessors is
    // written.
    if (tasks && is_mpx_dependency_field(entry.number)) {
      if (dependencies) {
        continue;
      }
      dependencies = true;
      columns.push_back(find_mpx_field(table, std::int32_t{70}));
      continue;
    }
    columns.push_back(&entry);
  }
  return columns;
}

} // namespace

// Records 40 and 41 (60 and 61): by name, then by number when every
// carried name has a number, so that both describe the same columns.
template <class Record>
void mpx_writer::state::definitions(const std::vector<const mpx_field_row<Record>*>& columns) {
  // The columns come first and the carried names after them, the order in which taskRecord and
  // resourceRecord write their values. Changing it here alone would shift values under the wrong
  // headings.
  constexpr bool tasks = std::is_same_v<Record, task>;
  const std::span<const mpx_field_row<Record>> table = mpx_fields_of<Record>();
  const std::vector<std::string>& carried = tasks ? file_.task_field_names : file_.resource_field_names;
  begin(tasks ? 60 : 40);
  for (const auto* column : columns) {
    field(column->name);
  }
  for (const std::string& name : carried) {
    field(name);
  }
  end();
  // The numbers are looked up before the second record is begun, because text already in the
  // buffer is not taken back. One unknown name leaves the record by name on its own.
  std::vector<std::int16_t> carriedNumbers;
  for (const std::string& name : carried) {
    const auto* entry = find_mpx_field(table, std::string_view(name));
    if (!entry) {
      return;
    }
    carriedNumbers.push_back(entry->number);
  }
  begin(tasks ? 61 : 41);
  for (const auto* column : columns) {
    field(column->number);
  }
  for (const std::int16_t number : carriedNumbers) {
    field(number);
  }
  end();
}

// One stored field's member formatted by its kind.
template <class Record>
void mpx_writer::state::value(const Record& record, const mpx_field_row<Record>& column) {
  // The column's kind must agree with the type of member pointer it holds; std::get throws
  // std::bad_variant_access if it does not.
  const auto& member = column.member;
  const auto flag = [&](std::string_view yes, std::string_view no) {
    field(record.*std::get<bool Record::*>(member) ? yes : no);
  };
  switch (column.kind) {
  case mpx_value_kind::text: field(record.*std::get<std::string Record::*>(member)); return;
  case mpx_value_kind::integer:
  // The conversion to int64 selects the overload for numbers. Accruals go out as numbers too,
  // which parse_mpx_accrual accepts.
  case mpx_value_kind::accrual: field(std::int64_t{record.*std::get<std::int32_t Record::*>(member)}); return;
  case mpx_value_kind::work:
    field(durationText(record.*std::get<duration Record::*>(member), file_.defaults.work_format));
    return;
  case mpx_value_kind::duration:
    field(durationText(record.*std::get<duration Record::*>(member), file_.defaults.duration_format));
    return;
  case mpx_value_kind::percentage: field(number(record.*std::get<double Record::*>(member))); return;
  case mpx_value_kind::currency: field(currencyText(record.*std::get<std::int64_t Record::*>(member))); return;
  // A rate needs two members, the amount and its unit, and so has a member type of its own.
  case mpx_value_kind::rate: {
    const auto& rate = std::get<mpx_rate_member<Record>>(member);
    field(rateText(record.*rate.amount, record.*rate.unit));
    return;
  }
  // Dates in these records keep their time of day, while the project, calendar and assignment
  // records write the day alone.
  case mpx_value_kind::date: field(dateTimeText(record.*std::get<std::int64_t Record::*>(member))); return;
  case mpx_value_kind::flag: flag("1", "0"); return;
  case mpx_value_kind::yes_no: flag("YES", "NO"); return;
  case mpx_value_kind::fixed: field(record.*std::get<std::int32_t Record::*>(member) == 1 ? "YES" : "NO"); return;
  case mpx_value_kind::constraint: field(mpx_constraint_text(record.*std::get<std::int32_t Record::*>(member))); return;
  case mpx_value_kind::priority: {
    // 500 is written as a word and other priorities as digits. parse_mpx_priority reads both, and
    // a value within 16 bits comes back unchanged.
    const std::int32_t priority = record.*std::get<std::int32_t Record::*>(member);
    field(priority == 500 ? std::string("Medium") : std::to_string(priority));
    return;
  }
  case mpx_value_kind::predecessor_ids:
  case mpx_value_kind::successor_ids:
  case mpx_value_kind::predecessor_uids:
  case mpx_value_kind::successor_uids:
    // dependencies() takes a task, so the call must not be compiled for resources; a plain if
    // would not prevent that.
    if constexpr (std::is_same_v<Record, task>) {
      field(dependencies(record));
    } else {
      field(std::string_view());
    }
    return;
  // The empty field keeps the later columns in their places.
  case mpx_value_kind::carried: field(std::string_view()); return;
  }
}

// The notes and the resource's own calendar follow at once, as their records carry no resource ID
// and belong to the record 50 before them.
void mpx_writer::state::resourceRecord(const resource& value) {
  begin(50);
  for (const mpx_resource_field* column : resourceColumns_) {
    // The parameter hides the member function of the same name, hence `this`.
    this->value(value, *column);
  }
  // A field is written for each carried name even when the resource has fewer texts, so that
  // records and definitions have the same number of columns.
  for (std::size_t i = 0; i < file_.resource_field_names.size(); ++i) {
    field(i < value.other_fields.size() ? std::string_view(value.other_fields[i]) : std::string_view());
  }
  end();
  notes(51, value.notes);
  if (value.calendar) {
    calendarRecords(*value.calendar, 55);
  }
}

// Notes, the recurring mark and the assignments depend on their place after this record 70; they
// do not repeat the task's ID.
void mpx_writer::state::taskRecord(const task& value) {
  begin(70);
  for (const mpx_task_field* column : taskColumns_) {
    this->value(value, *column);
  }
  for (std::size_t i = 0; i < file_.task_field_names.size(); ++i) {
    field(i < value.other_fields.size() ? std::string_view(value.other_fields[i]) : std::string_view());
  }
  end();
  notes(71, value.notes);
  // A task with a recurring ID gets a record 72 that holds it. One that only has the mark gets
  // record 72 with no field, and other tasks get none.
  if (value.recurring_id != 0) {
    begin(72);
    field(value.recurring_id);
    end();
  } else if (value.recurring != 0) {
    begin(72);
    end();
  }
  assignmentRecords(value);
}

// Records 75 and 76 in resource unique ID order. An assignment whose
// resource is missing is left out with its workgroup record, which would
// otherwise describe the assignment before it.
void mpx_writer::state::assignmentRecords(const task& value) {
  std::vector<const assignment*> ordered;
  for (const auto& [key, item] : value.assignments) {
    if (item) {
      ordered.push_back(item.get());
    }
  }
  // Sorting makes the order independent of the keys in the container, and the stable sort keeps
  // the container's order among equal unique IDs.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const assignment* a, const assignment* b) { return a->resource_uid < b->resource_uid; });
  const units_code work = file_.defaults.work_format;
  for (const assignment* a : ordered) {
    // A resource entry that exists but is empty counts as missing, since its ID is needed below.
    const auto owner = file_.resources.find(a->resource_uid);
    if (owner == file_.resources.end() || !owner->second) {
      continue;
    }
    begin(75);
    // The resource is named twice, by its ID here and by its unique ID in the last field.
    field(owner->second->id);
    field(number(a->units));
    field(durationText(a->work, work));
    field(durationText(a->baseline_work, work));
    field(durationText(a->actual_work, work));
    field(durationText(a->overtime_work, work));
    field(currencyText(a->cost));
    field(currencyText(a->baseline_cost));
    field(currencyText(a->actual_cost));
    field(dateText(a->start));
    field(dateText(a->finish));
    field(durationText(a->delay, file_.defaults.duration_format));
    field(a->resource_uid);
    end();
    // The workgroup record has no resource field and must follow its record 75 directly. A message
    // ID of 0 means there is none to write.
    if (a->message_uid != 0) {
      begin(76);
      field(a->message_uid);
      field(a->confirmed ? "1" : "0");
      field(a->response_pending ? "1" : "0");
      field(dateText(a->update_start));
      field(dateText(a->update_finish));
      field(a->schedule_id);
      end();
    }
  }
}

// A second call would send a second complete file to the same stream.
void mpx_writer::state::write() {
  resourceColumns_ = mpx_written_fields<resource>(file_);
  taskColumns_ = mpx_written_fields<task>(file_);
  // IDs are collected before any task is written, because a task may name a predecessor that comes
  // later in the container. An empty entry gets no ID, so links to it are left out with a warning.
  taskIds_.reserve(file_.tasks.size());
  for (const auto& [uid, value] : file_.tasks) {
    if (value) {
      taskIds_.emplace(uid, value->id);
    }
  }
  header();
  settings();
  for (const auto& [name, value] : file_.calendars) {
    if (value) {
      calendarRecords(*value, 20);
    }
  }
  projectHeader();
  // The definitions precede their records, whose values can be matched to fields only through
  // them.
  definitions(resourceColumns_);
  for (const auto& [uid, value] : file_.resources) {
    if (value) {
      resourceRecord(*value);
    }
  }
  definitions(taskColumns_);
  for (const auto& [uid, value] : file_.tasks) {
    if (value) {
      taskRecord(*value);
    }
  }
  // The two lists have the same layout, and the address of the list decides between record 80 and
  // 81.
  for (const auto* list : {&file_.project_names, &file_.client_links}) {
    for (const auto& entry : *list) {
      if (!entry) {
        continue;
      }
      begin(list == &file_.project_names ? 80 : 81);
      field(entry->name);
      field(entry->value);
      end();
    }
  }
  // end() drains only full chunks, so the remainder must go out here, or the end of the file would
  // be lost.
  drain();
  stream_.flush();
}

// Keeps references to the stream and the project, so both must live until the last call of
// write().
mpx_writer::mpx_writer(std::ostream& stream, const project_file& file)
    : state_(std::make_unique<state>(stream, file)) {}
// Defined here because state must be a complete type where its owner deletes it, and it is
// complete only in this source.
mpx_writer::~mpx_writer() = default;
void mpx_writer::write() { state_->write(); }

// Creates a writer for one file; it ends with the call, so its references to the arguments cannot
// outlast them.
void write_mpx(std::ostream& stream, const project_file& file) {
  mpx_writer writer(stream, file);
  writer.write();
}

} // namespace mpp
