/*
 * Formats a value for display by its own type alone, with no field or tag to guide it. std::visit
 * hands the held alternative to the matching overload of DisplayedDataText, which carries the two
 * date formats. The results differ on purpose of type from the field texts: a bool is "Yes" or
 * "No", numbers are grouped, and spans and ordinals are bare counts.
 */
#include "tvx/core/activity_data/activity_data_value_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace tvx {

namespace {

// A double truncated toward zero and grouped; beyond the 64-bit range the
// digits of the whole part are grouped as they are.
std::string grouped_double_text(double value) {
  // Infinities and NaN have no whole part to group, and casting them to a 64-bit integer further
  // down would be undefined.
  if (!std::isfinite(value)) {
    return fmt::format("{}", value);
  }
  const double whole = std::trunc(value);
  // Sits just under the largest signed 64-bit value, about 9.223e18, so the cast stays in range.
  // For example, 1234567.9 is cut to 1234567 and grouped as an integer, while 1e19 takes the digit
  // path.
  constexpr double limit = 9.2e18;
  if (std::abs(whole) < limit) {
    return grouped_integer_text(static_cast<std::int64_t>(whole));
  }
  const std::string digits = fmt::format("{:.0f}", std::abs(whole));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come form whole groups of three. For 1e19, which
    // has 20 digits, the first falls at i = 2 and gives "10,000,000,000,000,000,000". The test on
    // i prevents a leading comma when the length is itself a multiple of three, as with the 21
    // digits of 1e20.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[i]);
  }
  // The digits were made from the absolute value so that a minus sign would not count as a digit
  // in the grouping; it is put back here.
  return whole < 0 ? "-" + grouped : grouped;
}

// The visitor needs an overload for each alternative of ActivityData. Take care when adding a
// pointer type: pointers convert to bool, so a forgotten overload would still compile and show
// "Yes" or "No". The format pointers are borrowed and may be null.
struct DisplayedDataText {
  const DateFormat* dateFormat;
  const DateFormat* periodFormat;

  std::string operator()(bool value) const { return value ? "Yes" : "No"; }
  std::string operator()(std::int32_t value) const { return grouped_integer_text(value); }
  std::string operator()(double value) const { return grouped_double_text(value); }
  std::string operator()(const std::string& value) const { return value; }
  std::string operator()(const boost::uuids::uuid& value) const { return cached_uuid_to_string(value); }
  std::string operator()(const boost::posix_time::ptime& value) const { return date_text(value, dateFormat); }
  std::string operator()(const DatePeriod& value) const { return period_text(value, periodFormat); }
  std::string operator()(const BaseSpan& value) const { return std::to_string(value.count); }
  std::string operator()(const Ordinal& value) const { return std::to_string(value.count); }
  std::string operator()(const WorkingOrdinal& value) const { return std::to_string(value.count); }
  std::string operator()(percent_t value) const { return percent_to_str(value); }
  std::string operator()(currency_t value) const { return currency_to_str(value); }
  std::string operator()(ConstraintType value) const { return std::string(constraint_type_text(value)); }
  std::string operator()(ActivityType value) const { return std::string(activity_type_text(value)); }
  std::string operator()(ResourceType value) const { return std::string(resource_type_text(value)); }
  std::string operator()(ResourceAssignmentAccrueAt value) const { return std::string(accrue_at_text(value)); }
  std::string operator()(const Activity* value) const { return value ? value->getId() : std::string{}; }
  std::string operator()(const Storepoint* value) const { return value ? value->getName() : std::string{}; }
  std::string operator()(const Calendar* value) const { return value ? value->name() : std::string{}; }
  std::string operator()(const CostAccount* value) const { return value ? value->name() : std::string{}; }
  std::string operator()(const ActivityCodeValue& value) const { return value.name(); }
  std::string operator()(const ResourceAssignment& value) const {
    return value.resource ? value.resource->name() : std::string{};
  }
  std::string operator()(const std::vector<const Activity*>& value) const { return activity_ids_to_str(value); }
  std::string operator()(const std::vector<Predecessor>& value) const {
    return links_to_str(std::span<const Predecessor>(value));
  }
  std::string operator()(const std::vector<Successor>& value) const {
    return links_to_str(std::span<const Successor>(value));
  }
  std::string operator()(const std::vector<ResourceAssignment>& value) const {
    return assignment_resource_names_text(value);
  }
  std::string operator()(const std::vector<std::shared_ptr<Resource>>& value) const {
    return resource_names_text(value);
  }
};

} // namespace

std::string activity_data_value_text(const ActivityData& value, const DateFormat* dateFormat,
                                     const DateFormat* periodFormat) {
  return std::visit(DisplayedDataText{dateFormat, periodFormat}, value);
}

std::string activity_data_value_text(const std::optional<ActivityData>& value) {
  if (!value) {
    return {};
  }
  // Passes no formats, so dates and periods both reach their text functions with a null format.
  return activity_data_value_text(*value, nullptr, nullptr);
}

} // namespace tvx
