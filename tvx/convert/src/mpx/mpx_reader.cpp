/*
 * Reads an MPX file, a text of records that each begin with a type number, into a project_file.
 * The header gives the delimiter and the code page; then readRecord sends each record to its
 * reader until the bytes end. Settings records change how later values are parsed, and notes,
 * hours and assignments attach to the last calendar, resource, task or assignment read, so the
 * order of records matters. The project calendar and the links are resolved at the end, when the
 * calendars and tasks they may name are known.
 */
#include "tvx/convert/mpx/mpx_reader.hpp"

#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpp/project_moneypunct.hpp"
#include "tvx/convert/mpx/mpx_fields.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"
#include "tvx/convert/text/windows_code_page.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <list>
#include <cstdint>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace mpp {
namespace {

// One field of a file's resource or task definition.
template <class Record>
struct mpx_defined_field {
  const mpx_field_row<Record>* field; // null for a carried field
  // Index into other_fields of a record and into the list of extra field names; -1 for a field
  // that has a member.
  std::int32_t extra_index;
};

// The link field of a task that is used. It is a single one, because resolveDependencies adds the
// opposite direction itself and a second source would double the links.
enum class mpx_dependency_choice { none, predecessor_uids, successor_uids, predecessor_ids, successor_ids };

// One field may hold at most this many bytes; a longer one is damage.
constexpr std::size_t mpx_max_field_bytes = std::size_t{64} << 20;

// One reader serves one file, as position, settings and current objects carry on from record to
// record. The stream and the project file are held by reference and must outlive it. The current
// objects are shared with the project file through counted pointers, so a later record can still
// complete them.
class mpx_reader {
public:
  mpx_reader(std::istream& stream, project_file& file) : stream_(stream), buffer_(stream.rdbuf()), file_(file) {}

  void read();

private:
  // Bytes and fields.
  int get();
  void readField(std::string& value);
  void skipLine();
  [[noreturn]] void fail(std::string expected, std::string found) const {
    // The position is that of the last byte read. For a field that does not parse this is the
    // delimiter or line end after it, not its first character.
    throw format_error(line_, column_, std::move(expected), std::move(found));
  }
  // A record where the file's structure has no place for it.
  [[noreturn]] void failStructure(std::string reason) const {
    throw format_error::because(line_, column_, std::move(reason));
  }

  // Typed fields: read, and when not empty parse and store.
  bool next(std::string& value) {
    // After the end of a record the next byte belongs to the following one, so nothing is read.
    // False tells the caller to keep its default, whereas an empty field inside the record gives
    // true and an empty text.
    if (endOfRecord_) {
      value.clear();
      return false;
    }
    readField(value);
    return true;
  }
  // Put together at each use, so that a value is parsed with the settings in force at that point
  // of the file.
  mpx_value_settings settings() const { return {file_.currency, file_.defaults, file_.date_time}; }
  void storeText(const std::string& text, std::string& member) { member = text; }
  void storeInteger(const std::string& text, std::int32_t& member);
  void storeShort(const std::string& text, std::int16_t& member);
  void storeNumber(const std::string& text, double& member);
  void storeBoolean(const std::string& text, bool& member);
  void storeCurrency(const std::string& text, currency& member);
  void storeRate(const std::string& text, currency& amount, rate_unit_code& unit);
  void storeDuration(const std::string& text, duration& member, units_code units);
  void storePercentage(const std::string& text, double& member);
  void storeTime(const std::string& text, duration& member);
  void storeDate(const std::string& text, date& member);
  void storeConstraint(const std::string& text, std::int32_t& member);
  void storeAccrual(const std::string& text, std::int32_t& member);
  void storeDependencies(const std::string& text, std::vector<predecessor_link>& links);

  // Records.
  void readHeader();
  void readRecord();
  void readCurrencySettings();
  void readDefaultSettings();
  void readDateTimeSettings();
  void readCalendar(bool resourceCalendar);
  void readCalendarHours();
  void readCalendarException();
  void readProjectHeader();
  template <class Record>
  void readDefinition(bool byNumber);
  template <class Record>
  void readFields(Record& value, const std::vector<mpx_defined_field<Record>>& definition);
  template <class Record>
  void storeField(Record& value, const mpx_field_row<Record>& field, const std::string& text);
  // Why a duration field is not taken, or null when it is.
  template <class Record>
  static const char* refusedDuration(const mpx_field_row<Record>& field, const duration& value);
  void readResource();
  void readTask();
  void readNotes(std::string& notes);
  void readAssignment();
  void readWorkgroupFields();
  void readNamedText(std::list<counted_ptr<named_text>>& list);
  void resolveProjectCalendar();
  void resolveDependencies();

