#pragma once

// The text of a criterion's right-hand operand (attributes "right_data_tag",
// "right_begin_data_tag" and "right_end_data_tag"): a literal as its typed
// value text ("Integer:5"), an expression as "ActivityExpression:" and its
// source with colons escaped. The tested field's text is the criteria data
// tag's stored key (criteria_data_tag.hpp).

#include "tvx/core/filter/criteria_value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

std::string serialize_criteria_operand(const CriteriaValue& operand);

// A typed value first; then an activity expression, where the older
// "Expression:" form reads as "ActivityExpression:" with the same rest.
// Nothing when neither reads (the readers tried log their reasons). Never
// throws.
std::optional<CriteriaValue> deserialize_criteria_operand(std::string_view text);

} // namespace tvx
