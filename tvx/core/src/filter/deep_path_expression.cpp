/*
 * Writes and reads back the expression text that asks whether the current activity lies among
 * another activity's deep predecessors or successors. The writer names that other activity by its
 * quoted ID or by a make_uuid call, and the parser accepts just these two shapes, so text worded
 * differently yields nothing. Both take the bracketed symbol from the same helper, which keeps
 * them in step.
 */
#include "tvx/core/filter/deep_path_expression.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/filter/activity_data_target_symbol.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/uuid/string_generator.hpp>

#include <fmt/format.h>

namespace tvx {

namespace {

constexpr std::string_view this_activity = "This Activity";

std::string_view symbol_of(DeepPathDirection direction) {
  return activity_data_target_symbol_name(direction == DeepPathDirection::Predecessors
                                              ? ActivityDataTarget::DeepPredecessors
                                              : ActivityDataTarget::DeepSuccessors);
}

// "Activity(" + key + ").[" + symbol + "] contains [This Activity]"; the
// key with what follows it removed, or nothing.
std::optional<std::string_view> key_of(std::string_view text, DeepPathDirection direction) {
  constexpr std::string_view head = "Activity(";
  const std::string tail = fmt::format(").[{}] contains [{}]", symbol_of(direction), this_activity);
  // The length check keeps head and tail from overlapping in a short text and the subtraction
  // below from wrapping.
  if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail)) {
    return std::nullopt;
  }
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// A quoted text without quotes inside.
std::optional<std::string_view> quoted(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
    return std::nullopt;
  }
  text = text.substr(1, text.size() - 2);
  // An inner quote means more than one literal: "A" + "B" also begins and ends with a quote.
  if (text.find('"') != std::string_view::npos) {
    return std::nullopt;
  }
  return text;
}

} // namespace

std::string deep_path_expression_text(const Activity& activity, DeepPathDirection direction) {
  const std::string& id = activity.getId();
  // A quote in the ID would end the literal early, so such an activity is named by its UUID.
  if (id.find('"') == std::string::npos) {
    return fmt::format("Activity(\"{}\").[{}] contains [{}]", id, symbol_of(direction), this_activity);
  }
  return fmt::format("Activity(make_uuid(\"{}\")).[{}] contains [{}]", cached_uuid_to_string(activity.getUuid()),
                     symbol_of(direction), this_activity);
}

std::optional<DeepPathExpression> parse_deep_path_expression(std::string_view text) {
  for (const DeepPathDirection direction : {DeepPathDirection::Predecessors, DeepPathDirection::Successors}) {
    const std::optional<std::string_view> key = key_of(text, direction);
    if (!key) {
      continue;
    }
    if (const std::optional<std::string_view> id = quoted(*key)) {
      return DeepPathExpression{std::string(*id), direction};
    }
    constexpr std::string_view by_uuid = "make_uuid(";
    if (key->starts_with(by_uuid) && key->ends_with(")")) {
      // The 1 is the closing parenthesis: make_uuid("x") has 14 characters, and less 10 and 1 the
      // three of "x" with its quotes remain.
      const std::optional<std::string_view> uuid = quoted(key->substr(by_uuid.size(), key->size() - by_uuid.size() - 1));
      if (uuid && uuid->size() == 36) {
        try {
          // The generator throws on malformed text, which then counts as not recognised.
          return DeepPathExpression{boost::uuids::string_generator{}(std::string(*uuid)), direction};
        } catch (const std::runtime_error&) {
          return std::nullopt;
        }
      }
    }
    // The frame has matched this direction but the key has neither form, so the other direction is
    // not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

} // namespace tvx
