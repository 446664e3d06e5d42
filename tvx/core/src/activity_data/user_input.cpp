/*
 * Turns text typed by a user into typed values: durations, dates, numbers, codes, resources and
 * the like. A reader hands back an empty optional or a null pointer when it does not understand
 * the text, so callers can keep the old value. Durations and dates try plain notations first and
 * then fall back to compiling the text as an expression, whose result type must match. A duration
 * read for an activity is finally converted to its storepoint's base unit by working time. The
 * reader for user-defined fields looks up the field's type and dispatches to the other readers.
 */
#include "tvx/core/activity_data/user_input.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/expression/type_keywords.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/ascii_chars.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace tvx {

namespace {

// Takes digits alone, so a sign, a space or a decimal point gives none. After that check
// from_chars can fail only by overflow: "99999999999" does not fit an int and gives none too.
std::optional<int> whole_number(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// A month number or English month name ("Mar", "march").
std::optional<int> month_number(std::string_view text) {
  // A number is passed on without a range check, so "13" comes back as 13; delimited_date refuses
  // it.
  if (const std::optional<int> number = whole_number(text)) {
    return number;
  }
  static constexpr std::array<std::string_view, 12> names{"january", "february", "march",     "april",
                                                          "may",     "june",     "july",      "august",
                                                          "september", "october", "november", "december"};
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The full name or exactly its first three letters match: "mar" and "march" give 3, "marc"
    // gives none.
    if (lower == names[i] || lower == names[i].substr(0, 3)) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

// Year, month and day separated by runs of ",", "-", ".", " " and "/";
// fields after the third are ignored.
std::optional<boost::gregorian::date> delimited_date(std::string_view text) {
  static constexpr std::string_view separators = ",-. /";
  std::vector<std::string_view> fields;
  std::size_t position = 0;
  while (position < text.size() && fields.size() < 3) {
    const std::size_t begin = text.find_first_not_of(separators, position);
    if (begin == std::string_view::npos) {
      break;
    }
    // Without a further separator find_first_of gives npos, which min turns into the end of the
    // text, so the last field may end the text.
    const std::size_t end = std::min(text.find_first_of(separators, begin), text.size());
    fields.push_back(text.substr(begin, end - begin));
    position = end;
  }
  if (fields.size() < 3) {
    return std::nullopt;
  }
  const std::optional<int> year = whole_number(fields[0]);
  const std::optional<int> month = month_number(fields[1]);
  const std::optional<int> day = whole_number(fields[2]);
  // The range check must come before the casts to unsigned short below, which would wrap a large
  // year into a plausible one. 1400 to 9999 is what a Boost gregorian date can hold; a year
  // outside it would make the date constructor throw.
  if (!year || !month || !day || *year < 1400 || *year > 9999 || *month < 1 || *month > 12 || *day < 1) {
    return std::nullopt;
  }
  const int last = boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(*year),
                                                                          static_cast<unsigned short>(*month));
  // The day's upper bound depends on the month and on leap years: "2023-02-29" has last = 28 and
  // gives none, while "2024-Feb-29 08:00" is read as that date and its time is ignored.
  if (*day > last) {
    return std::nullopt;
  }
  return boost::gregorian::date(static_cast<unsigned short>(*year), static_cast<unsigned short>(*month),
                                static_cast<unsigned short>(*day));
}

// The value of the text as an expression of the activity under the layout
// (of the layout alone without an activity) when its result type is one of
// the names; none without a layout, for a text that does not compile, for
// another type and for a failed evaluation.
std::optional<Value> expression_value(std::string_view text, const Activity* activity, const Layout* layout,
                                      std::initializer_list<std::string_view> types) {
  if (!layout) {
    return std::nullopt;
  }
  const auto accepted = [types](std::string_view name) {
    return std::find(types.begin(), types.end(), name) != types.end();
  };
  std::optional<EvaluationResult> outcome;
  if (activity) {
    const ActivityExpressionResult compiled = compile_activity_expression(text);
    const auto* expression = std::get_if<ActivityExpression>(&compiled);
    // The type is checked before evaluation, so an expression of an unwanted type is refused
    // without being run.
    if (!expression || !accepted(node_type_name(*expression))) {
      return std::nullopt;
    }
    outcome = expression->evaluate(*activity, layout);
  } else {
    const LayoutExpressionResult compiled = compile_layout_expression(text);
    const auto* expression = std::get_if<LayoutExpression>(&compiled);
    if (!expression || !accepted(node_type_name(*expression))) {
      return std::nullopt;
    }
    outcome = expression->evaluate(*layout);
  }
  // The outcome holds a result here, because each path that could not evaluate has already
  // returned.
  if (const Value* value = std::get_if<Value>(&*outcome)) {
    return *value;
  }
  return std::nullopt;
}

// The count and unit of a span of working time counted forward from the
// first working unit at or after `from`, measured in `unit`.
BaseSpan working_time_in(Calendar& calendar, DateTime from, BaseSpan span, BaseUnit unit) {
  // The start is moved to working time in the span's own unit, while the result is measured in the
  // target unit. If either end of the span comes out special, there is nothing to measure and the
  // count is 0.
  const DateTime first = calendar.nextWorkingStart(from, span.unit);
  const DateTime end = calendar.finishFromStart(first, span);
  if (first.is_special() || end.is_special()) {
    return BaseSpan{0, unit};
  }
  return calendar.workingDuration(Period(first, end, unit));
}

} // namespace

// Tries three readings in turn: the span notation, a leading whole number taken as days, then an
// expression giving a span or an integer number of days. With an activity the result is converted
// to its storepoint's base unit; without one it keeps the unit it was read in.
std::optional<BaseSpan> duration_from_user_input(std::string_view text, const Activity* activity,
                                                 const Layout* layout) {
  // The limit is in bytes and applies to expressions as well: 31 bytes are read, 32 are refused.
  if (text.size() >= 32) {
    return std::nullopt;
  }
  std::string copy;
  copy.reserve(text.size());
  // Commas are dropped as thousands separators, so "1,000" is read as 1000.
  for (char c : text) {
    if (c != ',') {
      copy.push_back(c);
    }
  }
  std::optional<BaseSpan> span = span_from_string(copy);
  // from_chars stops at the first character that is not part of the number and the rest is
  // ignored, so a text that span_from_string refuses but that starts with "12" becomes 12 days. A
  // leading minus is accepted here; a text starting with "+" goes on to the expression instead.
  if (!span && !copy.empty() && copy.front() != '+') {
    std::int32_t count = 0;
    const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), count);
    if (error == std::errc() && end != copy.data()) {
      span = BaseSpan{count, BaseUnit::Days};
    }
  }
  if (!span) {
    // The expression is compiled from the text as typed, with its commas still in place, not from
    // the copy.
    const std::optional<Value> value = expression_value(text, activity, layout, {"span", "integer"});
    if (!value) {
      return std::nullopt;
    }
    // A value may arrive plain or optional, and both forms are unpacked. An optional without a
    // value leaves the span unset, which ends as none below.
    if (const auto* spanValue = std::get_if<Scalar<BaseSpan>>(&*value)) {
      span = spanValue->value;
    } else if (const auto* optionalSpan = std::get_if<Scalar<std::optional<BaseSpan>>>(&*value)) {
      span = optionalSpan->value;
    } else if (const auto* integer = std::get_if<Scalar<int>>(&*value)) {
      span = BaseSpan{integer->value, BaseUnit::Days};
    } else if (const auto* optionalInteger = std::get_if<Scalar<std::optional<int>>>(&*value)) {
      if (optionalInteger->value) {
        span = BaseSpan{*optionalInteger->value, BaseUnit::Days};
      }
    }
    if (!span) {
      return std::nullopt;
    }
  }
  if (activity) {
    return span_in_base_unit_by_working_time(*span, *activity);
  }
  return span;
}

