/*
 * Writes a project model as an XML document, section by section in a fixed order. A hidden state
 * object builds lines in a string buffer, and the section methods use its small element writers
 * for indentation, escaping and number formats. The buffer goes to the stream only at the end of a
 * line, once it is large enough, or when a public call ends. Elements whose value formats to
 * nothing are left out. The model is only read, and null entries in its collections are skipped.
 */
#include "tvx/convert/msxml/msxml_writer.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/msxml/msxml_values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace mpp {
namespace {

// The buffer size, in bytes, at which lineDone passes the text on. It is a threshold and not a
// limit: one long line may take the buffer past it.
constexpr std::size_t msxml_write_chunk = std::size_t{1} << 16;
constexpr std::string_view msxml_namespace = "http://schemas.microsoft.com/project";

// Elements a task's carried values may not take the name of: the writer
// writes them itself (CalendarUID, IsNull, DurationFormat) or the reader
// would read them into a member.
constexpr std::array<std::string_view, 40> msxml_task_element_names{
    "ActualCost", "Cost", "PercentComplete", "RemainingCost",
    "ActualDuration", "ActualFinish", "ActualStart", "Baseline", "CalendarUID", "ConstraintDate",
    "ConstraintType", "Contact", "CreateDate", "Duration", "DurationFormat", "EarlyFinish",
    "EarlyStart", "EffortDriven", "ExtendedAttribute", "ID", "IsNull", "LateFinish",
    "LateStart", "Milestone", "Name", "Notes", "OutlineCode", "OutlineLevel",
    "OutlineNumber", "PhysicalPercentComplete", "PredecessorLink", "Priority", "RemainingDuration", "Summary",
    "Type", "UID", "WBS", "Critical", "Start", "Finish"};

// Ignores case for ASCII letters only. The sizes are compared first because std::equal is given no
// end for `b` and would otherwise read past a shorter one.
bool msxml_same_name(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

bool msxml_is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The element name of a carried field: its letters and digits. Empty when
// that gives no valid name or one the writer keeps for itself.
std::string msxml_carried_element(std::string_view name) {
  std::string element;
  for (const char c : name) {
    if (msxml_is_alnum(c)) {
      element.push_back(c);
    }
  }
  // An XML name cannot begin with a digit, so "1st Note" gives no element.
  if (element.empty() || (element.front() >= '0' && element.front() <= '9')) {
    return {};
  }
  // The comparison uses the stripped name, because "Actual Cost" only collides with ActualCost
  // once its space is gone.
  for (const std::string_view taken : msxml_task_element_names) {
    if (msxml_same_name(element, taken)) {
      return {};
    }
  }
  return element;
}

// One UTF-8 sequence at `at`: its code point and length, or length 0 for
// bytes that are not UTF-8.
std::pair<char32_t, std::size_t> msxml_decode(std::string_view text, std::size_t at) {
  // `at` must lie inside the text, since the first byte is read before any length check. Going
  // through unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    return {lead, 1};
  }
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0xF5 and above lie past the last
  // code point, so no branch takes them.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    return {0, 0};
  }
  // A sequence cut off by the end of the text counts as invalid, which also keeps the loop below
  // within bounds.
  if (at + length > text.size()) {
    return {0, 0};
  }
  // Each further byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      return {0, 0};
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Refuses code points written with more bytes than needed, those past 0x10FFFF and the surrogate
  // halves, which the lead byte alone cannot rule out.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {0, 0};
  }
  return {code, length};
}

// The characters XML 1.0 permits. Tab, line feed and carriage return are the only ones allowed
// below 0x20, and U+FFFE and U+FFFF are excluded.
bool msxml_allowed(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The type is the index into the table, so 2 becomes 6 and 4 becomes 2. Each code appears once, so
// no two types in the range merge. Anything outside 0 to 7 becomes 0.
std::int32_t msxml_constraint_code(std::int32_t type) {
  static constexpr std::array<std::int32_t, 8> codes{0, 1, 6, 7, 2, 3, 4, 5};
  return type >= 0 && type < 8 ? codes[static_cast<std::size_t>(type)] : 0;
}

// Must stay in step with msxml_rate_unit, which maps 7 back to 6. Any other unit not listed is
// written as 2.
std::int32_t msxml_rate_format(rate_unit_code unit) {
  switch (unit) {
  case 1:
  case 3:
  case 4:
  case 5:
    return unit;
  case 6:
    return 7;
  default:
    return 2;
  }
}

// Units 0 to 4 go up by one and 5 becomes 7. Units 2 have no case of their own because the default
// already gives 3, as it does for unknown units.
std::int32_t msxml_work_format_code(units_code units) {
  switch (units) {
  case 0: return 1;
  case 1: return 2;
  case 3: return 4;
  case 4: return 5;
  case 5: return 7;
  default: return 3;
  }
}

// Swaps 0 with 1 and 2 with 3; any other position becomes 0.
std::int32_t msxml_symbol_position_code(std::int32_t position) {
  switch (position) {
  case 0: return 1;
  case 1: return 0;
  case 2: return 3;
  case 3: return 2;
  default: return 0;
  }
}

// Only 1 and 2 pass unchanged; every other type becomes 0.
std::int32_t msxml_task_type_code(std::int32_t type) { return type == 1 || type == 2 ? type : 0; }
// 2 is the fallback for links, so a type outside 0 to 3 is written as 2.
std::int32_t msxml_link_type_code(std::int32_t type) { return type == 0 || type == 1 || type == 3 ? type : 2; }

} // namespace