  std::istream& stream_;
  std::streambuf* buffer_;
  project_file& file_;
  std::unique_ptr<tvx::WindowsCodePage> codePage_;
  // Replaced by the byte that follows MPX in the header.
  char delimiter_ = ',';
  std::uint32_t line_ = 1;
  std::uint32_t column_ = 0;
  // A line feed still counts as the last column of its own line. The line number moves on with the
  // next byte, so that an error found at a line end names the line it belongs to.
  bool newLinePending_ = false;
  bool endOfRecord_ = false;
  bool atEnd_ = false;
  std::int32_t resourceCount_ = 0;
  std::int32_t taskCount_ = 0;
  // Also the source of the calendars' unique IDs. Base and resource calendars share it, so their
  // numbers differ.
  std::int32_t calendarCount_ = 0;
  std::int32_t assignmentCount_ = 0;
  mpx_dependency_choice dependencies_ = mpx_dependency_choice::none;
  counted_ptr<calendar> currentCalendar_;
  counted_ptr<resource> currentResource_;
  counted_ptr<task> currentTask_;
  counted_ptr<assignment> currentAssignment_;
  std::vector<mpx_defined_field<resource>> resourceDefinition_;
  std::vector<mpx_defined_field<task>> taskDefinition_;
  // The names of the last names record of each kind.
  std::vector<std::string> resourceNames_;
  std::vector<std::string> taskNames_;
  // Needed because assignments and links may name an ID, while the project file is keyed by unique
  // ID.
  std::map<std::int32_t, counted_ptr<resource>> resourcesById_;
  std::map<std::int32_t, counted_ptr<task>> tasksById_;
  std::string field_;
  // The calendar field of the project header record.
  std::string projectCalendar_;
  // One object for the whole file, handed to the parse of each date.
  mpx_year_window years_;
};

// Takes bytes straight from the stream buffer, so reaching the end sets no flag on the stream. The
// end is -1, and a byte is 0 to 255, which lets callers test for both with one integer.
int mpx_reader::get() {
  const int c = buffer_ ? buffer_->sbumpc() : std::char_traits<char>::eof();
  if (c == std::char_traits<char>::eof()) {
    atEnd_ = true;
    return -1;
  }
  if (newLinePending_) {
    newLinePending_ = false;
    ++line_;
    column_ = 0;
  }
  ++column_;
  if (c == '\n') {
    newLinePending_ = true;
  }
  return c;
}

// Reads one field and leaves in endOfRecord_ whether a delimiter or the end of the record followed
// it. Blanks around an unquoted field are dropped. A quoted field may hold delimiters and line
// breaks, and a doubled quote in it stands for one: "a ""b"", c" gives a "b", c.
void mpx_reader::readField(std::string& value) {
  std::string& bytes = value;
  bytes.clear();
  int c = 0;
  do {
    c = get();
  } while (c == ' ' || c == '\t' || c == '\r');
  // The end of the file, a NUL byte and a line feed all end the record and leave the field empty.
  if (c < 0 || c == 0 || c == '\n') {
    endOfRecord_ = true;
  } else if (c == static_cast<unsigned char>(delimiter_)) {
    endOfRecord_ = false;
  } else if (c == '"') {
    for (;;) {
      c = get();
      // Inside quotes a line feed is text, so only the end of the file or a NUL byte shows that
      // the closing quote is absent.
      if (c <= 0) {
        fail("\"", "<end of file>");
      }
      if (c == '"') {
        // Only the next byte tells whether a quote closes the field or begins a pair. For a pair,
        // c now holds the second quote, which is stored below.
        c = get();
        if (c != '"') {
          break;
        }
      }
      if (bytes.size() >= mpx_max_field_bytes) {
        fail("<field>", "<field too long>");
      }
      bytes.push_back(static_cast<char>(c));
    }
    // Whatever stands between the closing quote and the delimiter is dropped.
    while (c > 0 && c != '\n' && c != static_cast<unsigned char>(delimiter_)) {
      c = get();
    }
    endOfRecord_ = c != static_cast<unsigned char>(delimiter_);
  } else {
    for (;;) {
      if (bytes.size() >= mpx_max_field_bytes) {
        fail("<field>", "<field too long>");
      }
      bytes.push_back(static_cast<char>(c));
      c = get();
      if (c <= 0 || c == '\n') {
        endOfRecord_ = true;
        break;
      }
      if (c == static_cast<unsigned char>(delimiter_)) {
        endOfRecord_ = false;
        break;
      }
    }
    // Also removes the carriage return of a line that ends in CR LF.
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\t' || bytes.back() == '\r')) {
      bytes.pop_back();
    }
  }
  // Only text beyond ASCII needs the code page.
  if (codePage_) {
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        // value and bytes are the same string, so the loop has to end as soon as the conversion
        // has replaced it.
        value = codePage_->toUtf8(value);
        break;
      }
    }
  }
}

void mpx_reader::skipLine() {
  int c = 0;
  do {
    c = get();
  } while (c >= 0 && c != '\n');
  // Keeps next from reading into the following record.
  endOfRecord_ = true;
}

// An empty text leaves the member as it is, and so do the other store functions down to
// storeAccrual. Defaults must therefore be set before a record's fields are read.
void mpx_reader::storeInteger(const std::string& text, std::int32_t& member) {
  if (!text.empty() && !parse_mpx_integer(text, member)) {
    fail("<integer>", text);
  }
}

void mpx_reader::storeShort(const std::string& text, std::int16_t& member) {
  std::int32_t value = 0;
  if (!text.empty()) {
    storeInteger(text, value);
    // Keeps the low 16 bits instead of refusing a larger number, so 65535 is stored as -1.
    member = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
  }
}

void mpx_reader::storeNumber(const std::string& text, double& member) {
  if (!text.empty() && !parse_mpx_number(text, settings(), member)) {
    fail("<number>", text);
  }
}

void mpx_reader::storeBoolean(const std::string& text, bool& member) {
  if (!text.empty() && !parse_mpx_boolean(text, member)) {
    fail("<boolean>", text);
  }
}

void mpx_reader::storeCurrency(const std::string& text, currency& member) {
  if (!text.empty() && !parse_mpx_currency(text, file_.currency, member)) {
    fail("<currency>", text);
  }
}

void mpx_reader::storeRate(const std::string& text, currency& amount, rate_unit_code& unit) {
  if (!text.empty() && !parse_mpx_rate(text, file_.currency, amount, unit)) {
    // Only the amount before the slash is quoted in the error, without the unit.
    fail("<rate>", text.substr(0, text.find('/')));
  }
}

void mpx_reader::storeDuration(const std::string& text, duration& member, units_code units) {
  if (!text.empty() && !parse_mpx_duration(text, settings(), units, member)) {
    fail("<duration>", text);
  }
}

void mpx_reader::storePercentage(const std::string& text, double& member) {
  if (!text.empty() && !parse_mpx_percentage(text, settings(), member)) {
    fail("<percentage>", text);
  }
}

void mpx_reader::storeTime(const std::string& text, duration& member) {
  if (!text.empty() && !parse_mpx_time(text, file_.date_time, member)) {
    fail("<time>", text);
  }
}

void mpx_reader::storeDate(const std::string& text, date& member) {
  if (!text.empty() && !parse_mpx_date(text, file_.date_time, member, &years_)) {
    fail("<date>", text);
  }
}

void mpx_reader::storeConstraint(const std::string& text, std::int32_t& member) {
  if (!text.empty() && !parse_mpx_constraint(text, member)) {
    fail("<constraint>", text);
  }
}

void mpx_reader::storeAccrual(const std::string& text, std::int32_t& member) {
  if (!text.empty() && !parse_mpx_accrual(text, member)) {
    fail("<integer>", text);
  }
}

