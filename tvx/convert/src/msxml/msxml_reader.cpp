/*
 * Reads a Microsoft Project XML document with expat and fills a project_file from it. While expat
 * runs, the state object keeps the lower-cased path of the open element, the text gathered since
 * the last tag and the record being filled for each kind of element. The path is looked up in one
 * table at a start tag, which may begin a record, and in another at an end tag, which stores the
 * text in a record or hands a finished record to its owner. Calendars have to precede the
 * resources that name them, and tasks their assignments, because those references are resolved
 * while parsing. Successors, the earned-value baseline and rates per unit are worked out after the
 * parse, when the tasks and settings they need are complete. An exception thrown in a handler is
 * held until expat has returned and is then rethrown by read().
 */
#include "tvx/convert/msxml/msxml_reader.hpp"

#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpp/project_moneypunct.hpp"
#include "tvx/convert/msxml/msxml_values.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <expat.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace mpp {
namespace {

// 1 GiB is 1,073,741,824 bytes, which fits an int (at most 2,147,483,647). read() relies on that
// when it casts the document size to int for XML_Parse, so a limit of 2 GiB or more would also
// need a different way of feeding the parser.
constexpr std::uint64_t msxml_max_input_bytes = std::uint64_t{1} << 30;
// Bounds the text gathered between two tags, 67,108,864 bytes. The message in characters() spells
// the limit out as 64 MiB, so the two have to change together.
constexpr std::size_t msxml_max_text_bytes = std::size_t{64} << 20;
// The root element counts as level 1, so 256 nested levels pass and the 257th is refused. The
// message in startElement() repeats the number as text.
constexpr std::size_t msxml_max_depth = 256;
// A tag with 64 attributes passes; the 65th "=" outside quotes raises the error.
constexpr std::size_t msxml_max_attributes = 64;

// The carried task and resource elements, in slot order.
constexpr std::array<std::string_view, 17> msxml_task_carried{
    "ACWP",      "BCWP",        "BCWS",       "CalendarUID",         "CV",
    "DurationFormat",           "ExternalTask",                      "ExternalTaskProject",
    "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "IgnoreResourceCalendar",
    "IsNull",    "IsSubproject", "IsSubprojectReadonly", "ResumeValid", "SubprojectName"};
// The position of a name is its slot number, and the end table repeats that number as a template
// argument: "CV" is at index 3 here and its path uses msxml_resource_carried_slot<3>. read()
// copies the names into the model in this order, so a name inserted in the middle shifts the slots
// after it and the table has to follow.
constexpr std::array<std::string_view, 10> msxml_resource_carried{
    "ACWP", "BCWP", "BCWS", "CV", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "IsNull", "SV", "WorkGroup"};

// Costs are written in cents (Microsoft Project writes a cost of 2015.00
// as 201500); rates are amounts of the currency unit per hour.
enum class msxml_kind { text, integer, boolean, number, currency, cost, time, date_time, duration, seconds, number_seconds };

// Refuses a start tag of more than the attributes the format ever uses,
// before the parser sees the document: the parser reads all of a tag's
// attributes before it hands the tag on, in more than linear time. Skips
// comments, character data sections, processing instructions and
// declarations; counts the "=" outside quotes of each tag.
void msxml_check_attribute_counts(std::string_view document) {
  // The cursor shared by the search loop and skipPast. It only moves forward, which keeps the scan
  // linear in the size of the document.
  std::size_t at = 0;
  const auto skipPast = [&](std::string_view end) {
    // The search starts at the cursor and leaves it just behind the end mark. Without an end mark
    // the cursor goes to the end of the document, the outer loop finishes, and the unclosed
    // construct is left for expat to report.
    const std::size_t found = document.find(end, at);
    at = found == std::string_view::npos ? document.size() : found + end.size();
  };
  while ((at = document.find('<', at)) != std::string_view::npos) {
    // Kept because the cursor moves on through the tag, while an error is reported at the "<" that
    // opened it.
    const std::size_t tag = at;
    const std::string_view rest = document.substr(at);
    // Comments and character data sections are tested before the plain "<!" below, since both
    // begin with it. Tested the other way round, the ">" in "<!-- a > b -->" would end the skip
    // too early and the rest of the comment would be scanned as markup.
    if (rest.starts_with("<!--")) {
      skipPast("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("<?")) {
      // A processing instruction such as the XML declaration holds "=" signs of its own; skipping
      // to "?>" keeps them out of the count.
      skipPast("?>");
    } else if (rest.starts_with("<!") || rest.starts_with("</")) {
      // End tags and declarations are passed over up to the next ">". No quotes are tracked here,
      // as nothing is counted.
      skipPast(">");
    } else {
      std::size_t attributes = 0;
      char quote = 0;
      // The first ++at steps over the "<". When the loop breaks, the cursor rests on the closing
      // ">", from where the outer search goes on to the next tag.
      for (++at; at < document.size(); ++at) {
        const char c = document[at];
        if (quote != 0) {
          // Inside a value only the quote character that opened it closes it, so in a="x'=>" the
          // apostrophe, the "=" and the ">" are all plain text and the tag counts one attribute.
          quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          // A ">" outside quotes is the end of the tag, so text after it, which may hold "="
          // freely, is not counted.
          break;
        } else if (c == '=' && ++attributes > msxml_max_attributes) {
          // The position is worked out only for the error, by looking back over the document.
          // Lines count from 1 and columns from 0, the way expat counts them: with the last
          // newline at offset 9 and the tag at offset 12, the column is 12 - 9 - 1 = 2. On the
          // first line there is no newline and the offset itself is the column.
          const std::string_view before = document.substr(0, tag);
          const std::size_t lineStart = before.rfind('\n');
          throw format_error::because(
              static_cast<std::uint32_t>(std::count(before.begin(), before.end(), '\n') + 1),
              static_cast<std::uint32_t>(lineStart == std::string_view::npos ? tag : tag - lineStart - 1),
              fmt::format("an element with more than {} attributes", msxml_max_attributes));
        }
      }
    }
  }
}

} // namespace

// Everything one import needs between callbacks. Expat hands back only a pointer to this object,
// so the handlers, which are free functions, reach the model and the current records through its
// public members.
class xml_reader::state {
public:
  // Keeps references to the stream and the model; both have to outlive the state.
  state(std::istream& input, project_file& model) : input_(input), model_(model) {}
  ~state() {
    // The parser is null until read() creates it. Freeing it here covers the normal end as well as
    // an exception that leaves read() halfway.
    if (parser_) {
      XML_ParserFree(parser_);
    }
  }

  void read();

  // Raised from a handler: kept, the parser stopped, rethrown after it.
  [[noreturn]] void valueError(const char* expected) const { throw format_error(line(), column(), expected, text_); }
  // A value the model cannot hold, left out of the element's record.
  void valueLeftOut(const char* why) {
    // Takes the last step of the path, so "/project/tasks/task/start" is reported as "start". The
    // name is in lower case because the path is.
    const std::size_t slash = path_.rfind('/');
    const std::string element = path_.substr(slash == std::string::npos ? 0 : slash + 1);
    // At most the first 80 bytes of the value are logged, with control characters escaped, so a
    // long or broken text cannot flood or garble the log.
    TVX_LOG_WARN("MS XML import: line {}: the value '{}' of {}{} {}; it is left empty", line(),
                 tvx::escape_cntrl(text_.substr(0, 80)), element,
                 task_ ? fmt::format(" (task {}, unique ID {})", task_->id, task_->uid) : std::string(), why);
    // Unlike valueError(), this returns normally: the import goes on and the loss shows up in the
    // report's count.
    ++model_.report.values_left_out;
  }
  // Gives 0 as long as no parser exists; otherwise the line expat is at, counted from 1.
  std::uint32_t line() const { return parser_ ? static_cast<std::uint32_t>(XML_GetCurrentLineNumber(parser_)) : 0; }
  // Columns count from 0, and 0 is also the answer while no parser exists.
  std::uint32_t column() const {
    return parser_ ? static_cast<std::uint32_t>(XML_GetCurrentColumnNumber(parser_)) : 0;
  }

  template <msxml_kind Kind, class Member>
  void parse(std::string_view text, Member& member);

  void startElement(const char* name);
  void endElement();
  void characters(const char* data, int length);
  // Called from the expat callbacks in place of letting an exception out.
  void stop(std::exception_ptr error) {
    // Expat may still deliver a callback or so after it was told to stop, and that one can fail
    // too. Keeping the first error means read() reports the actual cause and not a consequence.
    if (!error_) {
      error_ = std::move(error);
    }
    // XML_FALSE makes the stop final and not a pause, so XML_Parse returns XML_STATUS_ERROR, which
    // is the result read() tests before it looks at error_.
    XML_StopParser(parser_, XML_FALSE);
  }

  std::istream& input_;
  project_file& model_;
  XML_Parser parser_ = nullptr;
  // Null as long as no handler has failed. read() uses this to tell an error of its own from one
  // that expat found.
  std::exception_ptr error_;
  // The open elements joined with "/", in lower case, for example "/project/tasks/task". It is the
  // key for both tables; startElement() adds one step and endElement() removes it.
  std::string path_;
  // Text gathered since the last start or end tag. Handlers see it as a view, valid only during
  // their call.
  std::string text_;
  // Number of open elements, compared with the depth limit at each start tag.
  std::size_t depth_ = 0;

  // The current record of each kind that the model shares by counted pointer. A pointer is null
  // until the first element of its kind starts, and it stays set after the end tag until the next
  // such element replaces it. A null therefore says that no such element has started yet, not that
  // the parser is outside one.
  counted_ptr<extended_attribute_definition> attributeDefinition_;
  counted_ptr<outline_code_definition> outlineDefinition_;
  counted_ptr<calendar> calendar_;
  counted_ptr<task> task_;
  counted_ptr<task_baseline> taskBaseline_;
  counted_ptr<resource> resource_;
  counted_ptr<resource_baseline> resourceBaseline_;
  counted_ptr<assignment> assignment_;
  counted_ptr<assignment_baseline> assignmentBaseline_;