// Gives the uids of the non-null tasks with predecessors ahead of the tasks that depend on them.
// It is a depth-first walk that starts from each task in the model's order. With tasks 1, 2 and 3,
// where 1 depends on 3, the result is 3, 1, 2. Each task comes out exactly once. In a cycle no
// order can satisfy every link, so the link that closes the loop is passed over.
std::vector<std::int32_t> msxml_task_order(const project_file& model) {
  std::vector<std::pair<std::int32_t, const task*>> tasks;
  tasks.reserve(model.tasks.size());
  for (const auto& [uid, value] : model.tasks) {
    if (value) {
      tasks.emplace_back(uid, value.get());
    }
  }
  enum : std::uint8_t { waiting, on_the_way, written };
  std::vector<std::uint8_t> marks(tasks.size(), waiting);
  const auto position = [&](std::int32_t uid) -> std::size_t {
    // The binary search needs `tasks` in ascending uid order, which it takes from the iteration
    // order of model.tasks. An unknown uid gives tasks.size(), which the caller treats as no task.
    const auto found = std::lower_bound(tasks.begin(), tasks.end(), uid,
                                        [](const auto& entry, std::int32_t key) { return entry.first < key; });
    return found != tasks.end() && found->first == uid ? static_cast<std::size_t>(found - tasks.begin())
                                                       : tasks.size();
  };
  std::vector<std::int32_t> order;
  order.reserve(tasks.size());
  // Each entry: a task on the way and the next of its predecessors to visit.
  std::vector<std::pair<std::size_t, std::size_t>> stack;
  // The walk keeps its own stack, so a long chain of predecessors does not deepen the call stack.
  for (std::size_t root = 0; root < tasks.size(); ++root) {
    if (marks[root] != waiting) {
      continue;
    }
    marks[root] = on_the_way;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      // These are references into the top of the stack, so advancing `next` updates the entry
      // itself. They may dangle after emplace_back below, which is why the loop continues at once
      // without touching them again.
      auto& [index, next] = stack.back();
      const auto& links = tasks[index].second->predecessors;
      if (next < links.size()) {
        const std::size_t other = position(links[next++].task_uid);
        // Links to absent or null tasks are skipped. So are tasks already marked, whether finished
        // or still on the stack; the second case is what ends a cycle.
        if (other < tasks.size() && marks[other] == waiting) {
          marks[other] = on_the_way;
          stack.emplace_back(other, 0);
        }
        continue;
      }
      // Reached once all predecessors have been visited. `index` lives in the stack entry, so both
      // uses have to come before pop_back.
      marks[index] = written;
      order.push_back(tasks[index].first);
      stack.pop_back();
    }
  }
  return order;
}

// Holds the buffer and the nesting depth shared by all sections. Nothing appended here reaches the
// stream until drain runs, so each path that starts from a public method has to end with it.
class xml_writer::state {
public:
  // Both arguments are kept as references and must outlive the writer.
  state(std::ostream& output, const project_file& model) : output_(output), model_(model) {}

  void write();
  void writeProject();
  void writeOutlineCodes();
  void writeExtendedAttributes();
  void writeCalendars();
  void writeTasks();
  void writeResources();
  void writeAssignments();