// Splits a list at its commas and each item into a number, a link type of two letters and a lag:
// 3FS+2d,5 is cut into 3, FS and +2d, and then a plain 5. The number goes into task_uid even when
// the field holds IDs, which resolveDependencies translates later. An item without a type or lag
// keeps the defaults of predecessor_link.
void mpx_reader::storeDependencies(const std::string& text, std::vector<predecessor_link>& links) {
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
      item.remove_prefix(1);
    }
    std::size_t digits = 0;
    std::int64_t number = 0;
    while (digits < item.size() && item[digits] >= '0' && item[digits] <= '9') {
      // The number stops growing once it has reached 2 to the power of 31, so a long run of digits
      // cannot overflow the 64 bits. The digits are still counted, because the type begins after
      // them.
      if (number < (std::int64_t{1} << 31)) {
        number = number * 10 + (item[digits] - '0');
      }
      ++digits;
    }
    std::string_view tail = item.substr(digits);
    predecessor_link link;
    if (!tail.empty()) {
      const std::int32_t type = parse_mpx_link_type(tail.substr(0, 2));
      if (type < 0) {
        fail("<dependency list>", text);
      }
      link.type = type;
      tail.remove_prefix(2);
      if (!tail.empty() && !parse_mpx_duration(tail, settings(), file_.defaults.duration_format, link.link_lag)) {
        fail("<dependency list>", text);
      }
    }
    // An item without a number, with 0 or with one beyond 32 bits is dropped without an error,
    // though its type and lag have been parsed by then and may have failed.
    if (digits > 0 && number != 0 && number <= std::numeric_limits<std::int32_t>::max()) {
      link.task_uid = static_cast<std::int32_t>(number);
      link.lag_format = 2;
      links.push_back(std::move(link));
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(comma + 1);
  }
}

void mpx_reader::read() {
  const std::ios::iostate exceptions = stream_.exceptions();
  // With badbit in the mask a stream that is already bad throws here, before a record is read.
  stream_.exceptions(exceptions | std::ios::badbit);
  project_defaults defaults;
  currency_information currency;
  date_time_information dateTime;
  set_header_defaults(defaults, currency, dateTime);
  // The settings of records 10 to 12 hold until the file gives its own.
  file_.defaults.duration_format = 2;
  file_.defaults.work_format = 2;
  // Taken over member by member, so the other defaults of the project file stay as they are until
  // a record 11 sets them.
  file_.defaults.seconds_per_day = defaults.seconds_per_day;
  file_.defaults.seconds_per_week = defaults.seconds_per_week;
  file_.defaults.days_per_month = defaults.days_per_month;
  file_.defaults.default_standard_rate_format = defaults.default_standard_rate_format;
  file_.defaults.default_overtime_rate_format = defaults.default_overtime_rate_format;
  file_.currency = currency;
  file_.date_time = dateTime;
  readHeader();
  // sgetc looks at the next byte without taking it, so a file that ends with a line feed gets no
  // empty record at its end.
  while (buffer_ && buffer_->sgetc() != std::char_traits<char>::eof()) {
    readRecord();
  }
  if (!buffer_) {
    stream_.setstate(std::ios::badbit);
  }
  stream_.exceptions(exceptions);
  // Both steps need the whole file, as the project header can name a calendar and a task can link
  // to a task whose record comes later.
  resolveProjectCalendar();
  resolveDependencies();
  // Made last, because a record 10 may have changed the currency.
  file_.locale = currency_locale(file_.currency);
}

// Reads the letters MPX, one byte as the delimiter, and then creator, version and code page.
// MPX,Planner,4.0,ANSI gives a comma as the delimiter, the version numbers 4 and 0, and the code
// page 1252.
void mpx_reader::readHeader() {
  std::string first;
  for (int i = 0; i < 3; ++i) {
    const int c = get();
    if (c < 0) {
      break;
    }
    first.push_back(static_cast<char>(c));
  }
  if (first != "MPX") {
    fail("MPX", first);
  }
  const int delimiter = get();
  if (delimiter < 0) {
    fail(",", "<end of file>");
  }
  // Must be set before the next field is read, since readField splits by it.
  delimiter_ = static_cast<char>(delimiter);
  std::string creator;
  std::string version;
  std::string codePage;
  next(creator);
  next(version);
  next(codePage);
  file_.file.creator = creator;
  file_.file.code_page = codePage == "ANSI" ? std::string("1252") : codePage;
  const auto leading = [](std::string_view text) {
    // Reads the digits at the front, nine at most so that the value fits into 32 bits, and returns
    // the low 16 bits. A text that does not begin with a digit gives 0.
    std::int32_t value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 9) {
      value = value * 10 + (text[digits] - '0');
      ++digits;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
  };
  const std::size_t stop = version.find('.');
  file_.file.major_version = leading(std::string_view(version).substr(0, stop));
  // In a version without a point the same number serves as major and minor.
  file_.file.minor_version =
      leading(stop == std::string::npos ? std::string_view(version) : std::string_view(version).substr(stop + 1));
  codePage_ = std::make_unique<tvx::WindowsCodePage>(file_.file.code_page);
  // codePage_ was still null when the creator was read, so readField had left its bytes
  // unconverted.
  file_.file.creator = codePage_->toUtf8(creator);
  // A field after the code page is read as the first record's type.
  endOfRecord_ = false;
}

// Reads the record type and hands the remaining fields to the reader for it. An empty type counts
// as 0, so blank lines and lines that start with the delimiter are passed over, while an unknown
// number is a format error.
void mpx_reader::readRecord() {
  readField(field_);
  std::int32_t type = 0;
  if (!field_.empty() && !parse_mpx_integer(field_, type)) {
    fail("<integer>", field_);
  }
  const std::string typeText = field_;
  switch (type) {
  case 0:
    break;
  case 10:
    readCurrencySettings();
    break;
  case 11:
    readDefaultSettings();
    break;
  case 12:
    readDateTimeSettings();
    break;
  case 20:
    readCalendar(false);
    break;
  // Hours and exceptions each have two record numbers, but both act on currentCalendar_, whichever
  // kind of calendar was read last.
  case 25:
  case 56:
    readCalendarHours();
    break;
  case 26:
  case 57:
    readCalendarException();
    break;
  case 30:
    readProjectHeader();
    break;
  case 40:
    readDefinition<resource>(false);
    break;
  case 41:
    readDefinition<resource>(true);
    break;
  case 50:
    readResource();
    break;
  case 51:
    // currentResource_ is null until the first record 50, so notes before it have nowhere to go.
    if (!currentResource_) {
      failStructure("resource notes (record 51) with no resource before them");
    }
    readNotes(currentResource_->notes);
    break;
  case 55:
    readCalendar(true);
    break;
  case 60:
    readDefinition<task>(false);
    break;
  case 61:
    readDefinition<task>(true);
    break;
  case 70:
    readTask();
    break;
  case 71:
    if (!currentTask_) {
      failStructure("task notes (record 71) with no task before them");
    }
    readNotes(currentTask_->notes);
    break;
  case 72:
    if (!currentTask_) {
      failStructure("a recurring task record (72) with no task before it");
    }
    currentTask_->recurring = 1;
    break;
  case 75:
    readAssignment();
    break;
  case 76:
    readWorkgroupFields();
    break;
  case 80:
    readNamedText(file_.project_names);
    break;
  case 81:
    readNamedText(file_.client_links);
    break;
  default:
    fail("<record type>", typeText);
  }
  // Drops the fields its reader did not take. If the record has already ended, its line is used
  // up, and skipping would lose the next record.
  if (!endOfRecord_) {
    skipLine();
  }
}