  // Records held by value: child elements fill them in place and the end handler copies them into
  // a list of the owner, so the same storage can serve the next element.
  extended_attribute_list_value listValue_;
  extended_attribute attributeValue_;
  outline_code_value outlineValue_;
  outline_code_mask mask_;
  outline_code outlineReference_;
  // The DayType of the week day being read. It is remembered until the end tag, where
  // msxml_week_day_end() decides from it where the day goes.
  std::int32_t dayType_ = 0;
  // Shared by WeekDay and Exception elements, which have the same kinds of children. A plain week
  // day uses just the day inside it.
  calendar_exception item_;
  predecessor_link link_;
  availability_period period_;
  resource_rate rate_;
  // The last number given to a task without an ID, not the number of tasks read. Resources have a
  // counter of their own below.
  std::int32_t taskCount_ = 0;
  std::int32_t resourceCount_ = 0;
  // The LastSaved date, used as the current date when the document has no CurrentDate.
  date lastSaved_ = 0;
  // Set by the presence of CurrentDate, so read() does not have to take a particular date value as
  // meaning "absent".
  bool currentDateSeen_ = false;
};

namespace {

using msxml_state = xml_reader::state;
using msxml_handler = void (*)(msxml_state&, std::string_view);

// The record a handler fills; null when none is current.
template <class Record>
Record* msxml_current(msxml_state& s) {
  // The branch is picked at compile time from the record type. Records inside the model or held by
  // value in the state always have an address; the ones behind a counted pointer yield null before
  // their first element starts, which is what the callers test.
  if constexpr (std::is_same_v<Record, project_information>) {
    return &s.model_.project;
  } else if constexpr (std::is_same_v<Record, project_defaults>) {
    return &s.model_.defaults;
  } else if constexpr (std::is_same_v<Record, currency_information>) {
    return &s.model_.currency;
  } else if constexpr (std::is_same_v<Record, date_time_information>) {
    return &s.model_.date_time;
  } else if constexpr (std::is_same_v<Record, file_information>) {
    return &s.model_.file;
  } else if constexpr (std::is_same_v<Record, calendar>) {
    return s.calendar_.get();
  } else if constexpr (std::is_same_v<Record, calendar_exception>) {
    // A week day and an exception both fill this one record, which is why their paths in the end
    // table can share the same handlers.
    return &s.item_;
  } else if constexpr (std::is_same_v<Record, calendar_day>) {
    return &s.item_.day;
  } else if constexpr (std::is_same_v<Record, task>) {
    return s.task_.get();
  } else if constexpr (std::is_same_v<Record, task_baseline>) {
    return s.taskBaseline_.get();
  } else if constexpr (std::is_same_v<Record, resource>) {
    return s.resource_.get();
  } else if constexpr (std::is_same_v<Record, resource_baseline>) {
    return s.resourceBaseline_.get();
  } else if constexpr (std::is_same_v<Record, assignment>) {
    return s.assignment_.get();
  } else if constexpr (std::is_same_v<Record, assignment_baseline>) {
    return s.assignmentBaseline_.get();
  } else if constexpr (std::is_same_v<Record, extended_attribute_definition>) {
    return s.attributeDefinition_.get();
  } else if constexpr (std::is_same_v<Record, outline_code_definition>) {
    return s.outlineDefinition_.get();
  } else if constexpr (std::is_same_v<Record, extended_attribute_list_value>) {
    return &s.listValue_;
  } else if constexpr (std::is_same_v<Record, extended_attribute>) {
    return &s.attributeValue_;
  } else if constexpr (std::is_same_v<Record, outline_code_value>) {
    return &s.outlineValue_;
  } else if constexpr (std::is_same_v<Record, outline_code_mask>) {
    return &s.mask_;
  } else if constexpr (std::is_same_v<Record, outline_code>) {
    return &s.outlineReference_;
  } else if constexpr (std::is_same_v<Record, predecessor_link>) {
    return &s.link_;
  } else if constexpr (std::is_same_v<Record, availability_period>) {
    return &s.period_;
  } else {
    // A record type without a branch above fails to compile here and does not silently fill a
    // rate.
    static_assert(std::is_same_v<Record, resource_rate>);
    return &s.rate_;
  }
}

// The general end handler: each use in the table names the record, the member and the kind, and
// yields a plain function that fits msxml_handler. If no record is current the text is not parsed
// at all, so a malformed value there raises no error.
template <class Record, auto Member, msxml_kind Kind>
void msxml_store(msxml_state& s, std::string_view text) {
  if (Record* record = msxml_current<Record>(s)) {
    s.parse<Kind>(text, record->*Member);
  }
}

// An integer through a code table into the member.
template <class Record, auto Member, std::int32_t (*Map)(std::int32_t)>
void msxml_store_code(msxml_state& s, std::string_view text) {
  if (Record* record = msxml_current<Record>(s)) {
    // The code is read into a local first. A malformed integer throws in parse() before the
    // assignment, and the member keeps its earlier value.
    std::int32_t value = 0;
    s.parse<msxml_kind::integer>(text, value);
    // The code tables work in std::int32_t, while the member may have another integer or code
    // type, so the result is cast to the type of the member itself.
    record->*Member = static_cast<std::remove_reference_t<decltype(record->*Member)>>(Map(value));
  }
}

// These two wrap the shared code tables in functions of the exact signature that the Map parameter
// of msxml_store_code takes.
std::int32_t msxml_duration_units_code(std::int32_t value) { return msxml_duration_units(value); }
std::int32_t msxml_rate_unit_code(std::int32_t value) { return msxml_rate_unit(value); }
// Codes 1 to 5 move down by one, and 7 closes the gap to become 5. Anything else, 6 included,
// gives 1, the same as code 2.
std::int32_t msxml_work_format(std::int32_t value) {
  switch (value) {
  case 1: return 0;
  case 2: return 1;
  case 3: return 2;
  case 4: return 3;
  case 5: return 4;
  case 7: return 5;
  default: return 1;
  }
}
// Not a plain shift: 1 becomes 0, while 2 and 3 become 3 and 2. Code 0 and unknown codes give 1.
std::int32_t msxml_symbol_position(std::int32_t value) {
  switch (value) {
  case 1: return 0;
  case 2: return 3;
  case 3: return 2;
  default: return 1;
  }
}
// Here it is document code 3 that gives 1, whereas in msxml_accrue_at() below it is code 2. The
// two tables look alike but cannot stand in for each other; both give 2 for whatever is left.
std::int32_t msxml_fixed_cost_accrual(std::int32_t value) { return value == 1 ? 0 : (value == 3 ? 1 : 2); }
std::int32_t msxml_accrue_at(std::int32_t value) { return value == 1 ? 0 : (value == 2 ? 1 : 2); }

// Needs its own handler because an unknown code must leave the constraint as it is, while
// msxml_store_code writes a result for every code.
void msxml_task_constraint(msxml_state& s, std::string_view text) {
  if (!s.task_) {
    return;
  }
  std::int32_t value = 0;
  s.parse<msxml_kind::integer>(text, value);
  // Indexed by the document's code. Codes 0 and 1 are the same on both sides, 2 to 5 move up by
  // two, and 6 and 7 become 2 and 3: code 4 gives 6, code 6 gives 2.
  static constexpr std::array<std::int32_t, 8> codes{0, 1, 4, 5, 6, 7, 2, 3};
  // A code outside 0 to 7 would index past the table; it is ignored and the task keeps the
  // constraint it started with.
  if (value >= 0 && value < 8) {
    s.task_->constraint_type = codes[static_cast<std::size_t>(value)];
  }
}

// Sets only the elapsed flag of the duration read so far. Storing a Duration element replaces the
// whole value, flag included, so the flag holds when DurationFormat follows Duration.
void msxml_task_duration_format(msxml_state& s, std::string_view text) {
  if (!s.task_) {
    return;
  }
  std::int32_t value = 0;
  s.parse<msxml_kind::integer>(text, value);
  // Elapsed units have the even codes: format 7 leaves the flag off, format 8 sets it.
  s.task_->duration.elapsed = value % 2 == 0;
}

// The lag is written in tenths of a minute: 4800 is 480 minutes, so 4800 / 10 * 60 = 28800
// seconds.
void msxml_link_lag(msxml_state& s, std::string_view text) {
  std::int32_t tenths = 0;
  s.parse<msxml_kind::integer>(text, tenths);
  // Converting to double before taking the absolute value avoids negating an integer, which would
  // overflow for the smallest std::int32_t.
  const double seconds = std::round(std::fabs(static_cast<double>(tenths)) / 10.0 * 60.0);
  // The amount is stored positive and the sign goes into the last field, so -4800 becomes 28800
  // seconds marked as negative. The lag is never marked as elapsed here; its unit comes separately
  // from LagFormat.
  s.link_.link_lag = duration{false, static_cast<std::int64_t>(seconds), tenths < 0};
}

// Types outside 1 to 9 are ignored and leave the type 9 that msxml_start_item() has set.
void msxml_exception_type(msxml_state& s, std::string_view text) {
  std::int32_t value = 0;
  s.parse<msxml_kind::integer>(text, value);
  if (value >= 1 && value <= 9) {
    s.item_.type = value;
  }
}

// Accepts 0 to 9. Another number leaves the month item of a fresh exception in place.
void msxml_exception_month_item(msxml_state& s, std::string_view text) {
  std::int32_t value = 0;
  s.parse<msxml_kind::integer>(text, value);
  if (value >= 0 && value <= 9) {
    s.item_.month_item = value;
  }
}

// Serves week days and exceptions alike, because both keep their day inside item_. The flag is
// stored as the number 1 or 0.
void msxml_day_working(msxml_state& s, std::string_view text) {
  bool working = false;
  s.parse<msxml_kind::boolean>(text, working);
  s.item_.day.day_working = working ? 1 : 0;
}

// Only remembers the type: the day's other children are not complete yet, and the end of the week
// day acts on it.
void msxml_day_type(msxml_state& s, std::string_view text) { s.parse<msxml_kind::integer>(text, s.dayType_); }

// Runs at the end of a working time and closes the entry its two edges were written to, by raising
// the count. At max_working_times the count stays put, so surplus working times are dropped and do
// not overrun the array.
void msxml_working_time(msxml_state& s, std::string_view) {
  if (s.item_.day.working_time_count < static_cast<std::int16_t>(max_working_times)) {
    ++s.item_.day.working_time_count;
  }
}

// From and to of the working time being read (the count is raised at its
// end, so the entry at the count is the open one).
template <bool From>
void msxml_working_time_edge(msxml_state& s, std::string_view text) {
  // With two working times finished the count is 2, and index 2 is the entry now being filled.
  // From and to may come in either order, as the count does not change between them.
  const auto index = static_cast<std::size_t>(s.item_.day.working_time_count);
  duration value;
  // Parsed before the index is checked, so a malformed time stops the import even in a surplus
  // entry that would not be kept.
  s.parse<msxml_kind::time>(text, value);
  if (index < max_working_times) {
    (From ? s.item_.day.working_times[index].from_time : s.item_.day.working_times[index].to_time) = value;
  }
}

// Sorts a finished week day by its type: 0 is a dated exception, 1 to 7 are the days of the week,
// and other numbers are dropped. A week day with no DayType counts as 0, since msxml_start_item()
// sets that.
void msxml_week_day_end(msxml_state& s, std::string_view) {
  if (!s.calendar_) {
    return;
  }
  if (s.dayType_ == 0) {
    // The list receives a copy of item_, so the reset at the next week day or exception does not
    // reach it.
    s.calendar_->exceptions.push_back(make_counted<calendar_exception>(s.item_));
  } else if (s.dayType_ >= 1 && s.dayType_ <= 7) {
    // Types start at 1 and the array at 0, so day type 1 goes to index 0 and 7 to index 6. A later
    // week day of the same type replaces the earlier one.
    s.calendar_->week_days[static_cast<std::size_t>(s.dayType_ - 1)] = s.item_.day;
  }
}

// The newer form of an exception, an element of its own. It ends up in the same list as the week
// days of type 0, and in the order of the document.
void msxml_exception_end(msxml_state& s, std::string_view) {
  if (s.calendar_) {
    s.calendar_->exceptions.push_back(make_counted<calendar_exception>(s.item_));
  }
}

// Done at the end tag because the calendar is filed under its name, which is known only once the
// children have been read.
void msxml_calendar_end(msxml_state& s, std::string_view) {
  if (s.calendar_) {
    s.model_.calendars.emplace(s.calendar_->name, s.calendar_);
  }
}

// Completes a task and files it in the model. It runs after the handlers of all the task's
// children, so ID, UID and durations have their final values.
void msxml_task_end(msxml_state& s, std::string_view) {
  if (!s.task_) {
    return;
  }
  // The task's duration format says whether its durations run in elapsed
  // time: the remaining and actual ones as well as the duration.
  s.task_->remaining_duration.elapsed = s.task_->duration.elapsed;
  s.task_->actual_duration.elapsed = s.task_->duration.elapsed;
  // An ID of -1 stands for "none given". Numbers are handed out from 1 and only to tasks without
  // an ID: if the first of three tasks has ID 5 and the others have none, they get 1 and 2.
  if (s.task_->id == -1) {
    s.task_->id = ++s.taskCount_;
  }
  // Has to follow the ID step, because a missing unique ID is taken from the ID, which may itself
  // have just been assigned.
  if (s.task_->uid == -1) {
    s.task_->uid = s.task_->id;
  }
  // The map holds one task per unique ID, and emplace leaves the first in place. A second task
  // with the same ID is logged and counted, and assignments that name that ID go to the first
  // task.
  if (const auto [held, added] = s.model_.tasks.emplace(s.task_->uid, s.task_); !added) {
    TVX_LOG_WARN("MS XML import: line {}: task '{}' (ID {}) has the unique ID {} of task '{}' (ID {}) before it; it "
                 "is left out",
                 s.line(), s.task_->name, s.task_->id, s.task_->uid, held->second->name, held->second->id);
    ++s.model_.report.tasks_left_out;
  }
}

// The same numbering as for tasks: the ID is settled first and a missing unique ID follows it.
// Resources have their own counter, so a task and a resource may both be number 1.
void msxml_resource_end(msxml_state& s, std::string_view) {
  if (!s.resource_) {
    return;
  }
  if (s.resource_->id == -1) {
    s.resource_->id = ++s.resourceCount_;
  }
  if (s.resource_->uid == -1) {
    s.resource_->uid = s.resource_->id;
  }
  s.model_.resources.emplace(s.resource_->uid, s.resource_);
}

// Hangs the assignment on its task and not on the model itself, under the unique ID of the
// resource.
void msxml_assignment_end(msxml_state& s, std::string_view) {
  if (!s.assignment_) {
    return;
  }
  // The owner is looked up at once, so its task must already have ended. An assignment whose task
  // unique ID is not in the model is attached nowhere, and the report does not count it.
  const auto owner = s.model_.tasks.find(s.assignment_->task_uid);
  if (owner != s.model_.tasks.end()) {
    owner->second->assignments.emplace(s.assignment_->resource_uid, s.assignment_);
  }
}

// Stored unchecked, as the predecessor may come later in the document. read() drops the links with
// no matching task once all tasks are known.
void msxml_link_end(msxml_state& s, std::string_view) {
  if (s.task_) {
    s.task_->predecessors.push_back(s.link_);
  }
}

// Filed under its number, by which read() later picks the baseline that serves for earned value.
void msxml_task_baseline_end(msxml_state& s, std::string_view) {
  if (s.task_ && s.taskBaseline_) {
    s.task_->baselines.emplace(s.taskBaseline_->number, s.taskBaseline_);
  }
}

// Like the task baselines, filed at the end tag because the number is a child element and is not
// known when the baseline starts.
void msxml_resource_baseline_end(msxml_state& s, std::string_view) {
  if (s.resource_ && s.resourceBaseline_) {
    s.resource_->baselines.emplace(s.resourceBaseline_->number, s.resourceBaseline_);
  }
}

void msxml_assignment_baseline_end(msxml_state& s, std::string_view) {
  if (s.assignment_ && s.assignmentBaseline_) {
    s.assignment_->baselines.emplace(s.assignmentBaseline_->number, s.assignmentBaseline_);
  }
}

// One scratch record serves all three owners, since the elements of different owners do not nest
// in each other. The template argument fixes the owner, and its pointer names the latest record of
// that kind.
template <int Owner> // 0 task, 1 resource, 2 assignment
void msxml_attribute_value_end(msxml_state& s, std::string_view) {
  if (Owner == 0 && s.task_) {
    s.task_->extended_attributes.push_back(s.attributeValue_);
  } else if (Owner == 1 && s.resource_) {
    s.resource_->extended_attributes.push_back(s.attributeValue_);
  } else if (Owner == 2 && s.assignment_) {
    s.assignment_->extended_attributes.push_back(s.attributeValue_);
  }
}

// Works as the attribute handler above, for the two kinds of record that carry outline code
// references.
template <int Owner> // 0 task, 1 resource
void msxml_outline_reference_end(msxml_state& s, std::string_view) {
  if (Owner == 0 && s.task_) {
    s.task_->outline_codes.push_back(s.outlineReference_);
  } else if (Owner == 1 && s.resource_) {
    s.resource_->outline_codes.push_back(s.outlineReference_);
  }
}

// The field ID used as key is the text of a child element, so the definition cannot be filed
// before its end tag.
void msxml_attribute_definition_end(msxml_state& s, std::string_view) {
  if (s.attributeDefinition_) {
    s.model_.project.extended_attributes.emplace(s.attributeDefinition_->field_id, s.attributeDefinition_);
  }
}

// Appended in document order. The enclosing definition is still open, but list and definition are
// the same counted object, so values added here are there when the definition is filed.
void msxml_list_value_end(msxml_state& s, std::string_view) {
  if (s.attributeDefinition_) {
    s.attributeDefinition_->value_list.push_back(s.listValue_);
  }
}

// Runs after the masks and values nested in the definition have been added to it by the handlers
// below.
void msxml_outline_definition_end(msxml_state& s, std::string_view) {
  if (s.outlineDefinition_) {
    s.model_.project.outline_codes.emplace(s.outlineDefinition_->field_id, s.outlineDefinition_);
  }
}

void msxml_outline_value_end(msxml_state& s, std::string_view) {
  if (s.outlineDefinition_) {
    s.outlineDefinition_->values.push_back(s.outlineValue_);
  }
}

// Masks are told apart by their position in the list as well as by their level field, so document
// order is kept.
void msxml_mask_end(msxml_state& s, std::string_view) {
  if (s.outlineDefinition_) {
    s.outlineDefinition_->masks.push_back(s.mask_);
  }
}

void msxml_period_end(msxml_state& s, std::string_view) {
  if (s.resource_) {
    s.resource_->availability_periods.push_back(s.period_);
  }
}

// The rate goes in as the document gives it, per hour. read() scales it to its own unit after the
// parse.
void msxml_rate_end(msxml_state& s, std::string_view) {
  if (s.resource_) {
    s.resource_->rates.push_back(s.rate_);
  }
}

// Keeps the text unparsed for elements the model has no typed member for, so malformed content
// here raises no error. The slot is checked against the list that msxml_start_task() has sized.
template <std::size_t Slot>
void msxml_task_carried_slot(msxml_state& s, std::string_view text) {
  if (s.task_ && Slot < s.task_->other_fields.size()) {
    s.task_->other_fields[Slot] = std::string(text);
  }
}

// As for tasks, with the slots numbered after msxml_resource_carried and the list sized by
// start_resource().
template <std::size_t Slot>
void msxml_resource_carried_slot(msxml_state& s, std::string_view text) {
  if (s.resource_ && Slot < s.resource_->other_fields.size()) {
    s.resource_->other_fields[Slot] = std::string(text);
  }
}

// Resolves the calendar while the resource is being read, so it finds only calendars that came
// earlier in the document. With no match, the resource keeps the calendar settings it started
// with.
void msxml_resource_calendar(msxml_state& s, std::string_view text) {
  if (!s.resource_) {
    return;
  }
  std::int32_t uid = 0;
  s.parse<msxml_kind::integer>(text, uid);
  const auto found = find_calendar_by_uid(s.model_, uid);
  if (!found) {
    return;
  }
  s.resource_->calendar = found;
  // Only a derived calendar has a base to name, and a base ID of 0 counts as none. The resource
  // stores the name of the base calendar, while its own calendar is stored as a pointer.
  if (!found->is_base_calendar && found->base_calendar_uid != 0) {
    if (const auto base = find_calendar_by_uid(s.model_, found->base_calendar_uid)) {
      s.resource_->base_calendar = base->name;
    }
  }
}

void msxml_current_date(msxml_state& s, std::string_view text) {
  s.parse<msxml_kind::date_time>(text, s.model_.project.current_date);
  // Set after parse(), which throws on malformed text. It is also set when a date out of range was
  // left out, so the element counts as present and LastSaved does not take its place.
  s.currentDateSeen_ = true;
}

// Held in the state and not in the model, as it matters only if no CurrentDate turns up by the
// end.
void msxml_last_saved(msxml_state& s, std::string_view text) { s.parse<msxml_kind::date_time>(text, s.lastSaved_); }

// For flags the model holds the other way round: an element that reads true stores false.
template <auto Member>
void msxml_negated(msxml_state& s, std::string_view text) {
  bool value = false;
  s.parse<msxml_kind::boolean>(text, value);
  s.model_.project.*Member = !value;
}

// The model keeps a code and not a flag: true becomes 0 and false becomes 1.
void msxml_schedule_from_start(msxml_state& s, std::string_view text) {
  bool value = false;
  s.parse<msxml_kind::boolean>(text, value);
  s.model_.project.schedule_from = value ? 0 : 1;
}

// Turns minutes into the seconds the defaults hold: 480 minutes a day become 28800 seconds.
template <auto Member>
void msxml_minutes(msxml_state& s, std::string_view text) {
  std::int32_t minutes = 0;
  s.parse<msxml_kind::integer>(text, minutes);
  // Widened to 64 bits before the multiplication: 40,000,000 minutes times 60 is 2,400,000,000,
  // more than a std::int32_t can hold.
  s.model_.defaults.*Member = duration{false, std::int64_t{minutes} * 60, false};
}

// The document gives default rates per hour and has no element for their unit here, so the unit
// code is set along with the amount. The kind is currency and not cost, so there is no division by
// 100.
template <auto Member, auto Unit>
void msxml_default_rate(msxml_state& s, std::string_view text) {
  s.parse<msxml_kind::currency>(text, s.model_.defaults.*Member);
  s.model_.defaults.*Unit = 2;
}

// Stores nothing. The effect is the same as for a path without a table entry, which endElement()
// passes over.
void msxml_ignore(msxml_state&, std::string_view) {}

// The defaults go in before any child element is read, so they stand only for what the document
// leaves out.
void msxml_start_calendar(msxml_state& s) {
  s.calendar_ = make_counted<calendar>();
  set_xml_calendar_defaults(*s.calendar_);
}

// Runs for week days and exceptions. Without the full reset, dates and working times of the
// previous element would show up in this one, as both write to the same item_.
void msxml_start_item(msxml_state& s) {
  s.dayType_ = 0;
  s.item_ = calendar_exception{};
  // These three values stand when the exception has no Type, Period or MonthDay; the type also
  // stands when the document's number is not from 1 to 9.
  s.item_.type = 9;
  s.item_.period = 1;
  s.item_.month_day = 1;
}

void msxml_start_task(msxml_state& s) {
  s.task_ = make_counted<task>();
  start_task(*s.task_);
  // Gives the task one entry for each carried name, so index and name line up even for elements
  // that never appear; those stay empty strings.
  s.task_->other_fields.resize(msxml_task_carried.size());
}

void msxml_start_resource(msxml_state& s) {
  s.resource_ = make_counted<resource>();
  start_resource(*s.resource_, msxml_resource_carried.size());
  // Comes after start_resource() so that it has the last word; it stands when the document gives
  // no Type.
  s.resource_->type = 1;
}

void msxml_start_assignment(msxml_state& s) {
  s.assignment_ = make_counted<assignment>();
  set_assignment_defaults(*s.assignment_);
  s.assignment_->uid = -1;
  // Preset from the latest task and replaced by TaskUID when that element is present. If no task
  // has been read either, it is -1.
  s.assignment_->task_uid = s.task_ ? s.task_->uid : -1;
  s.assignment_->resource_uid = -1;
}

using msxml_start_handler = void (*)(msxml_state&);

// Maps the path of an element to the function that prepares its record. It has to run at the start
// tag, before any child stores a value; each path here has a matching entry in the end table that
// files the record.
const std::unordered_map<std::string_view, msxml_start_handler>& msxml_start_table() {
  // Built once, on the first call. The keys are views of string literals, which live as long as
  // the program, so they cannot dangle.
  static const std::unordered_map<std::string_view, msxml_start_handler> table{
      {"/project/assignments/assignment", msxml_start_assignment},
      {"/project/assignments/assignment/baseline",
       [](msxml_state& s) { s.assignmentBaseline_ = make_counted<assignment_baseline>(); }},
      {"/project/assignments/assignment/extendedattribute",
       [](msxml_state& s) { s.attributeValue_ = extended_attribute{}; }},
      {"/project/calendars/calendar", msxml_start_calendar},
      {"/project/calendars/calendar/weekdays/weekday", msxml_start_item},
      {"/project/calendars/calendar/exceptions/exception", msxml_start_item},
      {"/project/extendedattributes/extendedattribute",
       [](msxml_state& s) { s.attributeDefinition_ = make_counted<extended_attribute_definition>(); }},
      {"/project/extendedattributes/extendedattribute/valuelist/value",
       [](msxml_state& s) { s.listValue_ = extended_attribute_list_value{}; }},
      {"/project/outlinecodes/outlinecode",
       [](msxml_state& s) { s.outlineDefinition_ = make_counted<outline_code_definition>(); }},
      {"/project/outlinecodes/outlinecode/masks/mask", [](msxml_state& s) { s.mask_ = outline_code_mask{}; }},
      {"/project/outlinecodes/outlinecode/values/value", [](msxml_state& s) { s.outlineValue_ = outline_code_value{}; }},
      {"/project/resources/resource", msxml_start_resource},
      {"/project/resources/resource/availabilityperiods/availabilityperiod",
       [](msxml_state& s) { s.period_ = availability_period{}; }},
      {"/project/resources/resource/baseline",
       [](msxml_state& s) { s.resourceBaseline_ = make_counted<resource_baseline>(); }},
      {"/project/resources/resource/extendedattribute",
       [](msxml_state& s) { s.attributeValue_ = extended_attribute{}; }},
      {"/project/resources/resource/outlinecode", [](msxml_state& s) { s.outlineReference_ = outline_code{}; }},
      {"/project/tasks/task", msxml_start_task},
      {"/project/tasks/task/baseline", [](msxml_state& s) { s.taskBaseline_ = make_counted<task_baseline>(); }},
      {"/project/tasks/task/extendedattribute", [](msxml_state& s) { s.attributeValue_ = extended_attribute{}; }},
      {"/project/tasks/task/outlinecode", [](msxml_state& s) { s.outlineReference_ = outline_code{}; }},
      {"/project/tasks/task/predecessorlink", [](msxml_state& s) {
         s.link_ = predecessor_link{};
         // The link type that stands when the link has no Type element.
         s.link_.type = 2;
       }},
  };
  return table;
}

using K = msxml_kind;
using PI = project_information;
using PD = project_defaults;
using CI = currency_information;
using DT = date_time_information;
using CA = calendar;
using EX = calendar_exception;
using TK = task;
using TB = task_baseline;
using RS = resource;
using RB = resource_baseline;
using AS = assignment;
using AB = assignment_baseline;
using LK = predecessor_link;

// One row of the end table below. The path is only a view and has to point at storage that
// outlives the map, as the literals do.
struct msxml_end_entry {
  std::string_view path;
  msxml_handler handler;
};

// Every element the reader understands, by its path.
const std::unordered_map<std::string_view, msxml_handler>& msxml_end_table() {
  // Paths are in lower case because startElement() lowers the names it reads; a capital letter in
  // a row would keep it from ever matching. A parent's row runs after those of its children, as
  // end tags close from the inside out. A new element needs a row here, and a start entry too if
  // it opens a record of its own.
  static const msxml_end_entry entries[] = {
      // The project.
      {"/project/author", msxml_store<PI, &PI::author, K::text>},
      {"/project/autoaddnewresourcesandtasks", msxml_store<PD, &PD::auto_add_new_resources_and_tasks, K::boolean>},
      {"/project/autolink", msxml_store<PD, &PD::autolink, K::boolean>},
      {"/project/baselineforearnedvalue", msxml_store<PD, &PD::baseline_for_earned_value, K::integer>},
      {"/project/calendaruid", msxml_store<PI, &PI::calendar_uid, K::integer>},
      {"/project/category", msxml_store<PI, &PI::category, K::text>},
      {"/project/company", msxml_store<PI, &PI::company, K::text>},
      {"/project/creationdate", msxml_store<PI, &PI::creation_date, K::date_time>},
      {"/project/criticalslacklimit", msxml_store<PD, &PD::critical_slack_limit, K::integer>},
      {"/project/currencydigits", msxml_store<CI, &CI::digits, K::integer>},
      {"/project/currencysymbol", msxml_store<CI, &CI::symbol, K::text>},
      {"/project/currencysymbolposition", msxml_store_code<CI, &CI::symbol_position, msxml_symbol_position>},
      {"/project/currentdate", msxml_current_date},
      {"/project/dayspermonth", msxml_store<PD, &PD::days_per_month, K::integer>},
      {"/project/defaultfinishtime", msxml_store<DT, &DT::default_finish_time, K::time>},
      {"/project/defaultfixedcostaccrual",
       msxml_store_code<PD, &PD::default_fixed_cost_accrual, msxml_fixed_cost_accrual>},
      {"/project/defaultovertimerate",
       msxml_default_rate<&PD::default_overtime_rate, &PD::default_overtime_rate_format>},
      {"/project/defaultstandardrate",
       msxml_default_rate<&PD::default_standard_rate, &PD::default_standard_rate_format>},
      {"/project/defaultstarttime", msxml_store<DT, &DT::default_start_time, K::time>},
      {"/project/defaulttaskevmethod", msxml_store<PD, &PD::default_task_ev_method, K::boolean>},
      {"/project/defaulttasktype", msxml_store<PD, &PD::default_task_type, K::integer>},
      {"/project/durationformat", msxml_store_code<PD, &PD::duration_format, msxml_duration_units_code>},
      {"/project/earnedvaluemethod", msxml_store<PD, &PD::earned_value_method, K::boolean>},
      {"/project/editableactualcosts", msxml_store<PD, &PD::editable_actual_costs, K::boolean>},
      {"/project/finishdate", msxml_store<PI, &PI::finish_date, K::date_time>},
      {"/project/fiscalyearstart", msxml_store<DT, &DT::fiscal_year_start, K::boolean>},
      {"/project/fystartdate", msxml_store<DT, &DT::fy_start_date, K::integer>},
      {"/project/honorconstraints", msxml_store<PD, &PD::honor_constraints, K::boolean>},
      {"/project/insertedprojectslikesummary", msxml_store<PD, &PD::inserted_projects_like_summary, K::boolean>},
      {"/project/lastsaved", msxml_last_saved},
      {"/project/manager", msxml_store<PI, &PI::manager, K::text>},
      {"/project/microsoftprojectserverurl", msxml_negated<&PI::microsoft_project_server_url>},
      {"/project/minutesperday", msxml_minutes<&PD::seconds_per_day>},
      {"/project/minutesperweek", msxml_minutes<&PD::seconds_per_week>},
      {"/project/movecompletedendsback", msxml_store<PD, &PD::move_completed_ends_back, K::boolean>},
      {"/project/movecompletedendsforward", msxml_store<PD, &PD::move_completed_ends_forward, K::boolean>},
      {"/project/moveremainingstartsback", msxml_store<PD, &PD::move_remaining_starts_back, K::boolean>},
      {"/project/moveremainingstartsforward", msxml_store<PD, &PD::move_remaining_starts_forward, K::boolean>},
      {"/project/multiplecriticalpaths", msxml_store<PD, &PD::multiple_critical_paths, K::boolean>},
      {"/project/name", msxml_store<file_information, &file_information::name, K::text>},
      {"/project/newtaskseffortdriven", msxml_store<PD, &PD::new_tasks_effort_driven, K::boolean>},
      {"/project/newtasksestimated", msxml_store<PD, &PD::new_tasks_estimated, K::boolean>},
      {"/project/newtaskstartdate", msxml_store<PD, &PD::new_task_start_date, K::boolean>},
      {"/project/revision", msxml_store<PI, &PI::revision, K::integer>},
      {"/project/schedulefromstart", msxml_schedule_from_start},
      {"/project/splitsinprogresstasks", msxml_store<PD, &PD::splits_in_progress_tasks, K::boolean>},
      {"/project/spreadactualcost", msxml_store<PD, &PD::spread_actual_cost, K::boolean>},
      {"/project/spreadpercentcomplete", msxml_store<PD, &PD::spread_percent_complete, K::boolean>},
      {"/project/startdate", msxml_store<PI, &PI::start_date, K::date_time>},
      {"/project/statusdate", msxml_store<PI, &PI::status_date, K::date_time>},
      {"/project/subject", msxml_store<PI, &PI::subject, K::text>},
      {"/project/taskupdatesresource", msxml_store<PD, &PD::task_updates_resource, K::boolean>},
      {"/project/title", msxml_store<PI, &PI::title, K::text>},
      {"/project/uid", msxml_store<PI, &PI::uid, K::text>},
      {"/project/weekstartday", msxml_store<DT, &DT::week_start_day, K::integer>},
      {"/project/workformat", msxml_store_code<PD, &PD::work_format, msxml_work_format>},
      // Calendars.
      {"/project/calendars/calendar", msxml_calendar_end},
      {"/project/calendars/calendar/basecalendaruid", msxml_store<CA, &CA::base_calendar_uid, K::integer>},
      {"/project/calendars/calendar/isbasecalendar", msxml_store<CA, &CA::is_base_calendar, K::boolean>},
      {"/project/calendars/calendar/name", msxml_store<CA, &CA::name, K::text>},
      {"/project/calendars/calendar/uid", msxml_store<CA, &CA::uid, K::integer>},
      {"/project/calendars/calendar/exceptions/exception", msxml_exception_end},
      {"/project/calendars/calendar/exceptions/exception/daysofweek", msxml_store<EX, &EX::days_of_week, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/dayworking", msxml_day_working},
      {"/project/calendars/calendar/exceptions/exception/enteredbyoccurrences",
       msxml_store<EX, &EX::entered_by_occurrences, K::boolean>},
      {"/project/calendars/calendar/exceptions/exception/month", msxml_store<EX, &EX::month, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/monthday", msxml_store<EX, &EX::month_day, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/monthitem", msxml_exception_month_item},
      {"/project/calendars/calendar/exceptions/exception/monthposition",
       msxml_store<EX, &EX::month_position, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/name", msxml_store<EX, &EX::name, K::text>},
      {"/project/calendars/calendar/exceptions/exception/occurrences", msxml_store<EX, &EX::occurrences, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/period", msxml_store<EX, &EX::period, K::integer>},
      {"/project/calendars/calendar/exceptions/exception/timeperiod/fromdate",
       msxml_store<EX, &EX::from_date, K::date_time>},
      {"/project/calendars/calendar/exceptions/exception/timeperiod/todate",
       msxml_store<EX, &EX::to_date, K::date_time>},
      {"/project/calendars/calendar/exceptions/exception/type", msxml_exception_type},
      {"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime", msxml_working_time},
      {"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/fromtime",
       msxml_working_time_edge<true>},
      {"/project/calendars/calendar/exceptions/exception/workingtimes/workingtime/totime",
       msxml_working_time_edge<false>},
      {"/project/calendars/calendar/weekdays/weekday", msxml_week_day_end},
      {"/project/calendars/calendar/weekdays/weekday/daytype", msxml_day_type},
      {"/project/calendars/calendar/weekdays/weekday/dayworking", msxml_day_working},
      {"/project/calendars/calendar/weekdays/weekday/timeperiod/fromdate",
       msxml_store<EX, &EX::from_date, K::date_time>},
      {"/project/calendars/calendar/weekdays/weekday/timeperiod/todate", msxml_store<EX, &EX::to_date, K::date_time>},
      {"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime", msxml_working_time},
      {"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/fromtime",
       msxml_working_time_edge<true>},
      {"/project/calendars/calendar/weekdays/weekday/workingtimes/workingtime/totime",
       msxml_working_time_edge<false>},
      // Custom field definitions.
      {"/project/extendedattributes/extendedattribute", msxml_attribute_definition_end},
      {"/project/extendedattributes/extendedattribute/alias",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::alias, K::text>},
      {"/project/extendedattributes/extendedattribute/appendnewvalues",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::append_new_values, K::boolean>},
      {"/project/extendedattributes/extendedattribute/calculationtype",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::calculation_type, K::integer>},
      {"/project/extendedattributes/extendedattribute/default",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::default_value, K::integer>},
      {"/project/extendedattributes/extendedattribute/fieldid",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::field_id, K::text>},
      {"/project/extendedattributes/extendedattribute/fieldname",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::field_name, K::text>},
      {"/project/extendedattributes/extendedattribute/formula",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::formula, K::text>},
      {"/project/extendedattributes/extendedattribute/phoneticalias",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::phonetic_alias, K::text>},
      {"/project/extendedattributes/extendedattribute/restrictvalues",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::restrict_values, K::boolean>},
      {"/project/extendedattributes/extendedattribute/rolluptype",
       msxml_store<extended_attribute_definition, &extended_attribute_definition::rollup_type, K::integer>},
      {"/project/extendedattributes/extendedattribute/valuelist/value", msxml_list_value_end},
      {"/project/extendedattributes/extendedattribute/valuelist/value/description",
       msxml_store<extended_attribute_list_value, &extended_attribute_list_value::description, K::text>},
      {"/project/extendedattributes/extendedattribute/valuelist/value/id",
       msxml_store<extended_attribute_list_value, &extended_attribute_list_value::id, K::integer>},
      {"/project/extendedattributes/extendedattribute/valuelist/value/value",
       msxml_store<extended_attribute_list_value, &extended_attribute_list_value::value, K::text>},
      // Outline code definitions.
      {"/project/outlinecodes/outlinecode", msxml_outline_definition_end},
      {"/project/outlinecodes/outlinecode/alias",
       msxml_store<outline_code_definition, &outline_code_definition::alias, K::text>},
      {"/project/outlinecodes/outlinecode/alllevelsrequired",
       msxml_store<outline_code_definition, &outline_code_definition::all_levels_required, K::boolean>},
      {"/project/outlinecodes/outlinecode/enterprise",
       msxml_store<outline_code_definition, &outline_code_definition::enterprise, K::boolean>},
      {"/project/outlinecodes/outlinecode/enterpriseoutlinecodealias",
       msxml_store<outline_code_definition, &outline_code_definition::enterprise_outline_code_alias, K::integer>},
      {"/project/outlinecodes/outlinecode/fieldid",
       msxml_store<outline_code_definition, &outline_code_definition::field_id, K::text>},
      {"/project/outlinecodes/outlinecode/fieldname",
       msxml_store<outline_code_definition, &outline_code_definition::field_name, K::text>},
      {"/project/outlinecodes/outlinecode/leafonly",
       msxml_store<outline_code_definition, &outline_code_definition::leaf_only, K::boolean>},
      {"/project/outlinecodes/outlinecode/masks/mask", msxml_mask_end},
      {"/project/outlinecodes/outlinecode/masks/mask/length",
       msxml_store<outline_code_mask, &outline_code_mask::length, K::integer>},
      {"/project/outlinecodes/outlinecode/masks/mask/level",
       msxml_store<outline_code_mask, &outline_code_mask::level, K::integer>},
      {"/project/outlinecodes/outlinecode/masks/mask/separator",
       msxml_store<outline_code_mask, &outline_code_mask::separator, K::text>},
      {"/project/outlinecodes/outlinecode/masks/mask/type",
       msxml_store<outline_code_mask, &outline_code_mask::type, K::integer>},
      {"/project/outlinecodes/outlinecode/onlytablevaluesallowed",
       msxml_store<outline_code_definition, &outline_code_definition::only_table_values_allowed, K::boolean>},
      {"/project/outlinecodes/outlinecode/phoneticalias",
       msxml_store<outline_code_definition, &outline_code_definition::phonetic_alias, K::text>},
      {"/project/outlinecodes/outlinecode/resourcesubstitutionenabled",
       msxml_store<outline_code_definition, &outline_code_definition::resource_substitution_enabled, K::boolean>},
      {"/project/outlinecodes/outlinecode/values/value", msxml_outline_value_end},
      {"/project/outlinecodes/outlinecode/values/value/description",
       msxml_store<outline_code_value, &outline_code_value::description, K::text>},
      {"/project/outlinecodes/outlinecode/values/value/parentvalueid",
       msxml_store<outline_code_value, &outline_code_value::parent_value_id, K::integer>},
      {"/project/outlinecodes/outlinecode/values/value/value",
       msxml_store<outline_code_value, &outline_code_value::value, K::text>},
      {"/project/outlinecodes/outlinecode/values/value/valueid",
       msxml_store<outline_code_value, &outline_code_value::value_id, K::integer>},
      // Tasks.
      {"/project/tasks/task", msxml_task_end},
      {"/project/tasks/task/actualcost", msxml_store<TK, &TK::actual_cost, K::cost>},
      {"/project/tasks/task/actualduration", msxml_store<TK, &TK::actual_duration, K::duration>},
      {"/project/tasks/task/actualfinish", msxml_store<TK, &TK::actual_finish, K::date_time>},
      {"/project/tasks/task/actualovertimecost", msxml_store<TK, &TK::actual_overtime_cost, K::cost>},
      {"/project/tasks/task/actualovertimework", msxml_store<TK, &TK::actual_overtime_work, K::duration>},
      {"/project/tasks/task/actualstart", msxml_store<TK, &TK::actual_start, K::date_time>},
      {"/project/tasks/task/actualwork", msxml_store<TK, &TK::actual_work, K::duration>},
      {"/project/tasks/task/acwp", msxml_task_carried_slot<0>},
      {"/project/tasks/task/baseline", msxml_task_baseline_end},
      {"/project/tasks/task/baseline/bcwp", msxml_store<TB, &TB::bcwp, K::cost>},
      {"/project/tasks/task/baseline/bcws", msxml_store<TB, &TB::bcws, K::cost>},
      {"/project/tasks/task/baseline/cost", msxml_store<TB, &TB::cost, K::cost>},
      {"/project/tasks/task/baseline/duration", msxml_store<TB, &TB::duration, K::duration>},
      {"/project/tasks/task/baseline/durationformat",
       msxml_store_code<TB, &TB::duration_format, msxml_duration_units_code>},
      {"/project/tasks/task/baseline/estimatedduration", msxml_store<TB, &TB::estimated_duration, K::boolean>},
      {"/project/tasks/task/baseline/finish", msxml_store<TB, &TB::finish, K::date_time>},
      {"/project/tasks/task/baseline/interim", msxml_store<TB, &TB::interim, K::boolean>},
      {"/project/tasks/task/baseline/number", msxml_store<TB, &TB::number, K::integer>},
      {"/project/tasks/task/baseline/start", msxml_store<TB, &TB::start, K::date_time>},
      {"/project/tasks/task/baseline/work", msxml_store<TB, &TB::work, K::duration>},
      {"/project/tasks/task/bcwp", msxml_task_carried_slot<1>},
      {"/project/tasks/task/bcws", msxml_task_carried_slot<2>},
      {"/project/tasks/task/calendaruid", msxml_task_carried_slot<3>},
      {"/project/tasks/task/constraintdate", msxml_store<TK, &TK::constraint_date, K::date_time>},
      {"/project/tasks/task/constrainttype", msxml_task_constraint},
      {"/project/tasks/task/contact", msxml_store<TK, &TK::contact, K::text>},
      {"/project/tasks/task/cost", msxml_store<TK, &TK::cost, K::cost>},
      {"/project/tasks/task/createdate", msxml_store<TK, &TK::create_date, K::date_time>},
      {"/project/tasks/task/critical", msxml_store<TK, &TK::critical, K::boolean>},
      {"/project/tasks/task/cv", msxml_task_carried_slot<4>},
      {"/project/tasks/task/deadline", msxml_store<TK, &TK::deadline, K::date_time>},
      {"/project/tasks/task/duration", msxml_store<TK, &TK::duration, K::duration>},
      {"/project/tasks/task/durationformat", msxml_task_duration_format},
      {"/project/tasks/task/earlyfinish", msxml_store<TK, &TK::early_finish, K::date_time>},
      {"/project/tasks/task/earlystart", msxml_store<TK, &TK::early_start, K::date_time>},
      {"/project/tasks/task/earnedvaluemethod", msxml_store<TK, &TK::earned_value_method, K::boolean>},
      {"/project/tasks/task/effortdriven", msxml_store<TK, &TK::effort_driven, K::boolean>},
      {"/project/tasks/task/estimated", msxml_store<TK, &TK::estimated, K::boolean>},
      {"/project/tasks/task/extendedattribute", msxml_attribute_value_end<0>},
      {"/project/tasks/task/extendedattribute/durationformat",
       msxml_store_code<extended_attribute, &extended_attribute::duration_format, msxml_duration_units_code>},
      {"/project/tasks/task/extendedattribute/fieldid",
       msxml_store<extended_attribute, &extended_attribute::field_id, K::integer>},
      {"/project/tasks/task/extendedattribute/uid",
       msxml_store<extended_attribute, &extended_attribute::uid, K::integer>},
      {"/project/tasks/task/extendedattribute/value",
       msxml_store<extended_attribute, &extended_attribute::value, K::text>},
      {"/project/tasks/task/extendedattribute/valueid",
       msxml_store<extended_attribute, &extended_attribute::value_id, K::text>},
      {"/project/tasks/task/externaltask", msxml_task_carried_slot<6>},
      {"/project/tasks/task/externaltaskproject", msxml_task_carried_slot<7>},
      {"/project/tasks/task/finish", msxml_store<TK, &TK::finish, K::date_time>},
      {"/project/tasks/task/finishvariance", msxml_store<TK, &TK::finish_variance, K::seconds>},
      {"/project/tasks/task/fixedcost", msxml_store<TK, &TK::fixed_cost, K::cost>},
      {"/project/tasks/task/fixedcostaccrual", msxml_store_code<TK, &TK::fixed_cost_accrual, msxml_fixed_cost_accrual>},
      {"/project/tasks/task/freeslack", msxml_store<TK, &TK::free_slack, K::seconds>},
      {"/project/tasks/task/hidebar", msxml_store<TK, &TK::hide_bar, K::boolean>},
      {"/project/tasks/task/hyperlink", msxml_task_carried_slot<8>},
      {"/project/tasks/task/hyperlinkaddress", msxml_task_carried_slot<9>},
      {"/project/tasks/task/hyperlinksubaddress", msxml_task_carried_slot<10>},
      {"/project/tasks/task/id", msxml_store<TK, &TK::id, K::integer>},
      {"/project/tasks/task/ignoreresourcecalendar", msxml_task_carried_slot<11>},
      {"/project/tasks/task/isnull", msxml_task_carried_slot<12>},
      {"/project/tasks/task/issubproject", msxml_task_carried_slot<13>},
      {"/project/tasks/task/issubprojectreadonly", msxml_task_carried_slot<14>},
      {"/project/tasks/task/latefinish", msxml_store<TK, &TK::late_finish, K::date_time>},
      {"/project/tasks/task/latestart", msxml_store<TK, &TK::late_start, K::date_time>},
      {"/project/tasks/task/levelassignments", msxml_store<TK, &TK::level_assignments, K::boolean>},
      {"/project/tasks/task/levelingcansplit", msxml_store<TK, &TK::leveling_can_split, K::boolean>},
      {"/project/tasks/task/levelingdelay", msxml_store<TK, &TK::leveling_delay, K::seconds>},
      {"/project/tasks/task/milestone", msxml_store<TK, &TK::milestone, K::boolean>},
      {"/project/tasks/task/name", msxml_store<TK, &TK::name, K::text>},
      {"/project/tasks/task/notes", msxml_store<TK, &TK::notes, K::text>},
      {"/project/tasks/task/outlinecode", msxml_outline_reference_end<0>},
      {"/project/tasks/task/outlinecode/fieldid", msxml_store<outline_code, &outline_code::field_id, K::text>},
      {"/project/tasks/task/outlinecode/uid", msxml_store<outline_code, &outline_code::uid, K::integer>},
      {"/project/tasks/task/outlinecode/valueid", msxml_store<outline_code, &outline_code::value_id, K::integer>},
      {"/project/tasks/task/outlinelevel", msxml_store<TK, &TK::outline_level, K::integer>},
      {"/project/tasks/task/outlinenumber", msxml_store<TK, &TK::outline_number, K::text>},
      {"/project/tasks/task/overallocated", msxml_store<TK, &TK::overallocated, K::boolean>},
      {"/project/tasks/task/overtimecost", msxml_store<TK, &TK::overtime_cost, K::cost>},
      {"/project/tasks/task/overtimework", msxml_store<TK, &TK::overtime_work, K::duration>},
      {"/project/tasks/task/percentcomplete", msxml_store<TK, &TK::percent_complete, K::number>},
      {"/project/tasks/task/percentworkcomplete", msxml_store<TK, &TK::percent_work_complete, K::number>},
      {"/project/tasks/task/physicalpercentcomplete", msxml_store<TK, &TK::physical_percent_complete, K::number>},
      {"/project/tasks/task/predecessorlink", msxml_link_end},
      {"/project/tasks/task/predecessorlink/crossproject", msxml_store<LK, &LK::cross_project, K::boolean>},
      {"/project/tasks/task/predecessorlink/crossprojectname", msxml_store<LK, &LK::cross_project_name, K::text>},
      {"/project/tasks/task/predecessorlink/lagformat",
       msxml_store_code<LK, &LK::lag_format, msxml_duration_units_code>},
      {"/project/tasks/task/predecessorlink/linklag", msxml_link_lag},
      {"/project/tasks/task/predecessorlink/predecessoruid", msxml_store<LK, &LK::task_uid, K::integer>},
      {"/project/tasks/task/predecessorlink/type", msxml_store<LK, &LK::type, K::integer>},
      {"/project/tasks/task/preleveledfinish", msxml_store<TK, &TK::preleveled_finish, K::date_time>},
      {"/project/tasks/task/preleveledstart", msxml_store<TK, &TK::preleveled_start, K::date_time>},
      {"/project/tasks/task/priority", msxml_store<TK, &TK::priority, K::integer>},
      {"/project/tasks/task/recurring", msxml_ignore},
      {"/project/tasks/task/regularwork", msxml_store<TK, &TK::regular_work, K::duration>},
      {"/project/tasks/task/remainingcost", msxml_store<TK, &TK::remaining_cost, K::cost>},
      {"/project/tasks/task/remainingduration", msxml_store<TK, &TK::remaining_duration, K::duration>},
      {"/project/tasks/task/remainingovertimecost", msxml_store<TK, &TK::remaining_overtime_cost, K::cost>},
      {"/project/tasks/task/remainingovertimework", msxml_store<TK, &TK::remaining_overtime_work, K::duration>},
      {"/project/tasks/task/remainingwork", msxml_store<TK, &TK::remaining_work, K::duration>},
      {"/project/tasks/task/resume", msxml_store<TK, &TK::resume, K::date_time>},
      {"/project/tasks/task/resumevalid", msxml_task_carried_slot<15>},
      {"/project/tasks/task/rollup", msxml_store<TK, &TK::rollup, K::boolean>},
      {"/project/tasks/task/start", msxml_store<TK, &TK::start, K::date_time>},
      {"/project/tasks/task/startvariance", msxml_store<TK, &TK::start_variance, K::seconds>},
      {"/project/tasks/task/stop", msxml_store<TK, &TK::stop, K::date_time>},
      {"/project/tasks/task/subprojectname", msxml_task_carried_slot<16>},
      {"/project/tasks/task/summary", msxml_store<TK, &TK::summary, K::boolean>},
      {"/project/tasks/task/totalslack", msxml_store<TK, &TK::total_slack, K::seconds>},
      {"/project/tasks/task/type", msxml_store<TK, &TK::type, K::integer>},
      {"/project/tasks/task/uid", msxml_store<TK, &TK::uid, K::integer>},
      {"/project/tasks/task/wbs", msxml_store<TK, &TK::wbs, K::text>},
      {"/project/tasks/task/wbslevel", msxml_store<TK, &TK::wbs_level, K::text>},
      {"/project/tasks/task/work", msxml_store<TK, &TK::work, K::duration>},
      {"/project/tasks/task/workvariance", msxml_store<TK, &TK::work_variance, K::number_seconds>},
      // Resources.
      {"/project/resources/resource", msxml_resource_end},
      {"/project/resources/resource/accrueat", msxml_store_code<RS, &RS::accrue_at, msxml_accrue_at>},
      {"/project/resources/resource/actualcost", msxml_store<RS, &RS::actual_cost, K::cost>},
      {"/project/resources/resource/actualovertimecost", msxml_store<RS, &RS::actual_overtime_cost, K::cost>},
      {"/project/resources/resource/actualovertimework", msxml_store<RS, &RS::actual_overtime_work, K::duration>},
      {"/project/resources/resource/actualwork", msxml_store<RS, &RS::actual_work, K::duration>},
      {"/project/resources/resource/acwp", msxml_resource_carried_slot<0>},
      {"/project/resources/resource/availabilityperiods/availabilityperiod", msxml_period_end},
      {"/project/resources/resource/availabilityperiods/availabilityperiod/availablefrom",
       msxml_store<availability_period, &availability_period::available_from, K::date_time>},
      {"/project/resources/resource/availabilityperiods/availabilityperiod/availableto",
       msxml_store<availability_period, &availability_period::available_to, K::date_time>},
      {"/project/resources/resource/availabilityperiods/availabilityperiod/availableunits",
       msxml_store<availability_period, &availability_period::available_units, K::number>},
      {"/project/resources/resource/availablefrom", msxml_store<RS, &RS::available_from, K::date_time>},
      {"/project/resources/resource/availableto", msxml_store<RS, &RS::available_to, K::date_time>},
      {"/project/resources/resource/baseline", msxml_resource_baseline_end},
      {"/project/resources/resource/baseline/bcwp", msxml_store<RB, &RB::bcwp, K::cost>},
      {"/project/resources/resource/baseline/bcws", msxml_store<RB, &RB::bcws, K::cost>},
      {"/project/resources/resource/baseline/cost", msxml_store<RB, &RB::cost, K::cost>},
      {"/project/resources/resource/baseline/number", msxml_store<RB, &RB::number, K::integer>},
      {"/project/resources/resource/baseline/work", msxml_store<RB, &RB::work, K::duration>},
      {"/project/resources/resource/bcwp", msxml_resource_carried_slot<1>},
      {"/project/resources/resource/bcws", msxml_resource_carried_slot<2>},
      {"/project/resources/resource/calendaruid", msxml_resource_calendar},
      {"/project/resources/resource/canlevel", msxml_store<RS, &RS::can_level, K::boolean>},
      {"/project/resources/resource/code", msxml_store<RS, &RS::code, K::text>},
      {"/project/resources/resource/cost", msxml_store<RS, &RS::cost, K::cost>},
      {"/project/resources/resource/costperuse", msxml_store<RS, &RS::cost_per_use, K::cost>},
      {"/project/resources/resource/costvariance", msxml_store<RS, &RS::cost_variance, K::cost>},
      {"/project/resources/resource/cv", msxml_resource_carried_slot<3>},
      {"/project/resources/resource/emailaddress", msxml_store<RS, &RS::email_address, K::text>},
      {"/project/resources/resource/extendedattribute", msxml_attribute_value_end<1>},
      {"/project/resources/resource/extendedattribute/durationformat",
       msxml_store_code<extended_attribute, &extended_attribute::duration_format, msxml_duration_units_code>},
      {"/project/resources/resource/extendedattribute/fieldid",
       msxml_store<extended_attribute, &extended_attribute::field_id, K::integer>},
      {"/project/resources/resource/extendedattribute/uid",
       msxml_store<extended_attribute, &extended_attribute::uid, K::integer>},
      {"/project/resources/resource/extendedattribute/value",
       msxml_store<extended_attribute, &extended_attribute::value, K::text>},
      {"/project/resources/resource/extendedattribute/valueid",
       msxml_store<extended_attribute, &extended_attribute::value_id, K::text>},
      {"/project/resources/resource/finish", msxml_store<RS, &RS::finish, K::date_time>},
      {"/project/resources/resource/group", msxml_store<RS, &RS::group, K::text>},
      {"/project/resources/resource/hyperlink", msxml_resource_carried_slot<4>},
      {"/project/resources/resource/hyperlinkaddress", msxml_resource_carried_slot<5>},
      {"/project/resources/resource/hyperlinksubaddress", msxml_resource_carried_slot<6>},
      {"/project/resources/resource/id", msxml_store<RS, &RS::id, K::integer>},
      {"/project/resources/resource/initials", msxml_store<RS, &RS::initials, K::text>},
      {"/project/resources/resource/isgeneric", msxml_store<RS, &RS::is_generic, K::boolean>},
      {"/project/resources/resource/isinactive", msxml_store<RS, &RS::is_inactive, K::boolean>},
      {"/project/resources/resource/isnull", msxml_resource_carried_slot<7>},
      {"/project/resources/resource/materiallabel", msxml_store<RS, &RS::material_label, K::text>},
      {"/project/resources/resource/maxunits", msxml_store<RS, &RS::max_units, K::number>},
      {"/project/resources/resource/name", msxml_store<RS, &RS::name, K::text>},
      {"/project/resources/resource/notes", msxml_store<RS, &RS::notes, K::text>},
      {"/project/resources/resource/ntaccount", msxml_store<RS, &RS::nt_account, K::text>},
      {"/project/resources/resource/outlinecode", msxml_outline_reference_end<1>},
      {"/project/resources/resource/outlinecode/fieldid", msxml_store<outline_code, &outline_code::field_id, K::text>},
      {"/project/resources/resource/outlinecode/uid", msxml_store<outline_code, &outline_code::uid, K::integer>},
      {"/project/resources/resource/outlinecode/valueid",
       msxml_store<outline_code, &outline_code::value_id, K::integer>},
      {"/project/resources/resource/overallocated", msxml_store<RS, &RS::overallocated, K::boolean>},
      {"/project/resources/resource/overtimecost", msxml_store<RS, &RS::overtime_cost, K::cost>},
      {"/project/resources/resource/overtimerate", msxml_store<RS, &RS::overtime_rate, K::currency>},
      {"/project/resources/resource/overtimerateformat",
       msxml_store_code<RS, &RS::overtime_rate_format, msxml_rate_unit_code>},
      {"/project/resources/resource/overtimework", msxml_store<RS, &RS::overtime_work, K::duration>},
      {"/project/resources/resource/peakunits", msxml_store<RS, &RS::peak_units, K::number>},
      {"/project/resources/resource/percentworkcomplete", msxml_store<RS, &RS::percent_work_complete, K::number>},
      {"/project/resources/resource/phonetics", msxml_store<RS, &RS::phonetics, K::text>},
      {"/project/resources/resource/rates/rate", msxml_rate_end},
      {"/project/resources/resource/rates/rate/costperuse",
       msxml_store<resource_rate, &resource_rate::cost_per_use, K::cost>},
      {"/project/resources/resource/rates/rate/overtimerate",
       msxml_store<resource_rate, &resource_rate::overtime_rate, K::currency>},
      {"/project/resources/resource/rates/rate/overtimerateformat",
       msxml_store_code<resource_rate, &resource_rate::overtime_rate_format, msxml_rate_unit_code>},
      {"/project/resources/resource/rates/rate/ratesfrom",
       msxml_store<resource_rate, &resource_rate::rates_from, K::date_time>},
      {"/project/resources/resource/rates/rate/ratesto",
       msxml_store<resource_rate, &resource_rate::rates_to, K::date_time>},
      {"/project/resources/resource/rates/rate/ratetable",
       msxml_store<resource_rate, &resource_rate::rate_table, K::integer>},
      {"/project/resources/resource/rates/rate/standardrate",
       msxml_store<resource_rate, &resource_rate::standard_rate, K::currency>},
      {"/project/resources/resource/rates/rate/standardrateformat",
       msxml_store_code<resource_rate, &resource_rate::standard_rate_format, msxml_rate_unit_code>},
      {"/project/resources/resource/regularwork", msxml_store<RS, &RS::regular_work, K::duration>},
      {"/project/resources/resource/remainingcost", msxml_store<RS, &RS::remaining_cost, K::cost>},
      {"/project/resources/resource/remainingovertimecost",
       msxml_store<RS, &RS::remaining_overtime_cost, K::cost>},
      {"/project/resources/resource/remainingovertimework",
       msxml_store<RS, &RS::remaining_overtime_work, K::duration>},
      {"/project/resources/resource/remainingwork", msxml_store<RS, &RS::remaining_work, K::duration>},
      {"/project/resources/resource/standardrate", msxml_store<RS, &RS::standard_rate, K::currency>},
      {"/project/resources/resource/standardrateformat",
       msxml_store_code<RS, &RS::standard_rate_format, msxml_rate_unit_code>},
      {"/project/resources/resource/start", msxml_store<RS, &RS::start, K::date_time>},
      {"/project/resources/resource/sv", msxml_resource_carried_slot<8>},
      {"/project/resources/resource/type", msxml_store<RS, &RS::type, K::integer>},
      {"/project/resources/resource/uid", msxml_store<RS, &RS::uid, K::integer>},
      {"/project/resources/resource/work", msxml_store<RS, &RS::work, K::duration>},
      {"/project/resources/resource/workgroup", msxml_resource_carried_slot<9>},
      {"/project/resources/resource/workvariance", msxml_store<RS, &RS::work_variance, K::number_seconds>},
      // Assignments.
      {"/project/assignments/assignment", msxml_assignment_end},
      {"/project/assignments/assignment/actualcost", msxml_store<AS, &AS::actual_cost, K::cost>},
      {"/project/assignments/assignment/actualfinish", msxml_store<AS, &AS::actual_finish, K::date_time>},
      {"/project/assignments/assignment/actualovertimecost", msxml_store<AS, &AS::actual_overtime_cost, K::cost>},
      {"/project/assignments/assignment/actualovertimework",
       msxml_store<AS, &AS::actual_overtime_work, K::duration>},
      {"/project/assignments/assignment/actualstart", msxml_store<AS, &AS::actual_start, K::date_time>},
      {"/project/assignments/assignment/actualwork", msxml_store<AS, &AS::actual_work, K::duration>},
      {"/project/assignments/assignment/acwp", msxml_store<AS, &AS::acwp, K::cost>},
      {"/project/assignments/assignment/baseline", msxml_assignment_baseline_end},
      {"/project/assignments/assignment/baseline/bcwp", msxml_store<AB, &AB::bcwp, K::cost>},
      {"/project/assignments/assignment/baseline/bcws", msxml_store<AB, &AB::bcws, K::cost>},
      {"/project/assignments/assignment/baseline/cost", msxml_store<AB, &AB::cost, K::cost>},
      {"/project/assignments/assignment/baseline/finish", msxml_store<AB, &AB::finish, K::date_time>},
      {"/project/assignments/assignment/baseline/number", msxml_store<AB, &AB::number, K::integer>},
      {"/project/assignments/assignment/baseline/start", msxml_store<AB, &AB::start, K::date_time>},
      {"/project/assignments/assignment/baseline/work", msxml_store<AB, &AB::work, K::duration>},
      {"/project/assignments/assignment/bcwp", msxml_store<AS, &AS::bcwp, K::cost>},
      {"/project/assignments/assignment/bcws", msxml_store<AS, &AS::bcws, K::cost>},
      {"/project/assignments/assignment/confirmed", msxml_store<AS, &AS::confirmed, K::boolean>},
      {"/project/assignments/assignment/cost", msxml_store<AS, &AS::cost, K::cost>},
      {"/project/assignments/assignment/costratetable", msxml_store<AS, &AS::cost_rate_table, K::integer>},
      {"/project/assignments/assignment/costvariance", msxml_store<AS, &AS::cost_variance, K::cost>},
      {"/project/assignments/assignment/cv", msxml_store<AS, &AS::cv, K::number>},
      {"/project/assignments/assignment/delay", msxml_store<AS, &AS::delay, K::seconds>},
      {"/project/assignments/assignment/extendedattribute", msxml_attribute_value_end<2>},
      {"/project/assignments/assignment/extendedattribute/durationformat",
       msxml_store_code<extended_attribute, &extended_attribute::duration_format, msxml_duration_units_code>},
      {"/project/assignments/assignment/extendedattribute/fieldid",
       msxml_store<extended_attribute, &extended_attribute::field_id, K::integer>},
      {"/project/assignments/assignment/extendedattribute/uid",
       msxml_store<extended_attribute, &extended_attribute::uid, K::integer>},
      {"/project/assignments/assignment/extendedattribute/value",
       msxml_store<extended_attribute, &extended_attribute::value, K::text>},
      {"/project/assignments/assignment/extendedattribute/valueid",
       msxml_store<extended_attribute, &extended_attribute::value_id, K::text>},
      {"/project/assignments/assignment/finish", msxml_store<AS, &AS::finish, K::date_time>},
      {"/project/assignments/assignment/finishvariance", msxml_store<AS, &AS::finish_variance, K::seconds>},
      {"/project/assignments/assignment/fixedmaterial", msxml_store<AS, &AS::fixed_material, K::boolean>},
      {"/project/assignments/assignment/hasfixedrateunits", msxml_store<AS, &AS::has_fixed_rate_units, K::boolean>},
      {"/project/assignments/assignment/hyperlink", msxml_store<AS, &AS::hyperlink, K::text>},
      {"/project/assignments/assignment/hyperlinkaddress", msxml_store<AS, &AS::hyperlink_address, K::text>},
      {"/project/assignments/assignment/hyperlinksubaddress", msxml_store<AS, &AS::hyperlink_sub_address, K::text>},
      {"/project/assignments/assignment/levelingdelay", msxml_store<AS, &AS::leveling_delay, K::seconds>},
      {"/project/assignments/assignment/linkedfields", msxml_store<AS, &AS::linked_fields, K::boolean>},
      {"/project/assignments/assignment/milestone", msxml_store<AS, &AS::milestone, K::boolean>},
      {"/project/assignments/assignment/notes", msxml_store<AS, &AS::notes, K::text>},
      {"/project/assignments/assignment/overallocated", msxml_store<AS, &AS::overallocated, K::boolean>},
      {"/project/assignments/assignment/overtimecost", msxml_store<AS, &AS::overtime_cost, K::cost>},
      {"/project/assignments/assignment/overtimework", msxml_store<AS, &AS::overtime_work, K::duration>},
      {"/project/assignments/assignment/percentworkcomplete",
       msxml_store<AS, &AS::percent_work_complete, K::number>},
      {"/project/assignments/assignment/regularwork", msxml_store<AS, &AS::regular_work, K::duration>},
      {"/project/assignments/assignment/remainingcost", msxml_store<AS, &AS::remaining_cost, K::cost>},
      {"/project/assignments/assignment/remainingovertimecost",
       msxml_store<AS, &AS::remaining_overtime_cost, K::cost>},
      {"/project/assignments/assignment/remainingovertimework",
       msxml_store<AS, &AS::remaining_overtime_work, K::duration>},
      {"/project/assignments/assignment/remainingwork", msxml_store<AS, &AS::remaining_work, K::duration>},
      {"/project/assignments/assignment/resourceuid", msxml_store<AS, &AS::resource_uid, K::integer>},
      {"/project/assignments/assignment/responsepending", msxml_store<AS, &AS::response_pending, K::boolean>},
      {"/project/assignments/assignment/resume", msxml_store<AS, &AS::resume, K::date_time>},
      {"/project/assignments/assignment/start", msxml_store<AS, &AS::start, K::date_time>},
      {"/project/assignments/assignment/startvariance", msxml_store<AS, &AS::start_variance, K::seconds>},
      {"/project/assignments/assignment/stop", msxml_store<AS, &AS::stop, K::date_time>},
      {"/project/assignments/assignment/taskuid", msxml_store<AS, &AS::task_uid, K::integer>},
      {"/project/assignments/assignment/uid", msxml_store<AS, &AS::uid, K::integer>},
      {"/project/assignments/assignment/units", msxml_store<AS, &AS::units, K::number>},
      {"/project/assignments/assignment/updateneeded", msxml_store<AS, &AS::update_needed, K::boolean>},
      {"/project/assignments/assignment/vac", msxml_store<AS, &AS::vac, K::number>},
      {"/project/assignments/assignment/work", msxml_store<AS, &AS::work, K::duration>},
      {"/project/assignments/assignment/workcontour", msxml_store<AS, &AS::work_contour, K::integer>},
      {"/project/assignments/assignment/workvariance", msxml_store<AS, &AS::work_variance, K::number_seconds>},
  };
  // The map is filled from the rows on first use and then only read. The lambda can use the rows
  // without a capture because they are static.
  static const std::unordered_map<std::string_view, msxml_handler> table = [] {
    std::unordered_map<std::string_view, msxml_handler> built;
    for (const auto& entry : entries) {
      // emplace keeps the first row of a path, so repeating a path further down has no effect.
      built.emplace(entry.path, entry.handler);
    }
    return built;
  }();
  return table;
}

// Expat callbacks: each catches what the reader throws and stops the
// parser, which must not be unwound through.
void XMLCALL msxml_on_start(void* data, const XML_Char* name, const XML_Char**) {
  // The pointer is the one read() registered with XML_SetUserData. Attributes are not passed on;
  // the reader takes its data from element text alone.
  auto& s = *static_cast<msxml_state*>(data);
  try {
    s.startElement(name);
  } catch (...) {
    s.stop(std::current_exception());
  }
}

// The element name is not needed: expat itself checks that end tags match their start tags, so the
// last step of path_ is the element being closed.
void XMLCALL msxml_on_end(void* data, const XML_Char*) {
  auto& s = *static_cast<msxml_state*>(data);
  try {
    s.endElement();
  } catch (...) {
    s.stop(std::current_exception());
  }
}

// Expat may deliver the text of one element in several pieces, for instance around line ends and
// entities, and the pieces are not null-terminated. They are only collected here and handled at
// the end tag.
void XMLCALL msxml_on_text(void* data, const XML_Char* text, int length) {
  auto& s = *static_cast<msxml_state*>(data);
  try {
    s.characters(text, length);
  } catch (...) {
    s.stop(std::current_exception());
  }
}

void XMLCALL msxml_on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int internalSubset) {
  auto& s = *static_cast<msxml_state*>(data);
  // Set when the document type has a declaration part in square brackets. A document type that
  // only names an external file passes, and that file is not loaded.
  if (internalSubset) {
    s.stop(std::make_exception_ptr(format_error::because(s.line(), s.column(), "a document type with declarations")));
  }
}

void XMLCALL msxml_on_entity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                             const XML_Char*, const XML_Char*, const XML_Char*) {
  auto& s = *static_cast<msxml_state*>(data);
  // Refuses entity declarations of every sort, so no entity text can be expanded into the
  // document. The built-in ones such as &amp; need no declaration and keep working. If the
  // document type was refused just before, stop() keeps that earlier error.
  s.stop(std::make_exception_ptr(format_error::because(s.line(), s.column(), "an entity declaration")));
}

// An entity the document names but does not declare (it would live in an
// external document type, which is never read).
void XMLCALL msxml_on_skipped_entity(void* data, const XML_Char*, int) {
  auto& s = *static_cast<msxml_state*>(data);
  // Expat would otherwise carry on without the entity, and the stored value would lack a piece
  // with no sign of it.
  s.stop(std::make_exception_ptr(format_error::because(s.line(), s.column(), "an entity the document does not declare")));
}

} // namespace

// Converts the text of an element into a member, by the rule of its kind. Malformed text throws
// through valueError() and ends the import. A date or duration that is well formed but out of
// range is only reported, and the member keeps its default. The member is written only after a
// successful read for the kinds that go through a local value.
template <msxml_kind Kind, class Member>
void xml_reader::state::parse(std::string_view text, Member& member) {
  if constexpr (Kind == msxml_kind::text) {
    // Taken over as it stands, with leading and trailing white space.
    member = std::string(text);
  } else if constexpr (Kind == msxml_kind::integer || Kind == msxml_kind::seconds) {
    std::int32_t value = 0;
    if (!parse_msxml_integer(text, value)) {
      valueError("<integer>");
    }
    // The member type decides the form: a duration receives the number as its seconds, anything
    // else receives the integer cast to its own type.
    if constexpr (std::is_same_v<Member, duration>) {
      member = duration{false, value, false};
    } else {
      member = static_cast<Member>(value);
    }
  } else if constexpr (Kind == msxml_kind::boolean) {
    bool value = false;
    if (!parse_msxml_boolean(text, value)) {
      valueError("<boolean>");
    }
    member = value;
  } else if constexpr (Kind == msxml_kind::number || Kind == msxml_kind::number_seconds) {
    double value = 0;
    if (!parse_msxml_number(text, value)) {
      valueError("<number>");
    }
    if constexpr (std::is_same_v<Member, duration>) {
      // Converting a double outside the range of a 64-bit integer is undefined, so the value is
      // first held within 9.0e18 either way, just under the limit of about 9.22e18. trunc then
      // drops the fraction: 90.7 gives 90 and -90.7 gives -90.
      const double cut = std::trunc(std::clamp(value, -9.0e18, 9.0e18));
      member = duration{false, static_cast<std::int64_t>(cut), false};
    } else {
      member = value;
    }
  } else if constexpr (Kind == msxml_kind::currency) {
    if (!parse_msxml_currency(text, member)) {
      valueError("<currency>");
    }
  } else if constexpr (Kind == msxml_kind::cost) {
    if (!parse_msxml_currency(text, member)) {
      valueError("<currency>");
    }
    // Cents to whole currency units. Rates use the currency kind above and skip this step.
    member /= 100;
  } else if constexpr (Kind == msxml_kind::time) {
    if (!parse_msxml_time(text, member)) {
      valueError("<time>");
    }
  } else if constexpr (Kind == msxml_kind::date_time) {
    date value = 0;
    switch (read_msxml_date_time(text, value)) {
    case msxml_read::value: member = value; break;
    // No break is needed, as valueError() does not return.
    case msxml_read::malformed: valueError("<time>");
    // The value is left out and the import goes on; a date that merely lies outside the range does
    // not reject the whole document.
    case msxml_read::out_of_range: valueLeftOut("is no date from 1900 to 9999"); break;
    }
  } else {
    static_assert(Kind == msxml_kind::duration);
    duration value;
    switch (read_msxml_duration(text, value)) {
    case msxml_read::value: member = value; break;
    // Here too valueError() throws, so control does not run on into the next case.
    case msxml_read::malformed: valueError("<duration>");
    case msxml_read::out_of_range: valueLeftOut("is negative or beyond ten thousand years"); break;
    }
  }
}

// Adds one step to the path and lets the start table prepare a record for the element, if it has
// an entry.
void xml_reader::state::startElement(const char* name) {
  if (++depth_ > msxml_max_depth) {
    throw format_error::because(line(), column(), "elements nested deeper than 256");
  }
  path_.push_back('/');
  // Lowers only the letters A to Z, independent of the locale, and leaves the bytes of other UTF-8
  // characters alone. "Tasks" under "/project" gives "/project/tasks", so the spelling of names in
  // the document is matched without regard to case.
  for (const char* c = name; *c; ++c) {
    path_.push_back(*c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c);
  }
  const auto& starts = msxml_start_table();
  const auto start = starts.find(path_);
  if (start != starts.end()) {
    start->second(*this);
  }
  // Drops what the parent element held before this child, mostly line breaks and indentation, so
  // that the child's text starts empty.
  text_.clear();
}

// Looks up the handler while the path still names the closing element, and only then cuts the
// path. The order matters, because messages raised by the handler take the element name from
// path_.
void xml_reader::state::endElement() {
  --depth_;
  const auto& ends = msxml_end_table();
  const auto end = ends.find(path_);
  if (end != ends.end()) {
    // text_ goes in as a view and is cleared below, so a handler has to copy what it wants to
    // keep. Elements without an entry are passed over without a message.
    end->second(*this, text_);
  }
  const std::size_t slash = path_.rfind('/');
  // Removes the last step: "/project/tasks/task" becomes "/project/tasks". At the root the slash
  // is at position 0 and the path becomes empty.
  path_.erase(slash == std::string::npos ? 0 : slash);
  // Cleared again so that white space after the last child is all that the parent's own end
  // handler can be given.
  text_.clear();
}

void xml_reader::state::characters(const char* data, int length) {
  // Checked before appending, so text_ does not grow past the limit even when many pieces arrive
  // for one element.
  if (text_.size() + static_cast<std::size_t>(length) > msxml_max_text_bytes) {
    throw format_error::because(line(), column(), "a text longer than 64 MiB");
  }
  text_.append(data, static_cast<std::size_t>(length));
}

// Runs once per state, since the counters, the current-date flag and the parser are not reset. The
// order is fixed: defaults first, then the parse that overwrites them, then the values derived
// from the finished model. An exception leaves the model partly filled.
void xml_reader::state::read() {
  // Defaults that stand unless the document sets them.
  model_.file.creator = "Microsoft Project";
  model_.file.major_version = 4;
  model_.file.minor_version = 0;
  model_.file.code_page = "1252";
  // Comes before the assignments below, which adjust some of the same settings for this format.
  set_header_defaults(model_.defaults, model_.currency, model_.date_time);
  project_defaults& d = model_.defaults;
  // These are codes of the model, not of the document. The handlers translate document codes on
  // reading, so values set here must not be run through the code tables.
  d.duration_format = 2;
  d.work_format = 2;
  d.default_fixed_cost_accrual = 2;
  d.task_updates_resource = d.splits_in_progress_tasks = d.auto_add_new_resources_and_tasks = true;
  d.autolink = d.honor_constraints = d.new_tasks_effort_driven = d.new_tasks_estimated = true;
  model_.date_time.time_format = 1;
  // 28800 seconds after midnight, that is 08:00.
  model_.date_time.default_start_time = duration{false, 8 * 3600, false};
  model_.date_time.fy_start_date = 1;
  for (const int number : {1, 2, 3, 14, 15, 20, 21, 22, 23, 24, 26, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45,
                           50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 66, 67, 68, 74, 80, 81, 82, 83, 84, 90, 91, 92,
                           93, 94, 95, 98, 123, 135, 136, 150, 151}) {
    // The same field numbers are marked for each import, whatever elements the document turns out
    // to hold.
    model_.task_fields.set(static_cast<std::size_t>(number));
  }
  for (const int number : {1, 2, 3, 4, 10, 11, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 40, 41, 42, 43, 44,
                           45}) {
    model_.resource_fields.set(static_cast<std::size_t>(number));
  }
  // Entry i names slot i of other_fields in each task, and the same goes for resources on the next
  // line. Both sides come from one array, which keeps names and values in step.
  model_.task_field_names.assign(msxml_task_carried.begin(), msxml_task_carried.end());
  model_.resource_field_names.assign(msxml_resource_carried.begin(), msxml_resource_carried.end());

  const std::ios::iostate exceptions = input_.exceptions();
  // Only a real read failure throws. The last block is normally shorter than the buffer, which
  // sets the end and fail bits, and those must not raise an exception.
  input_.exceptions(std::ios::badbit);
  // With a null encoding expat takes it from the document's byte order mark or XML declaration.
  parser_ = XML_ParserCreate(nullptr);
  if (!parser_) {
    throw std::bad_alloc();
  }
  // Every callback casts this pointer back to msxml_state, so it has to be the state itself and
  // not the xml_reader around it.
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, msxml_on_start, msxml_on_end);
  XML_SetCharacterDataHandler(parser_, msxml_on_text);
  XML_SetStartDoctypeDeclHandler(parser_, msxml_on_doctype);
  XML_SetEntityDeclHandler(parser_, msxml_on_entity);
  XML_SetSkippedEntityHandler(parser_, msxml_on_skipped_entity);
  // External document types and parameter entities are not read; references that would depend on
  // them reach the skipped-entity callback.
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);