  // Opens an element that holds other elements, on a line of its own. It must be matched by end
  // with the same name, which is not checked. Names go out unescaped here and in the other
  // methods.
  void start(std::string_view name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += ">\n";
    ++level_;
  }
  void end(std::string_view name) {
    // The level drops before the indent is written, so the closing tag lines up with its opening
    // tag.
    --level_;
    indent();
    out_ += "</";
    out_ += name;
    out_ += ">\n";
    lineDone();
  }
  // Empty text leaves the element out, so an absent value and an empty one look the same in the
  // output.
  void text(std::string_view name, std::string_view value) {
    if (value.empty()) {
      return;
    }
    open(name);
    escape(value);
    close(name);
  }
  // A value that needs no escaping, written by `append` into the line.
  template <class Append>
  void formatted(std::string_view name, Append append) {
    // Remembers where the line began so that it can be taken back. This works because the buffer
    // is not drained between here and close; draining in the middle of a line would make `mark`
    // point at the wrong place.
    const std::size_t mark = out_.size();
    open(name);
    const std::size_t start = out_.size();
    append(out_);
    // The callback appended nothing, as append_msxml_date_time does for a zero date, so the
    // opening tag and its indent are removed again.
    if (out_.size() == start) {
      out_.resize(mark);
      return;
    }
    close(name);
  }
  // Zero is written like any other number; callers that want it left out must test for it first.
  void integer(std::string_view name, std::int64_t value) {
    formatted(name, [value](std::string& out) {
      char digits[24];
      const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
      (void)error;
      out.append(digits, end);
    });
  }
  void boolean(std::string_view name, bool value) {
    formatted(name, [value](std::string& out) { out.push_back(value ? '1' : '0'); });
  }
  // Keeps six significant digits: 33.3333333 becomes "33.3333" and 1234567 becomes "1.23457e+06".
  // std::to_chars always uses a point for decimals, whatever the locale.
  void number(std::string_view name, double value) {
    formatted(name, [value](std::string& out) {
      // XML readers would not take "inf" or "nan" as a number, so such values are written as 0.
      if (!std::isfinite(value)) {
        out.push_back('0');
        return;
      }
      char digits[32];
      const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
      (void)error;
      out.append(digits, end);
    });
  }
  // Writes the amount as it is held, in ten-thousandths with four decimals. Use cost for elements
  // that are read in cents.
  void money(std::string_view name, currency amount) {
    formatted(name, [amount](std::string& out) { append_msxml_currency(out, amount); });
  }
  // Costs in cents, as the reader takes them (rates stay in currency units).
  void cost(std::string_view name, currency amount) {
    // Clamping before the multiplication keeps it from overflowing. An amount of 12.50 is held as
    // 125000, becomes 12500000 and is written as "1250.0000".
    constexpr currency largest = std::numeric_limits<currency>::max() / 100;
    money(name, std::clamp(amount, -largest, largest) * 100);
  }
  void dateTime(std::string_view name, date value) {
    formatted(name, [value](std::string& out) { append_msxml_date_time(out, value); });
  }
  void time(std::string_view name, const duration& value) {
    formatted(name, [&value](std::string& out) { append_msxml_time(out, value); });
  }
  // With omitZero a zero duration leaves no element; without it "PT0H0M0S" is written. Other
  // durations are written either way.
  void span(std::string_view name, const duration& value, bool omitZero) {
    if (!(omitZero && value.seconds == 0)) {
      formatted(name, [&value](std::string& out) { append_msxml_duration(out, value); });
    }
  }
  void rate(std::string_view name, currency amount, rate_unit_code unit);
  // Hands the buffer to the stream without flushing it. The stream's state is not examined here,
  // so a caller learns of a failed write from the stream itself.
  void drain() {
    output_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }

private:
  // Two spaces for each level. The level must never go below zero, because a negative one would
  // turn into a huge count.
  void indent() { out_.append(static_cast<std::size_t>(2 * level_), ' '); }
  void open(std::string_view name) {
    indent();
    out_ += '<';
    out_ += name;
    out_ += '>';
  }
  void close(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += ">\n";
    lineDone();
  }
  // Called only after a complete line, so formatted can still take back the line it is working on.
  void lineDone() {
    if (out_.size() >= msxml_write_chunk) {
      drain();
    }
  }
  void escape(std::string_view value);
  void writeTask(const task& value);

  std::ostream& output_;
  const project_file& model_;
  // Text not yet passed to the stream. Between public calls it is empty, as each of them ends by
  // draining it.
  std::string out_;
  // Starts at 1, the depth of the children of the Project element, so sections written one at a
  // time are indented as in a whole document.
  int level_ = 1;
};

// The markup characters as entities, a carriage return as a character
// reference (a raw one would read back as a line feed), and what XML cannot
// hold (control characters, bytes that are not UTF-8) left out.
void xml_writer::state::escape(std::string_view value) {
  // Most texts hold nothing to change.
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '&' && c != '<' && c != '>';
  });
  // Tabs and line breaks fail the plain test although they are kept unchanged, so such text takes
  // the slower path below with the same result.
  if (plain) {
    out_.append(value);
    return;
  }
  for (std::size_t at = 0; at < value.size();) {
    const auto [code, length] = msxml_decode(value, at);
    // Only one byte is skipped, so decoding resumes at the next one and a valid character right
    // after a bad byte is kept.
    if (length == 0) {
      ++at;
      continue;
    }
    // A character XML forbids is valid UTF-8, so its whole length is stepped over below without
    // adding anything.
    if (msxml_allowed(code)) {
      switch (code) {
      case '"': out_ += "&quot;"; break;
      case '&': out_ += "&amp;"; break;
      case '<': out_ += "&lt;"; break;
      case '>': out_ += "&gt;"; break;
      case '\r': out_ += "&#13;"; break;
      default: out_.append(value.substr(at, length)); break;
      }
    }
    at += length;
  }
}

