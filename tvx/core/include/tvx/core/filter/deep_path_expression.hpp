#pragma once

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

class Activity;

// Which relationship closure a deep-path expression reads.
enum class DeepPathDirection {
  Predecessors,
  Successors,
};

// The boolean expression that passes the deep predecessors (successors) of
// one activity: Activity("A10").[Deep Predecessors] contains [This Activity].
// Texts have no escapes, so an ID holding a double quote is named by its
// UUID instead, Activity(make_uuid("...")), and no ID can change what the
// expression means.
std::string deep_path_expression_text(const Activity& activity, DeepPathDirection direction);

// What a deep-path expression text names: the activity (by ID text or by
// UUID) and the direction. Nothing for any other text.
struct DeepPathExpression {
  std::variant<std::string, boost::uuids::uuid> activity;
  DeepPathDirection direction;
};
std::optional<DeepPathExpression> parse_deep_path_expression(std::string_view text);

} // namespace tvx
