/*
 * Makes unused default names for activity codes and values, and maps a code list to a choice
 * control and back. The three bar color functions share one numbering: entry 0 is "None" and entry
 * n is codes[n - 1]. They therefore need the same list in the same order.
 */
#include "tvx/ui/wx/dialogs/code_library_rules.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tvx::ui::wx {

std::string new_code_name(const std::vector<ActivityCode>& codes) {
  // Takes the lowest free number: with "New Code 1" and "New Code 3" present, the result is "New
  // Code 2".
  for (int number = 1;; ++number) {
    std::string name = fmt::format("New Code {}", number);
    if (std::none_of(codes.begin(), codes.end(), [&](const ActivityCode& code) { return code.name() == name; })) {
      return name;
    }
  }
}

std::string new_value_name(const ActivityCode& code) {
  for (int number = 1;; ++number) {
    std::string name = fmt::format("New Value {}", number);
    if (!code.hasValue(name)) {
      return name;
    }
  }
}

std::vector<std::string> bar_color_choice_entries(const std::vector<ActivityCode>& codes) {
  std::vector<std::string> entries{"None"};
  for (const auto& code : codes) {
    entries.push_back(code.name());
  }
  return entries;
}

int bar_color_choice_index(const std::vector<ActivityCode>& codes, const std::optional<boost::uuids::uuid>& code) {
  if (!code) {
    return 0;
  }
  const auto found = std::find_if(codes.begin(), codes.end(), [&](const ActivityCode& c) { return c.uuid() == *code; });
  // A uuid that is not in the list falls back to "None"; a match at position 2 gives entry 3.
  return found == codes.end() ? 0 : static_cast<int>(found - codes.begin()) + 1;
}

std::optional<boost::uuids::uuid> bar_color_code_at(const std::vector<ActivityCode>& codes, int index) {
  if (index < 1 || static_cast<std::size_t>(index) > codes.size()) {
    return std::nullopt;
  }
  return codes[static_cast<std::size_t>(index) - 1].uuid();
}

} // namespace tvx::ui::wx