// The amount per hour: per-unit amounts are divided back with 64-bit
// integers; a zero day, week or month length leaves the amount as it is.
void xml_writer::state::rate(std::string_view name, currency amount, rate_unit_code unit) {
  // The day and week lengths are in seconds, hence the factor 3600 below to reach an hourly
  // amount.
  const std::int64_t day = model_.defaults.seconds_per_day.seconds;
  const std::int64_t week = model_.defaults.seconds_per_week.seconds;
  const std::int64_t month = model_.defaults.days_per_month;
  currency perHour = amount;
  switch (unit) {
  case 3:
    // Multiplying first keeps the precision that dividing first would lose. With a day of 28800
    // seconds, 80.00 a day is 800000 * 3600 / 28800 = 100000, or 10.00 an hour. The division
    // truncates towards zero.
    perHour = day != 0 ? amount * 3600 / day : amount;
    break;
  case 4:
    perHour = week != 0 ? amount * 3600 / week : amount;
    break;
  case 5:
    perHour = day != 0 && month != 0 ? amount * 3600 / day / month : amount;
    break;
  case 6:
    // A year counts as 52 weeks. With a week of 144000 seconds, 52000.00 a year gives 25.00 an
    // hour.
    perHour = week != 0 ? amount * 3600 / week / 52 : amount;
    break;
  default:
    break;
  }
  money(name, perHour);
}

// Dates that are not set leave no element, and neither does empty text, but numbers and flags are
// always written. Several codes of the model are numbered differently in the file and pass through
// the mapping functions above.
void xml_writer::state::writeProject() {
  const project_information& p = model_.project;
  const project_defaults& d = model_.defaults;
  const currency_information& c = model_.currency;
  const date_time_information& t = model_.date_time;
  text("UID", p.uid);
  // The reader takes the title from Title; Name holds it too.
  text("Name", p.title);
  text("Title", p.title);
  text("Subject", p.subject);
  text("Category", p.category);
  text("Company", p.company);
  text("Manager", p.manager);
  text("Author", p.author);
  dateTime("CreationDate", p.creation_date);
  integer("Revision", p.revision);
  // The model holds a code and the file a flag: 0 gives true and any other value false.
  boolean("ScheduleFromStart", p.schedule_from == 0);
  dateTime("StartDate", p.start_date);
  dateTime("FinishDate", p.finish_date);
  integer("FYStartDate", t.fy_start_date);
  integer("CriticalSlackLimit", d.critical_slack_limit);
  integer("CurrencyDigits", c.digits);
  text("CurrencySymbol", c.symbol);
  integer("CurrencySymbolPosition", msxml_symbol_position_code(c.symbol_position));
  integer("CalendarUID", p.calendar_uid);
  time("DefaultStartTime", t.default_start_time);
  time("DefaultFinishTime", t.default_finish_time);
  // The model keeps these lengths in seconds; 28800 is written as 480 minutes.
  integer("MinutesPerDay", d.seconds_per_day.seconds / 60);
  integer("MinutesPerWeek", d.seconds_per_week.seconds / 60);
  integer("DaysPerMonth", d.days_per_month);
  integer("DefaultTaskType", msxml_task_type_code(d.default_task_type));
  // 0 becomes 1, 1 becomes 3 and everything else 2. This differs from AccrueAt in writeResources,
  // where 1 becomes 2 and the rest 3, so the two mappings cannot be shared.
  integer("DefaultFixedCostAccrual", d.default_fixed_cost_accrual == 0 ? 1 : (d.default_fixed_cost_accrual == 1 ? 3 : 2));
  // The unit sets the divisor that makes the amount hourly. Unlike for a resource, no format
  // element goes with it.
  rate("DefaultStandardRate", d.default_standard_rate, d.default_standard_rate_format);
  rate("DefaultOvertimeRate", d.default_overtime_rate, d.default_overtime_rate_format);
  integer("DurationFormat", msxml_duration_format(d.duration_format));
  integer("WorkFormat", msxml_work_format_code(d.work_format));
  boolean("EditableActualCosts", d.editable_actual_costs);
  boolean("HonorConstraints", d.honor_constraints);
  boolean("EarnedValueMethod", d.earned_value_method);
  boolean("InsertedProjectsLikeSummary", d.inserted_projects_like_summary);
  boolean("MultipleCriticalPaths", d.multiple_critical_paths);
  boolean("NewTasksEffortDriven", d.new_tasks_effort_driven);
  boolean("NewTasksEstimated", d.new_tasks_estimated);
  // A constant that does not come from the model, like ProjectExternallyEdited at the end.
  integer("NewTasksAreManual", 0);
  boolean("SplitsInProgressTasks", d.splits_in_progress_tasks);
  boolean("SpreadActualCost", d.spread_actual_cost);
  boolean("SpreadPercentComplete", d.spread_percent_complete);
  boolean("TaskUpdatesResource", d.task_updates_resource);
  boolean("FiscalYearStart", t.fiscal_year_start);
  integer("WeekStartDay", t.week_start_day);
  boolean("MoveCompletedEndsBack", d.move_completed_ends_back);
  boolean("MoveRemainingStartsBack", d.move_remaining_starts_back);
  boolean("MoveRemainingStartsForward", d.move_remaining_starts_forward);
  boolean("MoveCompletedEndsForward", d.move_completed_ends_forward);
  integer("BaselineForEarnedValue", d.baseline_for_earned_value);
  boolean("AutoAddNewResourcesAndTasks", d.auto_add_new_resources_and_tasks);
  dateTime("StatusDate", p.status_date);
  dateTime("CurrentDate", p.current_date);
  // The reader keeps the negation of this element.
  boolean("MicrosoftProjectServerURL", !p.microsoft_project_server_url);
  boolean("Autolink", d.autolink);
  boolean("NewTaskStartDate", d.new_task_start_date);
  boolean("DefaultTaskEVMethod", d.default_task_ev_method);
  integer("ProjectExternallyEdited", 1);
}