// A separator of record 10 or 12 is one character that is no digit: one
// that is a digit or longer would run into the numbers it separates, and
// what is written with it would not read back. Such a text keeps the
// default, with a warning.
bool usable_mpx_separator(std::string_view text, const char* what) {
  // An empty field is the usual way to keep the default, so it gives no warning.
  if (text.empty()) {
    return false;
  }
  // The size is counted in bytes after the conversion to UTF-8, so a character beyond ASCII is
  // refused as well.
  if (text.size() == 1 && (text.front() < '0' || text.front() > '9')) {
    return true;
  }
  TVX_LOG_WARN("MPX import: the {} separator '{}' is not one character other than a digit; the default is used", what,
               tvx::printable_text(text));
  return false;
}

void mpx_reader::readCurrencySettings() {
  currency_information& currency = file_.currency;
  // Starts again from the defaults, so a second record 10 takes nothing from the first. The fields
  // have a fixed order, and a record that ends early leaves the rest at these values.
  currency = currency_information{"$", 1, 2, ",", "."};
  std::string text;
  if (next(text) && !text.empty()) {
    currency.symbol = text;
  }
  if (next(text)) {
    storeInteger(text, currency.symbol_position);
  }
  if (next(text)) {
    storeInteger(text, currency.digits);
  }
  if (next(text) && usable_mpx_separator(text, "thousands")) {
    currency.thousands_separator = text;
  }
  if (next(text) && usable_mpx_separator(text, "decimal")) {
    currency.decimal_separator = text;
  }
}

// Gives a project's settings fixed values first and then reads those that record 11 holds, in the
// order of its fields. The duration and work formats are passed on when later records parse their
// durations and work, so a record 11 has no effect on the records before it.
void mpx_reader::readDefaultSettings() {
  project_defaults& defaults = file_.defaults;
  defaults.duration_format = 2;
  defaults.work_format = 2;
  defaults.default_task_type = 0;
  defaults.default_fixed_cost_accrual = 2;
  defaults.baseline_for_earned_value = 0;
  defaults.critical_slack_limit = 0;
  defaults.days_per_month = 20;
  defaults.task_updates_resource = true;
  defaults.splits_in_progress_tasks = true;
  defaults.auto_add_new_resources_and_tasks = true;
  defaults.autolink = true;
  defaults.honor_constraints = true;
  defaults.new_tasks_effort_driven = true;
  defaults.new_tasks_estimated = true;
  defaults.inserted_projects_like_summary = false;
  defaults.default_task_ev_method = false;
  defaults.earned_value_method = false;
  defaults.editable_actual_costs = false;
  defaults.move_completed_ends_back = false;
  defaults.move_completed_ends_forward = false;
  defaults.move_remaining_starts_back = false;
  defaults.move_remaining_starts_forward = false;
  defaults.multiple_critical_paths = false;
  defaults.new_task_start_date = false;
  defaults.spread_actual_cost = false;
  defaults.spread_percent_complete = false;
  // Held in hours here, as the record gives them, and turned into seconds at the end.
  double hoursPerDay = 8;
  double hoursPerWeek = 40;
  std::string text;
  if (next(text)) {
    storeInteger(text, defaults.duration_format);
  }
  if (next(text)) {
    storeInteger(text, defaults.default_task_type);
  }
  if (next(text)) {
    storeInteger(text, defaults.work_format);
  }
  if (next(text)) {
    storeNumber(text, hoursPerDay);
  }
  if (next(text)) {
    storeNumber(text, hoursPerWeek);
  }
  if (next(text)) {
    storeRate(text, defaults.default_standard_rate, defaults.default_standard_rate_format);
  }
  if (next(text)) {
    storeRate(text, defaults.default_overtime_rate, defaults.default_overtime_rate_format);
  }
  if (next(text)) {
    storeBoolean(text, defaults.task_updates_resource);
  }
  if (next(text)) {
    storeBoolean(text, defaults.splits_in_progress_tasks);
  }
  // Hours beyond a year's seconds are damage; keep the values bounded.
  const auto seconds = [](double hours) {
    // The half makes the cast round to the nearest second: 7.5 hours give 27000.5 and then 27000.
    const double value = hours * 3600 + 0.5;
    // Hours below zero become 0, and the upper limit keeps the cast within the 64-bit range.
    return value <= 0 ? std::int64_t{0} : (value > 1e12 ? std::int64_t{1000000000000} : static_cast<std::int64_t>(value));
  };
  defaults.seconds_per_day = duration{false, seconds(hoursPerDay), false};
  defaults.seconds_per_week = duration{false, seconds(hoursPerWeek), false};
}

void mpx_reader::readDateTimeSettings() {
  date_time_information& dateTime = file_.date_time;
  // The start time stands in minutes for now, 480 for 08:00, because the field gives minutes. The
  // finish time is in seconds from the beginning.
  dateTime = date_time_information{0, 0, 0, 1, false, duration{false, 480, false},
                                   duration{false, 17 * 3600, false}, "/", ":", "AM", "PM", 0, 0};
  std::string text;
  if (next(text)) {
    storeInteger(text, dateTime.date_order);
  }
  if (next(text)) {
    bool twentyFour = false;
    storeBoolean(text, twentyFour);
    dateTime.time_format = twentyFour ? 1 : 0;
  }
  if (next(text)) {
    std::int32_t minutes = 0;
    if (!text.empty()) {
      storeInteger(text, minutes);
      dateTime.default_start_time.seconds = minutes;
    }
  }
  if (next(text) && usable_mpx_separator(text, "date")) {
    dateTime.date_separator = text;
  }
  if (next(text) && usable_mpx_separator(text, "time")) {
    dateTime.time_separator = text;
  }
  if (next(text) && !text.empty()) {
    dateTime.am_text = text;
  }
  if (next(text) && !text.empty()) {
    dateTime.pm_text = text;
  }
  if (next(text)) {
    storeShort(text, dateTime.date_format);
  }
  if (next(text)) {
    storeShort(text, dateTime.bar_text_date_format);
  }
  // Turns the start time from minutes into seconds, whether it came from the file or not: 480
  // becomes 28800, and a field of 540 becomes 32400. It has to run exactly once, after the field
  // is read.
  dateTime.default_start_time.seconds *= 60;
}

