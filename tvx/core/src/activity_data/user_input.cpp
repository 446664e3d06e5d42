#include "tvx/core/activity_data/user_input.hpp"

#include "tvx/core/expression/type_keywords.hpp"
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

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
  if (const std::optional<int> number = whole_number(text)) {
    return number;
  }
  static constexpr std::array<std::string_view, 12> names{"january", "february", "march",     "april",
                                                          "may",     "june",     "july",      "august",
                                                          "september", "october", "november", "december"};
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), ascii_lower);
  for (std::size_t i = 0; i < names.size(); ++i) {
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
  if (!year || !month || !day || *year < 1400 || *year > 9999 || *month < 1 || *month > 12 || *day < 1) {
    return std::nullopt;
  }
  const int last = boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(*year),
                                                                          static_cast<unsigned short>(*month));
  if (*day > last) {
    return std::nullopt;
  }
  return boost::gregorian::date(static_cast<unsigned short>(*year), static_cast<unsigned short>(*month),
                                static_cast<unsigned short>(*day));
}

} // namespace

std::optional<BaseSpan> duration_from_user_input(std::string_view text, const Activity* activity,
                                                 const Layout* layout) {
  if (text.size() >= 32) {
    return std::nullopt;
  }
  std::string copy;
  copy.reserve(text.size());
  for (char c : text) {
    if (c != ',') {
      copy.push_back(c);
    }
  }
  if (const std::optional<BaseSpan> span = span_from_string(copy)) {
    if (span->unit == BaseUnit::Days) {
      return span;
    }
    return std::nullopt;
  }
  if (!copy.empty() && copy.front() != '+') {
    std::int32_t count = 0;
    const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), count);
    if (error == std::errc() && end != copy.data()) {
      return BaseSpan{count, BaseUnit::Days};
    }
  }
  // The remaining form is an expression of the activity in the layout; the
  // expression language evaluates it once it is available. Without both
  // there is nothing to evaluate.
  static_cast<void>(activity);
  static_cast<void>(layout);
  return std::nullopt;
}

std::optional<double> parse_double(std::string_view text, ParseDoubleOptions options) {
  if (options.skipLeadingWhiteSpace) {
    while (!text.empty() && is_blank(text.front())) {
      text.remove_prefix(1);
    }
  }
  text = text.substr(0, std::min<std::size_t>(text.size(), 127));
  if (text.empty() || is_blank(text.front())) {
    return std::nullopt;
  }
  // strtod takes a leading "+"; from_chars does not.
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> number_from_user_input(std::string_view text) { return parse_double(text); }

std::optional<bool> bool_from_user_input(std::string_view text) {
  static constexpr std::array<std::string_view, 5> yes{"true", "yes", "t", "y", "1"};
  static constexpr std::array<std::string_view, 5> no{"false", "no", "f", "n", "0"};
  const auto matches = [text](std::string_view word) {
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
  if (!uuid || uuid->is_nil()) {
    return std::nullopt;
  }
  return uuid;
}

std::optional<boost::posix_time::ptime> date_from_user_input(std::string_view text, const Activity* activity,
                                                            const Layout* layout) {
  static_cast<void>(activity);
  static_cast<void>(layout);
  if (text.empty()) {
    return std::nullopt;
  }
  const std::optional<boost::gregorian::date> date = delimited_date(text);
  if (!date || date->year() < 1700) {
    return std::nullopt;
  }
  return boost::posix_time::ptime(*date);
}

std::optional<currency_t> currency_from_user_input(std::string_view text) {
  if (text.size() >= 32) {
    return std::nullopt;
  }
  // Every byte of the signs, the comma and the left-to-right mark goes,
  // wherever it stands.
  static constexpr std::string_view dropped = ",$\xE2\x82\xAC\xC2\xA5\x80\x8E\xA3";
  std::string copy;
  copy.reserve(text.size());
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

} // namespace tvx