// The outer element is written even when there are no codes, while Values and Masks appear only
// when they have entries.
void xml_writer::state::writeOutlineCodes() {
  start("OutlineCodes");
  for (const auto& [key, code] : model_.project.outline_codes) {
    if (!code) {
      continue;
    }
    start("OutlineCode");
    text("FieldID", code->field_id);
    text("FieldName", code->field_name);
    text("Alias", code->alias);
    text("PhoneticAlias", code->phonetic_alias);
    if (!code->values.empty()) {
      start("Values");
      for (const outline_code_value& value : code->values) {
        start("Value");
        integer("ValueID", value.value_id);
        // Values are written as a flat list in the order held. The parent's id is the only sign of
        // the tree they form.
        integer("ParentValueID", value.parent_value_id);
        text("Value", value.value);
        text("Description", value.description);
        end("Value");
      }
      end("Values");
    }
    boolean("Enterprise", code->enterprise);
    integer("EnterpriseOutlineCodeAlias", code->enterprise_outline_code_alias);
    boolean("ResourceSubstitutionEnabled", code->resource_substitution_enabled);
    boolean("LeafOnly", code->leaf_only);
    boolean("AllLevelsRequired", code->all_levels_required);
    boolean("OnlyTableValuesAllowed", code->only_table_values_allowed);
    if (!code->masks.empty()) {
      start("Masks");
      for (const outline_code_mask& mask : code->masks) {
        start("Mask");
        integer("Level", mask.level);
        integer("Type", mask.type);
        integer("Length", mask.length);
        text("Separator", mask.separator);
        end("Mask");
      }
      end("Masks");
    }
    end("OutlineCode");
  }
  end("OutlineCodes");
}

void xml_writer::state::writeExtendedAttributes() {
  start("ExtendedAttributes");
  for (const auto& [key, definition] : model_.project.extended_attributes) {
    if (!definition) {
      continue;
    }
    start("ExtendedAttribute");
    text("FieldID", definition->field_id);
    text("FieldName", definition->field_name);
    text("Alias", definition->alias);
    text("PhoneticAlias", definition->phonetic_alias);
    integer("RollupType", definition->rollup_type);
    // Held as read and written back unchanged.
    integer("CalculationType", definition->calculation_type);
    text("Formula", definition->formula);
    boolean("RestrictValues", definition->restrict_values);
    boolean("AppendNewValues", definition->append_new_values);
    // Zero stands for no default here, so the element is left out rather than written as 0.
    if (definition->default_value != 0) {
      integer("Default", definition->default_value);
    }
    if (!definition->value_list.empty()) {
      start("ValueList");
      for (const extended_attribute_list_value& value : definition->value_list) {
        start("Value");
        integer("ID", value.id);
        text("Value", value.value);
        text("Description", value.description);
        end("Value");
      }
      end("ValueList");
    }
    end("ExtendedAttribute");
  }
  end("ExtendedAttributes");
}

