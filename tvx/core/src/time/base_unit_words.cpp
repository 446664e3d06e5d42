#include "tvx/core/time/base_unit_words.hpp"

#include <array>

namespace tvx {

namespace {

struct UnitWords {
  std::string_view singular;
  std::string_view plural;
  std::string_view capitalised_singular;
  std::string_view capitalised_plural;
  std::string_view frequency;
  std::size_t shortest_accepted; // the length of the stem
};

constexpr std::array<UnitWords, base_unit_count> unit_words{{
    {"second", "seconds", "Second", "Seconds", "By Seconds", 6},
    {"minute", "minutes", "Minute", "Minutes", "By Minutes", 6},
    {"hour", "hours", "Hour", "Hours", "Hourly", 4},
    {"day", "days", "Day", "Days", "Daily", 3},
    {"week", "weeks", "Week", "Weeks", "Weekly", 4},
    {"month", "months", "Month", "Months", "Monthly", 5},
    {"year", "years", "Year", "Years", "Yearly", 4},
}};

const UnitWords* words_of(BaseUnit unit) {
  return is_valid_base_unit(unit) ? &unit_words[static_cast<std::size_t>(unit)] : nullptr;
}

} // namespace

std::string_view base_unit_noun(BaseUnit unit, bool lower_case, std::int32_t count) {
  const UnitWords* words = words_of(unit);
  if (!words) {
    return {};
  }
  const bool singular = count == 1 || count == -1;
  if (lower_case) {
    return singular ? words->singular : words->plural;
  }
  return singular ? words->capitalised_singular : words->capitalised_plural;
}

std::string_view base_unit_frequency_name(BaseUnit unit) {
  const UnitWords* words = words_of(unit);
  return words ? words->frequency : std::string_view{};
}

std::optional<BaseUnit> base_unit_from_string(std::string_view text) {
  if (text.empty() || text.size() > 7) {
    return std::nullopt;
  }
  // The stems begin with distinct letters but minutes and months, which
  // their second letters tell apart: the first one or two bytes name the
  // only unit whose stem the text can begin with. A project file holds
  // hundreds of thousands of spans.
  BaseUnit unit{};
  switch (text[0]) {
  case 's':
  case 'S': unit = BaseUnit::Seconds; break;
  case 'm':
  case 'M': unit = text.size() > 1 && text[1] == 'i' ? BaseUnit::Minutes : BaseUnit::Months; break;
  case 'h':
  case 'H': unit = BaseUnit::Hours; break;
  case 'd':
  case 'D': unit = BaseUnit::Days; break;
  case 'w':
  case 'W': unit = BaseUnit::Weeks; break;
  case 'y':
  case 'Y': unit = BaseUnit::Years; break;
  default: return std::nullopt;
  }
  // The first letter matched in either case; the rest of the stem is
  // compared byte by byte, a few bytes without a library call.
  const UnitWords& words = unit_words[static_cast<std::size_t>(unit)];
  if (text.size() < words.shortest_accepted) {
    return std::nullopt;
  }
  for (std::size_t at = 1; at < words.shortest_accepted; ++at) {
    if (text[at] != words.singular[at]) {
      return std::nullopt;
    }
  }
  return unit;
}

std::optional<BaseUnit> base_unit_from_letter(std::string_view text) {
  if (text == "d") {
    return BaseUnit::Days;
  }
  if (text == "w") {
    return BaseUnit::Weeks;
  }
  if (text == "m") {
    return BaseUnit::Months;
  }
  if (text == "y") {
    return BaseUnit::Years;
  }
  return std::nullopt;
}

} // namespace tvx
