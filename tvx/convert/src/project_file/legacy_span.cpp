/*
 * Turns a duration text, one unit letter followed by a count as in "d5", into a BaseSpan; empty
 * text throws, and an unknown letter gives 0 days.
 */
#include "tvx/convert/project_file/legacy_span.hpp"

#include <charconv>
#include <stdexcept>

namespace tvx {
namespace {

std::optional<BaseUnit> unit_of_letter(char letter) {
  // Case matters: 'm' is minutes, 'M' is months.
  switch (letter) {
  case 's': return BaseUnit::Seconds;
  case 'm': return BaseUnit::Minutes;
  case 'H': return BaseUnit::Hours;
  case 'd': return BaseUnit::Days;
  case 'W': return BaseUnit::Weeks;
  case 'M': return BaseUnit::Months;
  case 'Y': return BaseUnit::Years;
  default: return std::nullopt;
  }
}

} // namespace

BaseSpan legacy_span_from_text(std::string_view text) {
  if (text.empty()) {
    throw std::out_of_range("Empty duration text");
  }
  const auto unit = unit_of_letter(text.front());
  if (!unit) {
    return BaseSpan{0, BaseUnit::Days};
  }
  const std::string_view digits = text.substr(1);
  std::int32_t count = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // The whole rest must be a number: "H12x", "H" alone and a count beyond 32 bits all give 0
  // hours.
  if (ec != std::errc{} || end != digits.data() + digits.size()) {
    count = 0;
  }
  return BaseSpan{count, *unit};
}

} // namespace tvx