// Reads the name and the week of a calendar and makes it the current one for the hours and
// exceptions that follow. A base calendar is entered in the project file under its name, whereas a
// resource calendar is held by its resource and does not appear there.
void mpx_reader::readCalendar(bool resourceCalendar) {
  if (resourceCalendar && !currentResource_) {
    failStructure("a resource calendar (record 55) with no resource before it");
  }
  auto value = make_counted<calendar>();
  // The working week and its hours are in place before the fields are read, so a record with only
  // a name still gives a usable calendar.
  set_mpx_calendar_defaults(*value, ++calendarCount_);
  value->name = "Standard";
  std::string text;
  if (next(text) && !text.empty()) {
    value->name = text;
  }
  // One value per week day, Sunday first; an empty one keeps the default for that day.
  for (auto& day : value->week_days) {
    if (next(text)) {
      storeInteger(text, day.day_working);
    }
  }
  if (resourceCalendar) {
    value->is_base_calendar = false;
    value->base_calendar_uid = -1;
    // The base is found by the name the resource gave, among the calendars read so far. If there
    // is none, the base unique ID stays -1.
    const auto base = file_.calendars.find(currentResource_->base_calendar);
    if (base != file_.calendars.end()) {
      value->base_calendar_uid = base->second->uid;
    }
    currentResource_->calendar = value;
  } else {
    file_.calendars.emplace(value->name, value);
  }
  currentCalendar_ = value;
}

// Replaces the working periods of one week day of the current calendar. It leaves day_working
// alone, so hours given for a free day do not make it a working day.
void mpx_reader::readCalendarHours() {
  if (!currentCalendar_) {
    failStructure("calendar hours with no calendar before them");
  }
  std::string text;
  std::int32_t weekday = 0;
  if (next(text)) {
    storeInteger(text, weekday);
  }
  // A missing or empty number leaves 0, which is reported as a format error. Other numbers outside
  // 1 to 7 get a message that names the day.
  if (weekday == 0) {
    fail("<integer>", endOfRecord_ ? "<end of line>" : ",");
  }
  if (weekday < 1 || weekday > 7) {
    failStructure("calendar hours of the week day " + std::to_string(weekday) +
                  ", where 1 to 7 are Sunday to Saturday");
  }
  // The file counts from 1 and the array from 0, so Sunday is 1 in the file and index 0 here.
  calendar_day& day = currentCalendar_->week_days[static_cast<std::size_t>(weekday - 1)];
  std::array<working_time, 3> times{};
  std::int16_t count = 0;
  std::string to;
  // Each turn takes a start and an end. Half a pair, and any pair after the third, is still read
  // to reach the end of the record but not stored, as there is room for three periods.
  while (!endOfRecord_) {
    next(text);
    next(to);
    if (text.empty() || to.empty() || count >= 3) {
      continue;
    }
    storeTime(text, times[static_cast<std::size_t>(count)].from_time);
    storeTime(to, times[static_cast<std::size_t>(count)].to_time);
    ++count;
  }
  // Without a complete pair the day keeps the hours it had. Otherwise the old ones are all
  // replaced: a single pair 08:00 to 12:00 also removes the default afternoon.
  if (count > 0) {
    day.working_time_count = count;
    day.working_times = {};
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      day.working_times[i] = times[i];
    }
  }
}

// Reads first day, last day, working flag and up to three periods, and appends the exception to
// the current calendar. The periods follow the same pair rule as calendar hours, but a count of 0
// is stored too, as there are no earlier hours to keep.
void mpx_reader::readCalendarException() {
  if (!currentCalendar_) {
    failStructure("a calendar exception with no calendar before it");
  }
  auto exception = make_counted<calendar_exception>();
  // A plain run of days from the first to the last.
  exception->type = 1;
  exception->period = 1;
  std::string text;
  if (next(text)) {
    storeDate(text, exception->from_date);
  }
  date to = 0;
  if (next(text)) {
    storeDate(text, to);
  }
  // Without an end date the exception covers its first day only.
  exception->to_date = to == 0 ? exception->from_date : to;
  if (next(text)) {
    storeInteger(text, exception->day.day_working);
  }
  std::string toText;
  std::int16_t count = 0;
  while (!endOfRecord_) {
    next(text);
    next(toText);
    if (text.empty() || toText.empty() || count >= 3) {
      continue;
    }
    auto& period = exception->day.working_times[static_cast<std::size_t>(count)];
    storeTime(text, period.from_time);
    storeTime(toText, period.to_time);
    ++count;
  }
  exception->day.working_time_count = count;
  currentCalendar_->exceptions.push_back(std::move(exception));
}