// Re-expresses a span in the storepoint's base unit, measured from the activity's current start,
// or from the data date when that start is special. The span comes back unchanged when it has
// nothing to be measured by: no storepoint, no calendar, an invalid unit or no usable date. The
// result therefore depends on where the activity stands, since the working time that follows
// differs from date to date.
BaseSpan span_in_base_unit_by_working_time(BaseSpan span, const Activity& activity) {
  const Storepoint* storepoint = activity.getStorepoint();
  Calendar* calendar = activity.getCalendar();
  if (!storepoint || !calendar || !is_valid_base_unit(span.unit)) {
    return span;
  }
  const BaseUnit unit = storepoint->getBaseUnit();
  if (span.unit == unit) {
    return span;
  }
  DateTime from = activity.currentStart();
  if (from.is_special()) {
    from = storepoint->getDataDate();
  }
  if (from.is_special()) {
    return span;
  }
  // Zero needs no calendar, only the new unit.
  if (span.count == 0) {
    return BaseSpan{0, unit};
  }
  // Negative spans convert as their size, backwards in sign only.
  const bool negative = span.count < 0;
  // The calendar only counts forward here, so the sign is set aside and put back at the end: a
  // count of -2 is measured as 2, and if that makes 10 in the target unit the result is -10.
  const BaseSpan size{negative ? -span.count : span.count, span.unit};
  try {
    // Calendars count working time in whole days, so units shorter than a
    // day convert among themselves by their fixed lengths.
    const bool withinADay = span.unit < BaseUnit::Days && unit < BaseUnit::Days;
    const BaseSpan converted =
        withinADay ? convert_span(size, unit, from) : working_time_in(*calendar, from, size, unit);
    return negative ? BaseSpan{-converted.count, unit} : converted;
  } catch (const std::exception&) {
    // Beyond the calendar's date range: the span stays as typed.
    return span;
  }
}

