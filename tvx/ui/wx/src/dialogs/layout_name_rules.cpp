/*
 * Derives layout names that are not in use, asking the caller's predicate about each candidate and
 * counting upwards until one is free. The rules differ in which digits they continue from: cloning
 * uses the first run in the name, importing the run at its end, and blank layouts start from the
 * bare prefix.
 */
#include "tvx/ui/wx/dialogs/layout_name_rules.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace tvx::ui::wx {

namespace {

bool is_layout_name_digit(char c) { return c >= '0' && c <= '9'; }

// The digits read as a number; nothing when they do not fit.
std::optional<std::uint64_t> layout_name_number(std::string_view digits) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The largest value is turned down as well, since callers add one to the result and it would
  // wrap to zero.
  if (error != std::errc() || end != digits.data() + digits.size() || value == UINT64_MAX) {
    return std::nullopt;
  }
  return value;
}

bool is_layout_name_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trim_layout_name(std::string_view text) {
  while (!text.empty() && is_layout_name_space(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_layout_name_space(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

} // namespace

// Continues from the first number and drops what follows it: Plan 7 old gives Plan 8, or Plan 9 if
// that is taken. A name without digits, such as Plan, gives Plan 1. A number too large to read
// restarts at 1.
std::string propose_clone_layout_name(std::string_view source, const LayoutNameTaken& taken) {
  std::string base;
  std::uint64_t counter = 1;
  const auto first = std::find_if(source.begin(), source.end(), is_layout_name_digit);
  if (first == source.end()) {
    base = fmt::format("{} ", source);
  } else {
    base.assign(source.begin(), first);
    const auto last = std::find_if_not(first, source.end(), is_layout_name_digit);
    if (const auto number = layout_name_number(std::string_view(&*first, static_cast<std::size_t>(last - first)))) {
      counter = *number + 1;
    }
  }
  std::string name = fmt::format("{}{}", base, counter);
  while (taken(name)) {
    name = fmt::format("{}{}", base, ++counter);
  }
  return name;
}

std::string propose_blank_layout_name(std::string_view prefix, const LayoutNameTaken& taken) {
  std::string name(prefix);
  for (std::uint64_t counter = 1; taken(name); ++counter) {
    name = fmt::format("{} {}", prefix, counter);
  }
  return name;
}

// Keeps a free name unchanged. Otherwise Gantt 3 becomes Gantt 4, and Plan7 becomes Plan 8, since
// the base is trimmed and joined with one space. Digits that do not fit stay part of the base, and
// counting starts at 1.
std::string free_imported_layout_name(std::string_view name, const LayoutNameTaken& taken) {
  if (!taken(name)) {
    return std::string(name);
  }
  std::string_view base = name;
  std::uint64_t counter = 1;
  std::size_t digitsStart = name.size();
  while (digitsStart > 0 && is_layout_name_digit(name[digitsStart - 1])) {
    --digitsStart;
  }
  if (digitsStart < name.size()) {
    if (const auto number = layout_name_number(name.substr(digitsStart))) {
      base = name.substr(0, digitsStart);
      counter = *number + 1;
    }
  }
  base = trim_layout_name(base);
  std::string candidate = fmt::format("{} {}", base, counter);
  while (taken(candidate)) {
    candidate = fmt::format("{} {}", base, ++counter);
  }
  return candidate;
}

} // namespace tvx::ui::wx
