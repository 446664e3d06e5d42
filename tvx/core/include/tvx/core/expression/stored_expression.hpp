#pragma once

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/compiled_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <boost/date_time/gregorian/greg_date.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// A compiled expression stored as one text: its kind word, a colon and its
// source with every colon escaped ("ActivityExpression:[Early Start] + 1d").
// Only the source is stored; reading compiles it again in the kind's
// context.
std::string serialize_v1(const Expression& expression);
std::string serialize_v1(const ProjectExpression& expression);
std::string serialize_v1(const LayoutExpression& expression);
std::string serialize_v1(const ActivityExpression& expression);
std::string serialize_v1(const ResourceExpression& expression);

// The readers: a text without the kind's prefix (compared byte for byte) is
// logged as an error, "invalid string deserializing Expression: {}", and
// gives nothing; a source that no longer compiles gives nothing silently.
// Readers of several families check the prefix before they call these.
template <>
std::optional<Expression> deserialize_v1<Expression>(std::string_view text);
template <>
std::optional<ProjectExpression> deserialize_v1<ProjectExpression>(std::string_view text);
template <>
std::optional<LayoutExpression> deserialize_v1<LayoutExpression>(std::string_view text);
template <>
std::optional<ActivityExpression> deserialize_v1<ActivityExpression>(std::string_view text);
template <>
std::optional<ResourceExpression> deserialize_v1<ResourceExpression>(std::string_view text);

// The date of a text that is a call of the built-in "date" ("date(2024, 3,
// 1)"), as the sightline dialogs write fixed dates; nothing for any other
// text, one that does not compile, or a call that fails.
std::optional<boost::gregorian::date> date_from_expression_text(std::string_view text);

} // namespace tvx
