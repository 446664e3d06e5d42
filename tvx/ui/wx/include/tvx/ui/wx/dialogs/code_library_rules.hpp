#pragma once

// The window-free rules of the code library dialog: names of new codes and
// values, and the "Color bars by code:" choice, which goes by position.

#include "tvx/core/activity_code/activity_code.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tvx::ui::wx {

// "New Code {}" / "New Value {}" with the first number from 1 that no code
// (no value of the code) bears.
std::string new_code_name(const std::vector<ActivityCode>& codes);
std::string new_value_name(const ActivityCode& code);

// The choice's entries: "None", then every code's name.
std::vector<std::string> bar_color_choice_entries(const std::vector<ActivityCode>& codes);
// The entry of the bar colour code: 0 ("None") when it is unset or names no
// code, else 1 + the code's position.
int bar_color_choice_index(const std::vector<ActivityCode>& codes, const std::optional<boost::uuids::uuid>& code);
// The code of an entry; none for "None" and positions outside the list.
std::optional<boost::uuids::uuid> bar_color_code_at(const std::vector<ActivityCode>& codes, int index);

} // namespace tvx::ui::wx
