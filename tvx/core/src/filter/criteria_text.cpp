/*
 * Builds the display texts for the two sides of a criterion. The left side names the tag, looking
 * up resources, codes and user-defined fields in the storepoint; the right side shows a literal's
 * value or an expression's source. Both work by visiting a variant with one overload per
 * alternative. References in literals are shown by the id or name they carry, without a lookup, so
 * they have a text even when the object is gone.
 */
#include "tvx/core/filter/criteria_text.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/activity_data_target_symbol.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/resource/resource_type.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <fmt/format.h>

#include <cmath>
#include <type_traits>

namespace tvx {

namespace {

// Element texts joined by ", "; an empty text adds nothing.
template <class T, class Text>
std::string joined(const std::vector<T>& list, Text text) {
  // The separator depends on what is already written, not on the position, so "A", "" and "B" give
  // "A, B" and a leading empty text leaves no stray comma.
  std::string result;
  for (const T& element : list) {
    // Only a view is held, so the callback must return text that lives in the element, not in a
    // temporary.
    const std::string_view piece = text(element);
    if (piece.empty()) {
      continue;
    }
    if (!result.empty()) {
      result += ", ";
    }
    result += piece;
  }
  return result;
}

// Overloads are chosen by the usual conversion rules, so a new alternative without its own
// overload may compile and take a near one: a float would be shown by the double overload.
struct LiteralText {
  // Borrowed from the layout for the length of one visit.
  const DateFormat* format;

  std::string operator()(bool value) const { return value ? "Yes" : "No"; }
  std::string operator()(std::int32_t value) const { return std::to_string(value); }
  // Halves away from zero; a negative that rounds to zero keeps its sign.
  std::string operator()(double value) const { return fmt::format("{:.0f}", std::round(value)); }
  // The quotes keep an empty string visible, as "".
  std::string operator()(const std::string& value) const { return fmt::format("\"{}\"", value); }
  std::string operator()(const boost::uuids::uuid& value) const { return boost::uuids::to_string(value); }
  std::string operator()(const boost::posix_time::ptime& value) const { return date_text(value, format); }
  std::string operator()(const DatePeriod& value) const {
    return fmt::format("({}, {})", date_text(value.begin(), format), date_text(value.end(), format));
  }
  std::string operator()(const BaseSpan& value) const { return span_to_string(value); }
  // Ordinals are shown as spans of the same count and unit, so the text does not tell the two
  // apart.
  std::string operator()(const Ordinal& value) const { return span_to_string(BaseSpan{value.count, value.unit}); }
  std::string operator()(const WorkingOrdinal& value) const {
    return span_to_string(BaseSpan{value.count, value.unit});
  }
  std::string operator()(percent_t value) const { return percent_to_str(value); }
  std::string operator()(currency_t value) const { return currency_to_decimal_str(value); }
  std::string operator()(ConstraintType value) const { return std::string(constraint_type_name(value)); }
  std::string operator()(ActivityType value) const { return std::string(activity_type_name(value)); }
  std::string operator()(ResourceType value) const { return std::string(resource_type_name(value)); }
  std::string operator()(ResourceAssignmentAccrueAt value) const {
    const std::string_view name = accrue_at_name(value);
    // A value without a name is shown under the name of Start rather than as an empty text.
    return std::string(name.empty() ? accrue_at_name(ResourceAssignmentAccrueAt::Start) : name);
  }
  std::string operator()(const ActivityRef& value) const { return value.id; }
  std::string operator()(const StorepointRef& value) const { return value.name; }
  std::string operator()(const CalendarRef& value) const { return value.name; }
  std::string operator()(const CostAccountRef& value) const { return value.name; }
  std::string operator()(const ActivityCodeValue& value) const { return value.name(); }
  std::string operator()(const ResourceAssignmentRef& value) const { return value.resourceName; }
  std::string operator()(const std::vector<ActivityRef>& value) const {
    return joined(value, [](const ActivityRef& ref) -> std::string_view { return ref.id; });
  }
  std::string operator()(const std::vector<PredecessorRef>& value) const { return id_links_to_str(value); }
  std::string operator()(const std::vector<SuccessorRef>& value) const { return id_links_to_str(value); }
  std::string operator()(const std::vector<ResourceAssignmentRef>& value) const {
    return joined(value, [](const ResourceAssignmentRef& ref) -> std::string_view { return ref.resourceName; });
  }
  std::string operator()(const std::vector<ResourceRef>& value) const {
    return joined(value, [](const ResourceRef& ref) -> std::string_view { return ref.name; });
  }
};

// A tag whose object the storepoint does not know still gets a fixed text, so the left side is not
// left blank. For codes and user-defined fields a warning is logged too; for resources it is not.
struct TagText {
  const Storepoint& storepoint;

  std::string operator()(ActivityDataTarget target) const {
    return fmt::format("[{}]", activity_data_target_symbol_name(target));
  }
  std::string operator()(const ResourceAssignmentTag& tag) const {
    return resource_assignment_tag_label(tag, storepoint).value_or("Unknown resource in filter criteria");
  }
  std::string operator()(const CodeAssignmentTag& tag) const {
    // The lookup gives null for an unknown code, which leads to the fallback below.
    if (const ActivityCode* code = storepoint.getActivityCode(tag.code)) {
      return code->name();
    }
    TVX_LOG_WARN("Unknown code in filter criteria");
    return "Unknown Code";
  }
  std::string operator()(const UserDefinedFieldTag& tag) const {
    if (std::optional<std::string> name = user_defined_field_tag_label(tag, storepoint)) {
      return std::move(*name);
    }
    TVX_LOG_WARN("Unknown udf in filter criteria");
    return "Unknown UDF";
  }
};

} // namespace

// The layout plays no part in the result; only the storepoint is read.
std::string criteria_tag_text(const ActivityDataTag& tag, const Layout& /*layout*/, const Storepoint& storepoint) {
  return std::visit(TagText{storepoint}, tag);
}

std::string criteria_value_text(const IndirectData& literal, const Layout& layout) {
  return std::visit(LiteralText{&layout.dateFormat()}, static_cast<const IndirectDataAlternatives&>(literal));
}

// Only activity tags have a text here; a resource or storepoint tag gives an empty string, which
// callers must expect.
std::string criteria_left_text(const CriteriaDataTag& tag, const Layout& layout, const Storepoint& storepoint) {
  const auto* activity_tag = std::get_if<ActivityDataTag>(&tag);
  return activity_tag ? criteria_tag_text(*activity_tag, layout, storepoint) : std::string{};
}

// A literal is formatted with the layout's date format, while an expression is shown as its source
// and ignores the layout.
std::string criteria_right_text(const CriteriaValue& value, const Layout& layout) {
  if (const auto* literal = std::get_if<IndirectData>(&value)) {
    return criteria_value_text(*literal, layout);
  }
  // std::get throws if the value holds neither alternative, so a further kind of criteria value
  // needs its own branch before this line.
  return std::get<ActivityExpression>(value).source();
}

} // namespace tvx