void xml_writer::state::writeCalendars() {
  start("Calendars");
  for (const auto& [name, value] : model_.calendars) {
    if (!value) {
      continue;
    }
    start("Calendar");
    integer("UID", value->uid);
    text("Name", value->name);
    boolean("IsBaseCalendar", value->is_base_calendar);
    integer("BaseCalendarUID", value->base_calendar_uid);
    start("WeekDays");
    for (std::size_t d = 0; d < value->week_days.size(); ++d) {
      const calendar_day& day = value->week_days[d];
      // A day that follows the base calendar is left out, since writing it would give it settings
      // of its own.
      if (day.day_working == day_as_base_calendar) {
        continue;
      }
      start("WeekDay");
      // The array counts days from 0 and the file from 1.
      integer("DayType", static_cast<std::int64_t>(d + 1));
      boolean("DayWorking", day.day_working == day_is_working);
      // A day off still gets its WorkingTimes element, but an empty one.
      start("WorkingTimes");
      if (day.day_working == day_is_working) {
        // The stored count is signed and separate from the array, so it is held between 0 and the
        // array's size. Raising it to 0 before the cast matters: -1 would otherwise become a huge
        // unsigned number and select every slot.
        const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(day.working_time_count, 0)),
                                                 day.working_times.size());
        for (std::size_t t = 0; t < count; ++t) {
          start("WorkingTime");
          time("FromTime", day.working_times[t].from_time);
          time("ToTime", day.working_times[t].to_time);
          end("WorkingTime");
        }
      }
      end("WorkingTimes");
      end("WeekDay");
    }
    end("WeekDays");
    start("Exceptions");
    for (const auto& exception : value->exceptions) {
      if (!exception) {
        continue;
      }
      start("Exception");
      // This and the occurrence count and type below are the same for each exception. The dates in
      // TimePeriod alone say when it applies.
      integer("EnteredByOccurrences", 0);
      start("TimePeriod");
      dateTime("FromDate", exception->from_date);
      dateTime("ToDate", exception->to_date);
      end("TimePeriod");
      integer("Occurrences", 1);
      integer("Type", 1);
      boolean("DayWorking", exception->day.day_working == day_is_working);
      end("Exception");
    }
    end("Exceptions");
    end("Calendar");
  }
  end("Calendars");
}