// Clears the figures and dates of the project and then reads the fields of record 30. The sequence
// of the calls is the sequence of the fields in the file, so one call added or moved shifts all
// values after it.
void mpx_reader::readProjectHeader() {
  project_information& project = file_.project;
  project.calendar_uid = 0;
  project.start_date = project.finish_date = project.current_date = 0;
  project.baseline_start = project.baseline_finish = project.actual_start = project.actual_finish = 0;
  project.cost = project.baseline_cost = project.actual_cost = 0;
  project.percent_complete = project.percent_work_complete = 0;
  project.work.seconds = project.baseline_work.seconds = project.actual_work.seconds = 0;
  project.duration.seconds = project.baseline_duration.seconds = project.actual_duration.seconds = 0;
  project.start_variance.seconds = project.finish_variance.seconds = 0;
  project.revision = 0;
  project.status_date = project.creation_date = 0;
  project.microsoft_project_server_url = false;
  std::string text;
  // An empty text leaves the member as it is, unlike storeText, which would clear it.
  const auto textField = [&](std::string& member) {
    if (next(text) && !text.empty()) {
      member = text;
    }
  };
  // Taken from the settings in force now, so a record 11 has to stand before this record to count
  // for it.
  const std::int32_t durationUnits = file_.defaults.duration_format;
  const std::int32_t workUnits = file_.defaults.work_format;
  textField(project.title);
  textField(project.company);
  textField(project.manager);
  // The project calendar by name, resolved once every calendar is read.
  if (next(text)) {
    projectCalendar_ = text;
  }
  if (next(text)) {
    storeDate(text, project.start_date);
  }
  if (next(text)) {
    storeDate(text, project.finish_date);
  }
  if (next(text)) {
    bool fromFinish = false;
    storeBoolean(text, fromFinish);
    project.schedule_from = fromFinish ? 1 : 0;
  }
  if (next(text)) {
    storeDate(text, project.current_date);
  }
  textField(project.comments);
  // Lists of member pointers keep neighbouring fields of one kind in the order of the file.
  currency* costs[] = {&project.cost, &project.baseline_cost, &project.actual_cost};
  for (currency* member : costs) {
    if (next(text)) {
      storeCurrency(text, *member);
    }
  }
  duration* works[] = {&project.work, &project.baseline_work, &project.actual_work};
  for (duration* member : works) {
    if (next(text)) {
      storeDuration(text, *member, workUnits);
    }
  }
  if (next(text)) {
    storePercentage(text, project.percent_work_complete);
  }
  duration* durations[] = {&project.duration, &project.baseline_duration, &project.actual_duration};
  for (duration* member : durations) {
    if (next(text)) {
      storeDuration(text, *member, durationUnits);
    }
  }
  if (next(text)) {
    storePercentage(text, project.percent_complete);
  }
  date* dates[] = {&project.baseline_start, &project.baseline_finish, &project.actual_start, &project.actual_finish};
  for (date* member : dates) {
    if (next(text)) {
      storeDate(text, *member);
    }
  }
  if (next(text)) {
    storeDuration(text, project.start_variance, durationUnits);
  }
  if (next(text)) {
    storeDuration(text, project.finish_variance, durationUnits);
  }
  textField(project.subject);
  textField(project.author);
  textField(project.keywords);
}

template <class Record>
void mpx_reader::readDefinition(bool byNumber) {
  // Resources and tasks share this code; the flag selects the lists and field sets of the kind
  // being defined.
  constexpr bool tasks = std::is_same_v<Record, task>;
  const std::span<const mpx_field_row<Record>> table = mpx_fields_of<Record>();
  std::vector<mpx_defined_field<Record>>* definitionOfKind = nullptr;
  if constexpr (tasks) {
    definitionOfKind = &taskDefinition_;
  } else {
    definitionOfKind = &resourceDefinition_;
  }
  std::vector<mpx_defined_field<Record>>& definition = *definitionOfKind;
  std::vector<std::string>& extraNames = tasks ? file_.task_field_names : file_.resource_field_names;
  field_set& present = tasks ? file_.task_fields : file_.resource_fields;
  // A new definition replaces the one before it completely. Only the names of the last names
  // record live on, so that a numbers record after it can fall back on them.
  definition.clear();
  extraNames.clear();
  present.reset();
  std::vector<std::string>& names = tasks ? taskNames_ : resourceNames_;
  if (!byNumber) {
    names.clear();
  }
  std::string text;
  while (!endOfRecord_) {
    readField(text);
    if (text.empty()) {
      if (endOfRecord_) {
        // A definition record ending in its delimiter.
        break;
      }
      // An empty field followed by a delimiter would leave a column without a name or number, so
      // it is an error.
      fail("<field>", "");
    }
    const mpx_field_row<Record>* field = nullptr;
    std::string name = text;
    if (byNumber) {
      std::int32_t number = 0;
      if (!parse_mpx_integer(text, number)) {
        fail("<integer>", text);
      }
      field = find_mpx_field(table, number);
      // Each column before this one added one entry, so the size is the index of the current
      // column. Take the names ID and Foo and the numbers 90 and 999, with 999 unknown: column 1
      // becomes the extra field Foo. Without a names record it would be called 999.
      const std::size_t column = definition.size();
      if (!field && column < names.size()) {
        // A number the table does not know keeps its column: the name the
        // names record gave it decides, so that later columns stay in place.
        name = names[column];
        field = find_mpx_field(table, std::string_view(name));
      } else if (!field) {
        name = text;
      } else {
        name = std::string(field->name);
      }
    } else {
      field = find_mpx_field(table, std::string_view(text));
      names.push_back(text);
    }
    // A field with a member is marked as present and parsed later. Others keep their raw text in
    // other_fields, and their names go to the project file at the same index.
    if (field && field->stored()) {
      present.set(static_cast<std::size_t>(field->number));
      definition.push_back({field, -1});
    } else {
      extraNames.push_back(name);
      definition.push_back({nullptr, static_cast<std::int32_t>(extraNames.size() - 1)});
    }
  }
  if constexpr (tasks) {
    // ID and unique ID count as present even without a column of their own, because readTask fills
    // in both.
    present.set(90);
    present.set(98);
    dependencies_ = mpx_dependency_choice::none;
    // The order of the tests is the order of preference: unique IDs before IDs, and predecessors
    // before successors within each. A file with the fields 70 and 75 is thus linked by 75.
    if (present.test(74)) {
      dependencies_ = mpx_dependency_choice::predecessor_uids;
    } else if (present.test(75)) {
      dependencies_ = mpx_dependency_choice::successor_uids;
    } else if (present.test(70)) {
      dependencies_ = mpx_dependency_choice::predecessor_ids;
    } else if (present.test(71)) {
      dependencies_ = mpx_dependency_choice::successor_ids;
    }
  } else {
    // The ID and unique ID of a resource, which readResource fills in when the file has none.
    present.set(40);
    present.set(49);
  }
}

// A task takes no negative time; no duration is longer than any schedule.
template <class Record>
const char* mpx_reader::refusedDuration(const mpx_field_row<Record>& field, const duration& value) {
  if (value.seconds > longest_duration_seconds || value.seconds < -longest_duration_seconds) {
    return "lies beyond ten thousand years";
  }
  // These are a task's duration and its baseline, actual and remaining duration. Others, such as a
  // variance or slack, may be negative, and for resources the same numbers mean other fields.
  const bool timeTaken = std::is_same_v<Record, task> && field.number >= 40 && field.number <= 43;
  if (timeTaken && value.seconds < 0) {
    return "is negative";
  }
  return nullptr;
}

