#pragma once

#include "tvx/core/expression/value.hpp"

#include <string>

namespace tvx {
class Layout;
}

namespace tvx::render {

// The text a bar label shows for a value: "True"/"False"; integers and the
// count of a span in decimal; reals with six decimals; texts unchanged;
// date-times by the layout's date format (the calendar date); UUIDs, amounts
// and percentages in their usual text forms; an optional value as its plain
// value, empty when absent; storepoints, calendars and cost accounts by
// name; empty for projects, layouts, activities, resources and activity
// lists.
std::string bar_label_text(const Value& value, const Layout& layout);

} // namespace tvx::render
