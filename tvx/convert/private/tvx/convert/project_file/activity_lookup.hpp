#pragma once

#include <functional>
#include <string_view>

namespace tvx {

class Activity;

// Finds an activity by its ID text for the readers of what refers to
// activities (relationships, assignments); null when there is none.
using ActivityById = std::function<Activity*(std::string_view id)>;

} // namespace tvx