// One stored field's text parsed by its kind into its member.
template <class Record>
void mpx_reader::storeField(Record& value, const mpx_field_row<Record>& field, const std::string& text) {
  // The kind of a row and the type of its member must agree, as std::get throws
  // std::bad_variant_access for another type. The type alone cannot choose the parser, since
  // currency and date are both 64-bit integers and several kinds share the 32-bit ones.
  const auto& member = field.member;
  const auto links = [&](mpx_dependency_choice choice) {
    // Parses only the link field that readDefinition chose; the texts of the other three are
    // passed over.
    if (dependencies_ == choice) {
      storeDependencies(text, value.*std::get<std::vector<predecessor_link> Record::*>(member));
    }
  };
  switch (field.kind) {
  case mpx_value_kind::text: storeText(text, value.*std::get<std::string Record::*>(member)); return;
  case mpx_value_kind::integer: storeInteger(text, value.*std::get<std::int32_t Record::*>(member)); return;
  case mpx_value_kind::work:
    storeDuration(text, value.*std::get<duration Record::*>(member), file_.defaults.work_format);
    return;
  case mpx_value_kind::duration: {
    // Read into a local first, so that a refused value leaves the member untouched.
    duration read;
    storeDuration(text, read, file_.defaults.duration_format);
    if (const char* refused = refusedDuration(field, read)) {
      TVX_LOG_WARN("MPX import: line {}: the {} '{}' {}; the field is left empty", line_, field.name,
                   tvx::escape_cntrl(text), refused);
      ++file_.report.values_left_out;
      return;
    }
    value.*std::get<duration Record::*>(member) = read;
    return;
  }
  case mpx_value_kind::percentage: storePercentage(text, value.*std::get<double Record::*>(member)); return;
  case mpx_value_kind::currency: storeCurrency(text, value.*std::get<std::int64_t Record::*>(member)); return;
  case mpx_value_kind::rate: {
    const auto& rate = std::get<mpx_rate_member<Record>>(member);
    storeRate(text, value.*rate.amount, value.*rate.unit);
    return;
  }
  case mpx_value_kind::date: storeDate(text, value.*std::get<std::int64_t Record::*>(member)); return;
  case mpx_value_kind::flag:
  case mpx_value_kind::yes_no: storeBoolean(text, value.*std::get<bool Record::*>(member)); return;
  case mpx_value_kind::fixed: {
    bool fixed = false;
    storeBoolean(text, fixed);
    value.*std::get<std::int32_t Record::*>(member) = fixed ? 1 : 0;
    return;
  }
  case mpx_value_kind::constraint: storeConstraint(text, value.*std::get<std::int32_t Record::*>(member)); return;
  // Unlike the other parsers this one returns the number itself, and no format error is raised
  // here.
  case mpx_value_kind::priority: value.*std::get<std::int32_t Record::*>(member) = parse_mpx_priority(text); return;
  case mpx_value_kind::accrual: storeAccrual(text, value.*std::get<std::int32_t Record::*>(member)); return;
  case mpx_value_kind::predecessor_ids: links(mpx_dependency_choice::predecessor_ids); return;
  case mpx_value_kind::successor_ids: links(mpx_dependency_choice::successor_ids); return;
  case mpx_value_kind::predecessor_uids: links(mpx_dependency_choice::predecessor_uids); return;
  case mpx_value_kind::successor_uids: links(mpx_dependency_choice::successor_uids); return;
  case mpx_value_kind::carried: return;
  }
}

// The fields of a record 50 or 70 in the order of the last definition.
template <class Record>
void mpx_reader::readFields(Record& value, const std::vector<mpx_defined_field<Record>>& definition) {
  std::string text;
  for (const auto& defined : definition) {
    // A record may be shorter than its definition, and the members left over keep their start
    // values. Fields beyond the definition are skipped by readRecord.
    if (!next(text)) {
      break;
    }
    if (!defined.field) {
      // other_fields must already have one slot for each extra name, which readResource and
      // readTask see to before they call this. Empty texts are stored here too.
      value.other_fields[static_cast<std::size_t>(defined.extra_index)] = text;
    } else if (!text.empty()) {
      storeField(value, *defined.field, text);
    }
  }
}

void mpx_reader::readResource() {
  auto value = make_counted<resource>();
  start_resource(*value, file_.resource_field_names.size());
  value->type = 1;
  readFields(*value, resourceDefinition_);
  // -1 means that the file gave no ID. Such resources are numbered 1, 2, 3 in the order of the
  // file, and a missing unique ID takes the value of the ID.
  if (value->id == -1) {
    value->id = ++resourceCount_;
  }
  if (value->uid == -1) {
    value->uid = value->id;
  }
  file_.resources.emplace(value->uid, value);
  // Assignments look up their resource here, so its record has to come before them. For a repeated
  // ID the first resource stays.
  resourcesById_.emplace(value->id, value);
  currentResource_ = std::move(value);
}

void mpx_reader::readTask() {
  auto value = make_counted<task>();
  start_task(*value);
  // Sized by the definition in force, so that readFields can store extra fields by index.
  value->other_fields.resize(file_.task_field_names.size());
  readFields(*value, taskDefinition_);
  // Numbered in the same way as resources: a missing ID comes from the count, a missing unique ID
  // from the ID.
  if (value->id == -1) {
    value->id = ++taskCount_;
  }
  if (value->uid == -1) {
    value->uid = value->id;
  }
  // For a unique ID already taken, emplace changes nothing and held points to the earlier task.
  // The later task does not get an entry by ID either, so that no link resolves to a task the file
  // does not hold.
  if (const auto [held, added] = file_.tasks.emplace(value->uid, value); !added) {
    TVX_LOG_WARN("MPX import: line {}: task '{}' (ID {}) has the unique ID {} of task '{}' (ID {}) before it; it is "
                 "left out",
                 line_, value->name, value->id, value->uid, held->second->name, held->second->id);
    ++file_.report.tasks_left_out;
  } else if (!tasksById_.emplace(value->id, value).second) {
    TVX_LOG_WARN("MPX import: line {}: task '{}' has the ID {} of a task before it; links by ID name the earlier one",
                 line_, value->name, value->id);
  }
  // Also set for a task that was left out, so that its notes and assignments go to it and not to
  // the task before.
  currentTask_ = std::move(value);
}

void mpx_reader::readNotes(std::string& notes) {
  std::string text;
  if (next(text) && !text.empty()) {
    // A byte 0x7F stands for a line break within notes. It can be replaced after the conversion to
    // UTF-8, because no sequence of several bytes contains it.
    for (char& c : text) {
      if (c == '\x7f') {
        c = '\n';
      }
    }
    notes = std::move(text);
  }
}