  // The whole document in one call: expat 2.5 scans a token that a call
  // leaves unfinished again with every further call, so a long text fed in
  // small blocks costs the square of its length.
  std::string document;
  std::array<char, 65536> buffer{};
  for (;;) {
    input_.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The final, short read still delivers bytes, so the count is taken and appended before the
    // end of the stream is tested.
    const auto count = static_cast<std::size_t>(input_.gcount());
    // Tested before appending, so the document in memory stays within the limit. No parser
    // position applies yet, hence line and column 0.
    if (document.size() + count > msxml_max_input_bytes) {
      throw format_error::because(0, 0, "a document larger than 1 GiB");
    }
    document.append(buffer.data(), count);
    // The test for an empty read also ends the loop for a stream that has failed without reaching
    // its end, which would otherwise deliver zero bytes forever.
    if (input_.eof() || count == 0) {
      break;
    }
  }
  // Has to come before XML_Parse to be of use. It runs outside any callback, so its exception can
  // leave read() directly.
  msxml_check_attribute_counts(document);
  // XML_TRUE says that nothing follows, so expat also reports a document that breaks off before
  // its root element is closed.
  if (XML_Parse(parser_, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_ERROR) {
    // A stop from a handler makes expat report a plain abort. The kept exception carries the real
    // reason, so it goes first, and expat's own message is used only when no handler failed.
    if (error_) {
      std::rethrow_exception(error_);
    }
    throw format_error::because(line(), column(), XML_ErrorString(XML_GetErrorCode(parser_)));
  }
  input_.exceptions(exceptions);
  input_.clear();

  // Waits for the parse because the symbol, its position and the number of digits can all come
  // from the document.
  model_.locale = currency_locale(model_.currency);
  // Successor lists. A link to a task the document does not have is left
  // out.
  for (auto& entry : model_.tasks) {
    auto& value = entry.second;
    // Runs after the parse because a link may name a task further down. The first task that looks
    // for a missing one would otherwise lose valid links.
    std::erase_if(value->predecessors, [&](const predecessor_link& link) {
      // A link to another project is kept although its task is not in this document.
      if (link.cross_project || model_.tasks.contains(link.task_uid)) {
        return false;
      }
      TVX_LOG_WARN("MS XML import: task '{}' (ID {}) links to the unique ID {}, which no task of the document has; "
                   "the link is left out",
                   value->name, value->id, link.task_uid);
      ++model_.report.links_left_out;
      return true;
    });
    for (const auto& link : value->predecessors) {
      // The other end of a cross-project link lies outside this document, so its unique ID is not
      // looked up among the tasks here and no successor is recorded.
      if (link.cross_project) {
        continue;
      }
      const auto other = model_.tasks.find(link.task_uid);
      if (other == model_.tasks.end()) {
        continue;
      }
      // The mirror image of the link: if task 7 names task 3 as predecessor, task 3 gets a
      // successor entry for 7 with the same type and lag.
      predecessor_link successor;
      successor.task_uid = value->uid;
      successor.type = link.type;
      successor.link_lag = link.link_lag;
      // The unit code for the lag is fixed at 2 and not taken from the link; the lag itself is
      // held in seconds and does not depend on it.
      successor.lag_format = 2;
      other->second->successors.push_back(std::move(successor));
    }
  }
  // The earned-value baseline.
  for (auto& [uid, value] : model_.tasks) {
    // Copies the baseline chosen by the project's setting into the task's own baseline fields. A
    // task without a baseline of that number keeps the values it started with.
    const auto found = value->baselines.find(model_.defaults.baseline_for_earned_value);
    if (found != value->baselines.end()) {
      value->baseline_start = found->second->start;
      value->baseline_finish = found->second->finish;
      value->baseline_cost = found->second->cost;
      value->baseline_duration = found->second->duration;
      value->baseline_work = found->second->work;
    }
  }
  // Rates per their own unit.
  const std::int64_t day = model_.defaults.seconds_per_day.seconds;
  const std::int64_t week = model_.defaults.seconds_per_week.seconds;
  // Multiplied in 64 bits: 20 days of 28800 seconds make 576000 seconds for a month.
  const std::int64_t month = std::int64_t{model_.defaults.days_per_month} * day;
  // Turns a rate per hour into a rate per unit, using the project's own working time. At 50 an
  // hour with an 8-hour day, code 3 gives 50 * 28800 / 3600 = 400; with a 40-hour week, code 4
  // gives 50 * 144000 / 3600 = 2000.
  const auto perUnit = [&](currency amount, rate_unit_code unit) -> currency {
    switch (unit) {
    case 3:
      // Multiplies before dividing, so a day that is not a whole number of hours keeps its part:
      // 27000 seconds count as 7.5 hours and not 7.
      return amount * day / 3600;
    case 4:
      return amount * week / 3600;
    case 5:
      return month * amount / 3600;
    case 6:
      // A year is taken as 52 project weeks: 50 an hour at 40 hours a week gives 104000.
      return amount * week * 52 / 3600;
    default:
      // Other codes leave the amount as the document has it, per hour.
      return amount;
    }
  };
  for (auto& [uid, value] : model_.resources) {
    // Amount and unit are separate elements, so this waits until both are in. It must run just
    // once, because a second pass would multiply the rates again.
    value->standard_rate = perUnit(value->standard_rate, value->standard_rate_format);
    value->overtime_rate = perUnit(value->overtime_rate, value->overtime_rate_format);
    for (auto& rate : value->rates) {
      rate.standard_rate = perUnit(rate.standard_rate, rate.standard_rate_format);
      rate.overtime_rate = perUnit(rate.overtime_rate, rate.overtime_rate_format);
    }
  }
  // Falls back on LastSaved; if that is missing too, the date is 0.
  if (!currentDateSeen_) {
    model_.project.current_date = lastSaved_;
  }
}

xml_reader::xml_reader(std::istream& input, project_file& model) : state_(std::make_unique<state>(input, model)) {}
// Defined here, where state is a complete type, because the unique_ptr has to be able to delete
// it.
xml_reader::~xml_reader() = default;
void xml_reader::read() { state_->read(); }

// Each call uses a fresh reader, which gives the counters and current records a clean start. The
// parser is freed on return and on an exception alike, while the records filed so far live on in
// the model through their counted pointers.
void read_msxml(std::istream& input, project_file& model) {
  xml_reader reader(input, model);
  reader.read();
}

} // namespace mpp
