#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_value.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <string>

namespace tvx {

class Layout;
class Storepoint;

// The text of the field a criterion tests: "[{}]" with a field's symbol
// name; an assignment field's label ("Resource {} Original Cost"), or
// "Unknown resource in filter criteria"; a code's or user-defined field's
// name, or "Unknown Code" / "Unknown UDF" with the warning "Unknown code in
// filter criteria" / "Unknown udf in filter criteria".
std::string criteria_tag_text(const ActivityDataTag& tag, const Layout& layout, const Storepoint& storepoint);

// The text of a literal, from what the literal itself carries (nothing is
// looked up, so a deleted object keeps its old name): "Yes"/"No", whole
// numbers (reals rounded half away from zero, "-0" kept), texts in double
// quotes, dates by the layout's date format, periods "({begin}, {end})",
// spans and ordinals "3 days", percents "50%", amounts "12.50", the names
// of enumerations, and the ID texts and names of objects, lists joined by
// ", " (empty texts adding nothing).
std::string criteria_value_text(const IndirectData& literal, const Layout& layout);

// The left operand in a criterion's line: the tag's text for an activity
// field, the empty text for a resource or storepoint field.
std::string criteria_left_text(const CriteriaDataTag& tag, const Layout& layout, const Storepoint& storepoint);

// The right operand in a criterion's line: the literal's text, or the
// expression's source text as written.
std::string criteria_right_text(const CriteriaValue& value, const Layout& layout);

} // namespace tvx