// Reads an assignment and attaches it to the current task. Its unique ID is a running number, and
// its resource may be given by ID in the first field or by unique ID in the last.
void mpx_reader::readAssignment() {
  if (!currentTask_) {
    failStructure("a resource assignment (record 75) with no task before it");
  }
  auto value = make_counted<assignment>();
  set_assignment_defaults(*value);
  value->uid = ++assignmentCount_;
  value->task_uid = currentTask_->uid;
  value->resource_uid = -1;
  const std::int32_t workUnits = file_.defaults.work_format;
  std::int32_t resourceId = 0;
  std::string text;
  if (next(text)) {
    storeInteger(text, resourceId);
  }
  if (next(text)) {
    storePercentage(text, value->units);
  }
  duration* works[] = {&value->work, &value->baseline_work, &value->actual_work, &value->overtime_work};
  for (duration* member : works) {
    if (next(text)) {
      storeDuration(text, *member, workUnits);
    }
  }
  currency* costs[] = {&value->cost, &value->baseline_cost, &value->actual_cost};
  for (currency* member : costs) {
    if (next(text)) {
      storeCurrency(text, *member);
    }
  }
  if (next(text)) {
    storeDate(text, value->start);
  }
  if (next(text)) {
    storeDate(text, value->finish);
  }
  if (next(text)) {
    storeDuration(text, value->delay, file_.defaults.duration_format);
  }
  if (next(text)) {
    storeInteger(text, value->resource_uid);
  }
  // A unique ID in the record wins. Otherwise the ID is looked up, except for -1, which leaves the
  // assignment without a resource. Any other ID that no resource has ends the import, as the
  // assignment would point to nothing.
  if (value->resource_uid == -1 && resourceId != -1) {
    const auto found = resourcesById_.find(resourceId);
    if (found == resourcesById_.end()) {
      failStructure("a resource assignment of the resource ID " + std::to_string(resourceId) +
                    ", which no resource before it has");
    }
    value->resource_uid = found->second->uid;
  }
  // The task and currentAssignment_ share one object, so a record 76 after this one completes the
  // assignment inside the task.
  currentTask_->assignments.emplace(value->resource_uid, value);
  currentAssignment_ = std::move(value);
}

void mpx_reader::readWorkgroupFields() {
  if (!currentAssignment_) {
    failStructure("assignment workgroup fields (record 76) with no assignment before them");
  }
  // Changes the last assignment read, with each field left as it is when it is empty or missing.
  assignment& value = *currentAssignment_;
  std::string text;
  if (next(text)) {
    storeInteger(text, value.message_uid);
  }
  if (next(text)) {
    storeBoolean(text, value.confirmed);
  }
  if (next(text)) {
    storeBoolean(text, value.response_pending);
  }
  if (next(text)) {
    storeDate(text, value.update_start);
  }
  if (next(text)) {
    storeDate(text, value.update_finish);
  }
  if (next(text)) {
    storeInteger(text, value.schedule_id);
  }
}

void mpx_reader::readNamedText(std::list<counted_ptr<named_text>>& list) {
  auto value = make_counted<named_text>();
  // next clears its text once the record has ended, so a missing name or value becomes an empty
  // string and the entry is added all the same.
  next(value->name);
  next(value->value);
  list.push_back(std::move(value));
}

// The project calendar is named in the project header; a file may give its
// unique ID instead. Without either the import falls back to a calendar of
// its own choice.
void mpx_reader::resolveProjectCalendar() {
  if (projectCalendar_.empty()) {
    return;
  }
  // The name is tried before the number, so a calendar called 3 is preferred to the calendar with
  // the unique ID 3. A number is taken over without looking for its calendar, and a text that is
  // neither leaves calendar_uid as it was.
  const auto named = file_.calendars.find(projectCalendar_);
  std::int32_t uid = 0;
  if (named != file_.calendars.end() && named->second) {
    file_.project.calendar_uid = named->second->uid;
  } else if (parse_mpx_integer(projectCalendar_, uid)) {
    file_.project.calendar_uid = uid;
  }
}

// Turns the links read in one direction into links in both. IDs are first replaced by unique IDs,
// and then each link is mirrored into the task at its other end. A link whose other task does not
// exist is logged, counted and removed. It must run after the last task is read, as links may
// point forward.
void mpx_reader::resolveDependencies() {
  const bool byId = dependencies_ == mpx_dependency_choice::predecessor_ids ||
                    dependencies_ == mpx_dependency_choice::successor_ids;
  const bool predecessors = dependencies_ == mpx_dependency_choice::predecessor_ids ||
                            dependencies_ == mpx_dependency_choice::predecessor_uids;
  if (dependencies_ == mpx_dependency_choice::none) {
    return;
  }
  // A link to a task the file does not have is left out.
  const auto leaveOut = [this](const task& owner, std::int32_t other, const char* by) {
    TVX_LOG_WARN("MPX import: task '{}' (ID {}) links to the {} {}, which no task of the file has; the link is left "
                 "out",
                 owner.name, owner.id, by, other);
    ++file_.report.links_left_out;
    // Returning true makes std::erase_if remove the link.
    return true;
  };
  // Until now task_uid has held an ID. After this pass it holds a unique ID, so the second pass
  // need not tell the cases apart.
  if (byId) {
    for (auto& entry : file_.tasks) {
      auto& value = entry.second;
      auto& links = predecessors ? value->predecessors : value->successors;
      std::erase_if(links, [&](predecessor_link& link) {
        const auto found = tasksById_.find(link.task_uid);
        if (found == tasksById_.end()) {
          return leaveOut(*value, link.task_uid, "ID");
        }
        link.task_uid = found->second->uid;
        return false;
      });
    }
  }
  // If task 5 has the predecessor 3, task 3 gets the successor 5 with the same type and lag. The
  // mirrored link goes into the opposite kind of list from the one being filtered, so erase_if is
  // not disturbed even when a task links to itself.
  for (auto& entry : file_.tasks) {
    auto& value = entry.second;
    auto& links = predecessors ? value->predecessors : value->successors;
    std::erase_if(links, [&](const predecessor_link& link) {
      const auto other = file_.tasks.find(link.task_uid);
      if (other == file_.tasks.end()) {
        return leaveOut(*value, link.task_uid, "unique ID");
      }
      predecessor_link mirrored;
      mirrored.task_uid = value->uid;
      mirrored.type = link.type;
      mirrored.link_lag = link.link_lag;
      mirrored.lag_format = 2;
      (predecessors ? other->second->successors : other->second->predecessors).push_back(std::move(mirrored));
      return false;
    });
  }
}

} // namespace

// The project file is filled while reading, so after an exception it holds the records read up to
// then.
void read_mpx(std::istream& stream, project_file& file) {
  mpx_reader reader(stream, file);
  reader.read();
}

} // namespace mpp