// Reads the whole text as one finite number: "1e3" gives 1000 and "-2.5" gives -2.5, but "12 "
// gives none because of the trailing space.
std::optional<double> parse_double(std::string_view text, ParseDoubleOptions options) {
  if (options.skipLeadingWhiteSpace) {
    while (!text.empty() && is_ascii_space(text.front())) {
      text.remove_prefix(1);
    }
  }
  // At most 127 bytes are looked at, counted after any skipped white space; what follows them is
  // not read.
  text = text.substr(0, std::min<std::size_t>(text.size(), 127));
  // With skipping turned off, leading white space makes the text unreadable instead of being
  // passed over.
  if (text.empty() || is_ascii_space(text.front())) {
    return std::nullopt;
  }
  // strtod takes a leading "+"; from_chars does not.
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
    // from_chars accepts a minus of its own, so without this check "+-5" and "--5" would be read
    // as numbers.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars also understands "inf" and "nan", which isfinite turns away.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> number_from_user_input(std::string_view text) { return parse_double(text); }

// The whole text must be one 32-bit integer: "+7" gives 7 and "-7" gives -7, while "+-7", "7.0", "
// 7" and "2147483648" give none. The plus is removed by hand because from_chars does not accept
// it.
std::optional<std::int32_t> integer_from_user_input(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') {
      return std::nullopt;
    }
  }
  if (digits.empty()) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> bool_from_user_input(std::string_view text) {
  static constexpr std::array<std::string_view, 5> yes{"true", "yes", "t", "y", "1"};
  static constexpr std::array<std::string_view, 5> no{"false", "no", "f", "n", "0"};
  const auto matches = [text](std::string_view word) {
    // The four-iterator form of equal compares lengths too, so "ye" does not match "yes". Only the
    // typed character is lowered, so the words in the tables must stay in lower case.
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return ascii_lower(a) == b; });
  };
  if (std::any_of(yes.begin(), yes.end(), matches)) {
    return true;
  }
  if (std::any_of(no.begin(), no.end(), matches)) {
    return false;
  }
  return std::nullopt;
}

std::optional<boost::uuids::uuid> uuid_from_user_input(std::string_view text) {
  const std::optional<boost::uuids::uuid> uuid = uuid_from_string(text);
  // The nil UUID counts as no answer, even though it is well formed.
  if (!uuid || uuid->is_nil()) {
    return std::nullopt;
  }
  return uuid;
}

