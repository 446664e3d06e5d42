/*
 * Turns a fraction into whole-percent text and percent text back into a fraction, so 0.25 and
 * "25%" stand for the same value. Printing loses anything finer than one percent.
 */
#include "tvx/core/values/percent.hpp"

#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace tvx {

std::string percent_to_str(percent_t percent) {
  // Halves round away from zero, so 0.125 prints as "13%".
  const double hundredths = std::round(percent.value * 100.0);
  if (std::isnan(hundredths)) {
    return "nan%";
  }
  if (std::isinf(hundredths)) {
    return hundredths > 0 ? "inf%" : "-inf%";
  }
  // Clamping comes before the cast because converting a double outside the std::int32_t range is
  // undefined.
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t whole =
      hundredths <= lowest    ? std::numeric_limits<std::int32_t>::min()
      : hundredths >= highest ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(hundredths);
  return fmt::format("{}%", whole);
}

std::optional<percent_t> percent_from_str(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  // Text of spaces alone becomes empty here and ends as a logged invalid argument, while empty
  // input above returns without logging.
  const std::size_t first = text.find_first_not_of(' ');
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);

  double number = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc::invalid_argument) {
    TVX_LOG_WARN("Invalid argument while parsing percent_t string '{}'", text);
    TVX_LOG_ERROR("Invalid argument while parsing percent_t");
    return std::nullopt;
  }
  if (error == std::errc::result_out_of_range) {
    TVX_LOG_WARN("Number out of range while parsing percent_t string '{}'", text);
    TVX_LOG_ERROR("Number out of range while parsing percent_t");
    return std::nullopt;
  }
  // Parsing stops at the first character that is no part of the number, which is how a trailing
  // "%" gets by.
  return percent_t{number / 100.0};
}

} // namespace tvx
