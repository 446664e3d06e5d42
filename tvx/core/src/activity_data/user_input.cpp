#include "tvx/core/activity_data/user_input.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace tvx {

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

} // namespace tvx