// Tries the layout's date format, then year-month-day fields, then an expression of type date. The
// first two give midnight of the day; an expression's date is returned as evaluated, with any time
// of day it has.
std::optional<boost::posix_time::ptime> date_from_user_input(std::string_view text, const Activity* activity,
                                                            const Layout* layout) {
  if (text.empty()) {
    return std::nullopt;
  }
  if (layout) {
    if (const std::optional<boost::posix_time::ptime> read = layout->dateFormat().parseDate(text)) {
      // A date the layout's format can read but that lies before 1700 is refused at once, without
      // trying the other readings.
      if (read->date().year() < 1700) {
        return std::nullopt;
      }
      return boost::posix_time::ptime(read->date());
    }
  }
  if (const std::optional<boost::gregorian::date> date = delimited_date(text)) {
    // delimited_date accepts years from 1400, so 1400 to 1699 have to be refused here.
    if (date->year() < 1700) {
      return std::nullopt;
    }
    return boost::posix_time::ptime(*date);
  }
  const std::optional<Value> value = expression_value(text, activity, layout, {"date"});
  if (!value) {
    return std::nullopt;
  }
  if (const auto* date = std::get_if<Scalar<boost::posix_time::ptime>>(&*value)) {
    return date->value;
  }
  if (const auto* optionalDate = std::get_if<Scalar<std::optional<boost::posix_time::ptime>>>(&*value)) {
    return optionalDate->value;
  }
  return std::nullopt;
}

std::optional<currency_t> currency_from_user_input(std::string_view text) {
  // The length is measured before any characters are dropped, so signs and commas count towards
  // it.
  if (text.size() >= 32) {
    return std::nullopt;
  }
  // Every byte of the signs, the comma and the left-to-right mark goes,
  // wherever it stands.
  static constexpr std::string_view dropped = ",$\xE2\x82\xAC\xC2\xA5\x80\x8E\xA3";
  std::string copy;
  copy.reserve(text.size());
  // Works byte by byte, so a sign of several bytes disappears because each of its bytes is in the
  // set: "$1,234.50" leaves "1234.50" for currency_from_str.
  for (const char c : text) {
    if (dropped.find(c) == std::string_view::npos) {
      copy.push_back(c);
    }
  }
  return currency_from_str(copy);
}

std::optional<percent_t> percent_from_user_input(std::string_view text) { return percent_from_str(text); }

std::optional<ConstraintType> constraint_type_from_user_input(std::string_view text) {
  return constraint_from_keyword(text);
}

std::optional<ActivityType> activity_type_from_user_input(std::string_view text) {
  return activity_type_from_keyword(text);
}

// Just the two spellings of each word are known; "START" or a padded "start " gives none.
std::optional<ResourceAssignmentAccrueAt> accrue_at_from_string(std::string_view text) {
  if (text == "Start" || text == "start") {
    return ResourceAssignmentAccrueAt::Start;
  }
  if (text == "End" || text == "end") {
    return ResourceAssignmentAccrueAt::End;
  }
  if (text == "Prorated" || text == "prorated") {
    return ResourceAssignmentAccrueAt::Prorated;
  }
  return std::nullopt;
}

std::optional<ResourceAssignmentAccrueAt> accrue_at_from_user_input(std::string_view text) {
  return accrue_at_from_string(text);
}

// Finds an account by exact name, starting with the root. When names repeat, the first one in
// pre-order wins. The caller does not own the account pointed to.
const CostAccount* cost_account_from_user_input(std::string_view text, const Storepoint* storepoint) {
  if (!storepoint) {
    return nullptr;
  }
  const CostAccount& root = storepoint->costAccounts();
  if (root.name() == text) {
    return &root;
  }
  // Depth first, pre-order, without recursion.
  std::vector<const CostAccount*> pending;
  // Children are pushed in reverse because the stack hands back the last one pushed: with children
  // A and B, A is popped first and its own children are pushed above B, so A's whole branch is
  // searched before B.
  for (auto child = root.children().rbegin(); child != root.children().rend(); ++child) {
    pending.push_back(&*child);
  }
  while (!pending.empty()) {
    const CostAccount* account = pending.back();
    pending.pop_back();
    if (account->name() == text) {
      return account;
    }
    for (auto child = account->children().rbegin(); child != account->children().rend(); ++child) {
      pending.push_back(&*child);
    }
  }
  return nullptr;
}