// Writes one task. The main fields come first, then the carried fields, and then the repeated
// elements: links, extended attributes, baselines and outline codes.
void xml_writer::state::writeTask(const task& t) {
  start("Task");
  integer("UID", t.uid);
  integer("ID", t.id);
  text("Name", t.name);
  // A summary task gets only its identity, name and place in the outline. The early return has to
  // close the Task element itself, or the nesting level would be wrong for everything after it.
  if (t.summary) {
    text("OutlineNumber", t.outline_number);
    integer("OutlineLevel", t.outline_level);
    integer("Summary", 1);
    end("Task");
    return;
  }
  integer("Type", msxml_task_type_code(t.type));
  integer("IsNull", 0);
  dateTime("CreateDate", t.create_date);
  text("Contact", t.contact);
  text("WBS", t.wbs);
  text("OutlineNumber", t.outline_number);
  integer("OutlineLevel", t.outline_level);
  integer("Priority", t.priority);
  dateTime("Start", t.start);
  dateTime("Finish", t.finish);
  span("Duration", t.duration, false);
  // Fixed at 7, whatever units the duration was entered in. The duration itself is written as
  // hours, minutes and seconds and does not depend on it.
  integer("DurationFormat", 7);
  boolean("EffortDriven", t.effort_driven);
  boolean("Milestone", t.milestone);
  integer("Summary", 0);
  boolean("Critical", t.critical);
  dateTime("EarlyStart", t.early_start);
  dateTime("EarlyFinish", t.early_finish);
  dateTime("LateStart", t.late_start);
  dateTime("LateFinish", t.late_finish);
  // Slack in tenths of a minute, as the reader keeps it.
  integer("FreeSlack", signed_seconds(t.free_slack));
  integer("TotalSlack", signed_seconds(t.total_slack));
  // Progress and costs in the places the schema gives them: other readers
  // take a task's percent complete and costs from these elements alone.
  number("PercentComplete", t.percent_complete);
  cost("Cost", t.cost);
  dateTime("ActualStart", t.actual_start);
  dateTime("ActualFinish", t.actual_finish);
  span("ActualDuration", t.actual_duration, false);
  cost("ActualCost", t.actual_cost);
  // Written when zero too: a finished task without it reads as one whose
  // remaining duration is unknown.
  span("RemainingDuration", t.remaining_duration, false);
  cost("RemainingCost", t.remaining_cost);
  // Type 0 is expressed by leaving the element out. A nonzero type outside the table is written as
  // 0.
  if (t.constraint_type != 0) {
    integer("ConstraintType", msxml_constraint_code(t.constraint_type));
  }
  // The reader carries a task's CalendarUID as text; a task without a
  // calendar of its own gives that text back.
  const auto& names = model_.task_field_names;
  // task_field_names and each task's other_fields run in parallel: a value's position gives its
  // name.
  const auto carriedCalendar = std::find(names.begin(), names.end(), "CalendarUID");
  const std::size_t calendarSlot = static_cast<std::size_t>(carriedCalendar - names.begin());
  // A task may hold fewer values than there are names, so the slot is checked before it is read.
  // CalendarUID is also among the reserved names, which keeps the loop over carried fields below
  // from writing it a second time.
  if (t.calendar_uid == -1 && carriedCalendar != names.end() && calendarSlot < t.other_fields.size() &&
      !t.other_fields[calendarSlot].empty()) {
    text("CalendarUID", t.other_fields[calendarSlot]);
  } else {
    integer("CalendarUID", t.calendar_uid);
  }
  dateTime("ConstraintDate", t.constraint_date);
  text("Notes", t.notes);
  number("PhysicalPercentComplete", t.physical_percent_complete);
  // Stops at the shorter of the two lists, since a name without a value or a value without a name
  // cannot be written.
  const std::size_t carried = std::min(names.size(), t.other_fields.size());
  for (std::size_t i = 0; i < carried; ++i) {
    if (t.other_fields[i].empty()) {
      continue;
    }
    const std::string element = msxml_carried_element(names[i]);
    if (!element.empty()) {
      text(element, t.other_fields[i]);
    }
  }
  // The lag is held in seconds and divided by 6 to give tenths of a minute, so an hour is 3600 / 6
  // = 600. Rounding goes to the nearest whole number, with halves away from zero: 9 seconds give 2
  // and -9 give -2.
  for (const predecessor_link& link : t.predecessors) {
    start("PredecessorLink");
    integer("PredecessorUID", link.task_uid);
    integer("Type", msxml_link_type_code(link.type));
    boolean("CrossProject", link.cross_project);
    text("CrossProjectName", link.cross_project_name);
    // Tenths of a minute.
    integer("LinkLag", static_cast<std::int64_t>(std::llround(static_cast<double>(signed_seconds(link.link_lag)) / 6.0)));
    integer("LagFormat", msxml_duration_format(link.lag_format));
    end("PredecessorLink");
  }
  for (const extended_attribute& value : t.extended_attributes) {
    start("ExtendedAttribute");
    // Zero stands for no uid of its own, and the element is left out.
    if (value.uid != 0) {
      integer("UID", value.uid);
    }
    integer("FieldID", value.field_id);
    text("Value", value.value);
    // The id is held as text, so the comparison is with the string "0". An empty id is dropped by
    // text itself.
    if (value.value_id != "0") {
      text("ValueID", value.value_id);
    }
    // Left out for "none" and for what the reader assumes without it.
    if (value.duration_format != 7 && msxml_duration_format(value.duration_format) != 7) {
      // The condition needs both tests. Units 7 would map to format 21, so they are caught by
      // their own value; units 2 and unknown units map to 7 and are caught by the result.
      integer("DurationFormat", msxml_duration_format(value.duration_format));
    }
    end("ExtendedAttribute");
  }
  for (const auto& [number, baseline] : t.baselines) {
    if (!baseline) {
      continue;
    }
    start("Baseline");
    integer("Number", baseline->number);
    boolean("Interim", baseline->interim);
    dateTime("Start", baseline->start);
    dateTime("Finish", baseline->finish);
    // Zero durations are left out of a baseline, unlike the task's own durations above.
    span("Duration", baseline->duration, true);
    integer("DurationFormat", msxml_duration_format(baseline->duration_format));
    boolean("EstimatedDuration", baseline->estimated_duration);
    span("Work", baseline->work, true);
    cost("Cost", baseline->cost);
    cost("BCWS", baseline->bcws);
    cost("BCWP", baseline->bcwp);
    end("Baseline");
  }
  for (const outline_code& code : t.outline_codes) {
    start("OutlineCode");
    integer("UID", code.uid);
    text("FieldID", code.field_id);
    integer("ValueID", code.value_id);
    end("OutlineCode");
  }
  end("Task");
}

// A task comes after its predecessors, so someone reading from top to bottom has met the linked
// tasks first, except in a cycle.
void xml_writer::state::writeTasks() {
  start("Tasks");
  for (const std::int32_t uid : msxml_task_order(model_)) {
    // The order holds only uids of non-null tasks, so neither the lookup nor the dereference can
    // fail.
    writeTask(*model_.tasks.at(uid));
  }
  end("Tasks");
}

void xml_writer::state::writeResources() {
  start("Resources");
  for (const auto& [uid, r] : model_.resources) {
    if (!r) {
      continue;
    }
    start("Resource");
    integer("UID", r->uid);
    integer("ID", r->id);
    text("Name", r->name);
    integer("Type", r->type);
    text("MaterialLabel", r->material_label);
    number("MaxUnits", r->max_units);
    integer("AccrueAt", r->accrue_at == 0 ? 1 : (r->accrue_at == 1 ? 2 : 3));
    // The amount goes out per hour, and StandardRateFormat beside it keeps the unit the model
    // holds it in. A reader needs both to restore the original amount.
    rate("StandardRate", r->standard_rate, r->standard_rate_format);
    integer("StandardRateFormat", msxml_rate_format(r->standard_rate_format));
    cost("CostPerUse", r->cost_per_use);
    end("Resource");
  }
  end("Resources");
}