// Reads a comma-separated list of resource names. An empty optional means the text was not
// understood, whereas an empty list is a valid answer meaning no resources. A single unknown name
// refuses the whole text, so a partial list is never returned. A name given twice appears twice.
std::optional<std::vector<std::shared_ptr<Resource>>> resources_from_user_input(std::string_view text,
                                                                               const Storepoint* storepoint) {
  if (!storepoint) {
    return std::nullopt;
  }
  std::vector<std::shared_ptr<Resource>> resources;
  // A blank text names no resource: the list is empty, as the getter gives
  // it (and shows it) for an activity without assignments.
  if (std::all_of(text.begin(), text.end(), [](char c) { return is_ascii_space(c); })) {
    return resources;
  }
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(',', begin);
    // For "Crane, Welder" the comma is at 5, so the first piece is "Crane" and begin becomes 6;
    // the second piece " Welder" runs to the end and loses its space below.
    std::string_view piece = text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    while (!piece.empty() && is_ascii_space(piece.front())) {
      piece.remove_prefix(1);
    }
    while (!piece.empty() && is_ascii_space(piece.back())) {
      piece.remove_suffix(1);
    }
    std::shared_ptr<Resource> resource = storepoint->resources().getResourceByName(piece, false);
    if (!resource) {
      return std::nullopt;
    }
    resources.push_back(std::move(resource));
    if (comma == std::string_view::npos) {
      break;
    }
    // After a trailing comma begin equals the text's size, which substr permits; the empty piece
    // is then looked up like any other name.
    begin = comma + 1;
  }
  return resources;
}

std::optional<ActivityCodeValue> code_value_from_user_input(std::string_view text, const Storepoint* storepoint,
                                                            const boost::uuids::uuid& code) {
  if (!storepoint) {
    return std::nullopt;
  }
  const ActivityCode* found = storepoint->getActivityCode(code);
  if (!found) {
    return std::nullopt;
  }
  const ActivityCodeValue* value = found->findValue(text);
  if (!value) {
    return std::nullopt;
  }
  // Returned as a copy, so the caller holds no pointer into the activity code.
  return *value;
}

std::optional<UserDefinedValue> user_defined_value_from_user_input(std::string_view text,
                                                                   const boost::uuids::uuid& field,
                                                                   const Activity* activity, const Layout* layout,
                                                                   const Storepoint* storepoint) {
  // An activity's own storepoint takes precedence, and the storepoint argument counts only without
  // an activity.
  const Storepoint* library = activity ? activity->getStorepoint() : storepoint;
  if (!library) {
    return std::nullopt;
  }
  const auto found = library->userDefinedFields().find(field);
  if (found == library->userDefinedFields().end()) {
    return std::nullopt;
  }
  // Lifts a reader's optional into an optional of the variant, so that text a reader refused stays
  // none.
  const auto wrap = [](const auto& value) -> std::optional<UserDefinedValue> {
    if (!value) {
      return std::nullopt;
    }
    return UserDefinedValue(*value);
  };
  switch (found->second.type()) {
  case UserDefinedFieldType::Text:
    // Any text is valid here, the empty one included. The index names the variant's alternative
    // outright instead of leaving the choice to conversion.
    return UserDefinedValue(std::in_place_index<0>, std::string(text));
  case UserDefinedFieldType::Date:
    return wrap(date_from_user_input(text, activity, layout));
  case UserDefinedFieldType::Duration:
    return wrap(duration_from_user_input(text, activity, layout));
  case UserDefinedFieldType::Percent:
    return wrap(percent_from_user_input(text));
  case UserDefinedFieldType::Currency:
    return wrap(currency_from_user_input(text));
  case UserDefinedFieldType::Boolean:
    return wrap(bool_from_user_input(text));
  case UserDefinedFieldType::Number:
    return wrap(number_from_user_input(text));
  }
  return std::nullopt;
}

} // namespace tvx