// Assignments live inside the tasks but are written as one flat section. Tasks are taken in the
// model's order here, not in the order of msxml_task_order.
void xml_writer::state::writeAssignments() {
  start("Assignments");
  std::vector<const assignment*> ordered;
  for (const auto& [uid, t] : model_.tasks) {
    if (!t) {
      continue;
    }
    // The vector is reused from task to task. Its pointers are borrowed from the model and own
    // nothing.
    ordered.clear();
    for (const auto& [key, a] : t->assignments) {
      if (a) {
        ordered.push_back(a.get());
      }
    }
    // Within a task the order is by resource. A stable sort leaves assignments of the same
    // resource in the model's order, so repeated runs on the same model give the same output.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const assignment* a, const assignment* b) { return a->resource_uid < b->resource_uid; });
    for (const assignment* a : ordered) {
      start("Assignment");
      // The schema's first element, which readers key assignments by; an
      // assignment read without one (-1) is written without one.
      if (a->uid >= 0) {
        integer("UID", a->uid);
      }
      integer("TaskUID", a->task_uid);
      integer("ResourceUID", a->resource_uid);
      // The schema's order: percent work complete, actual cost and work,
      // cost, remaining cost and work, units, work.
      number("PercentWorkComplete", a->percent_work_complete);
      cost("ActualCost", a->actual_cost);
      span("ActualWork", a->actual_work, false);
      cost("Cost", a->cost);
      cost("RemainingCost", a->remaining_cost);
      span("RemainingWork", a->remaining_work, false);
      number("Units", a->units);
      span("Work", a->work, false);
      end("Assignment");
    }
  }
  end("Assignments");
}

void xml_writer::state::write() {
  out_ += "<?xml version=\"1.0\"?>\n";
  // Written by hand because start can neither add the namespace attribute nor write at the outer
  // margin.
  out_ += fmt::format("<Project xmlns=\"{}\">\n", msxml_namespace);
  // Sets the depth afresh in case earlier start_element calls were left open. The section methods
  // rely on it for their indentation.
  level_ = 1;
  writeProject();
  writeOutlineCodes();
  writeExtendedAttributes();
  writeCalendars();
  writeTasks();
  writeResources();
  writeAssignments();
  out_ += "</Project>\n";
  // Passes on what remains below the threshold; without it the end of the document would stay in
  // the buffer.
  drain();
  output_.flush();
}


xml_writer::xml_writer(std::ostream& output, const project_file& model)
    : state_(std::make_unique<state>(output, model)) {}
// Defined here because the unique_ptr needs the complete state class to delete it. It does not
// drain the buffer.
xml_writer::~xml_writer() = default;
void xml_writer::write() { state_->write(); }

// The sections and primitives write through to the stream at once.
void xml_writer::write_project() {
  // Writes the section alone, without the XML declaration or the Project element. The same holds
  // for the other section methods below.
  state_->writeProject();
  state_->drain();
}
void xml_writer::write_outline_codes() {
  state_->writeOutlineCodes();
  state_->drain();
}
void xml_writer::write_extended_attributes() {
  state_->writeExtendedAttributes();
  state_->drain();
}
void xml_writer::write_calendars() {
  state_->writeCalendars();
  state_->drain();
}
void xml_writer::write_tasks() {
  state_->writeTasks();
  state_->drain();
}
void xml_writer::write_resources() {
  state_->writeResources();
  state_->drain();
}
void xml_writer::write_assignments() {
  state_->writeAssignments();
  state_->drain();
}
void xml_writer::start_element(std::string_view name) {
  // The depth is kept between calls, so elements written next are indented below this one until
  // end_element is called.
  state_->start(name);
  state_->drain();
}
void xml_writer::end_element(std::string_view name) {
  state_->end(name);
  state_->drain();
}
void xml_writer::write_text(std::string_view name, std::string_view text) {
  // The value is escaped but the name is not, so the caller must pass a valid element name. Empty
  // text writes nothing.
  state_->text(name, text);
  state_->drain();
}
void xml_writer::write_integer(std::string_view name, std::int64_t value) {
  state_->integer(name, value);
  state_->drain();
}
void xml_writer::write_number(std::string_view name, double value) {
  state_->number(name, value);
  state_->drain();
}
void xml_writer::write_currency(std::string_view name, std::int64_t amount) {
  // Uses money and not cost, so the amount is not turned into cents: 125000 is written as
  // "12.5000".
  state_->money(name, amount);
  state_->drain();
}

// Writes the whole document in one call. The writer has drained and flushed by the time it is
// destroyed, and the stream stays open for the caller.
void write_msxml(std::ostream& output, const project_file& model) {
  xml_writer writer(output, model);
  writer.write();
}

} // namespace mpp
