/*
 * Turns a field value into plain text, with the tag choosing the route. An activity target goes
 * through the text style of its table row to one entry of text_of_style, an assignment target
 * through a switch, a code assignment through the storepoint, and a remaining tag by the kind of
 * the value itself. An unset value, or one of a type the route does not expect, gives empty text
 * and not an error. The context is only read, for the date format of its layout and for its
 * storepoint.
 */
#include "tvx/core/activity_data/activity_data_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace tvx {

namespace {

// The pointer leads into the layout, so it must not outlive the context's layout. Without a layout
// it is null, and date_text is handed that null.
const DateFormat* format_of(const DataContext& context) {
  return context.layout ? &context.layout->dateFormat() : nullptr;
}

// Null both for an unset value and for one holding another type, which lets the text functions
// below treat the two cases alike. The pointer leads into `value` and is good only as long as that
// object is unchanged.
template <class T>
const T* held(const std::optional<ActivityData>& value) {
  return value ? std::get_if<T>(&*value) : nullptr;
}

std::string true_false(const std::optional<ActivityData>& value) {
  const bool* flag = held<bool>(value);
  if (!flag) {
    return {};
  }
  return *flag ? "True" : "False";
}

std::string span_text(const std::optional<ActivityData>& value) {
  const BaseSpan* span = held<BaseSpan>(value);
  return span ? span_to_string(*span) : std::string{};
}

std::string currency_text(const std::optional<ActivityData>& value) {
  const currency_t* amount = held<currency_t>(value);
  return amount ? currency_to_decimal_str(*amount) : std::string{};
}

std::string percent_text(const std::optional<ActivityData>& value) {
  const percent_t* percent = held<percent_t>(value);
  return percent ? percent_to_str(*percent) : std::string{};
}

std::string text_as_stored(const std::optional<ActivityData>& value) {
  const std::string* text = held<std::string>(value);
  return text ? *text : std::string{};
}

// A field value as the activity holds it: empty when the field is unset.
using HeldData = std::optional<ActivityData>;

// The name of a referenced object; empty for a null reference.
template <class Object, class Name>
std::string name_of(const HeldData& value, Name name) {
  // Two nulls are possible here: the outer pointer is null when the value is unset or of another
  // type, the inner one when the field is present but refers to nothing. Both must be tested
  // before `name` gets its reference.
  const Object* const* object = held<const Object*>(value);
  return object && *object ? name(**object) : std::string{};
}

std::string uuid_text(const HeldData& value, const DataContext&) {
  const boost::uuids::uuid* uuid = held<boost::uuids::uuid>(value);
  return uuid ? cached_uuid_to_string(*uuid) : std::string{};
}

std::string constraint_type_text(const HeldData& value, const DataContext&) {
  const ConstraintType* type = held<ConstraintType>(value);
  return type ? std::string(constraint_type_name(*type)) : std::string{};
}

std::string activity_type_text(const HeldData& value, const DataContext&) {
  const ActivityType* type = held<ActivityType>(value);
  return type ? std::string(activity_type_name(*type)) : std::string{};
}

// One body serves both ordinal types. They are separate alternatives of the variant, so a working
// ordinal shown with the calendar style would give empty text.
template <class OrdinalType>
std::string ordinal_count_text(const HeldData& value, const DataContext&) {
  const OrdinalType* ordinal = held<OrdinalType>(value);
  return ordinal ? std::to_string(ordinal->count) : std::string{};
}

std::string calendar_text(const HeldData& value, const DataContext&) {
  return name_of<Calendar>(value, [](const Calendar& calendar) { return calendar.name(); });
}

std::string cost_account_text(const HeldData& value, const DataContext&) {
  return name_of<CostAccount>(value, [](const CostAccount& account) { return account.name(); });
}

std::string storepoint_text(const HeldData& value, const DataContext&) {
  return name_of<Storepoint>(value, [](const Storepoint& storepoint) { return storepoint.getName(); });
}

std::string resources_text(const HeldData& value, const DataContext&) {
  const auto* resources = held<std::vector<std::shared_ptr<Resource>>>(value);
  return resources ? resource_names_text(*resources) : std::string{};
}

template <class Link>
std::string links_text(const HeldData& value, const DataContext&) {
  const auto* links = held<std::vector<Link>>(value);
  return links ? links_to_str(std::span<const Link>(*links)) : std::string{};
}

std::string activity_ids_text(const HeldData& value, const DataContext&) {
  const auto* activities = held<std::vector<const Activity*>>(value);
  return activities ? activity_ids_to_str(*activities) : std::string{};
}

// Pairs a style with its function. The pointer type is fixed, so functions that need no context
// still take one, and the lambdas in the table must stay without captures to convert to it.
struct StyleText {
  FieldTextStyle style;
  std::string (*text)(const HeldData&, const DataContext&);
};

// One text function per text style, in style order.
constexpr std::array<StyleText, field_text_style_count> text_of_style{{
    {FieldTextStyle::Text, [](const HeldData& v, const DataContext&) { return text_as_stored(v); }},
    {FieldTextStyle::Uuid, uuid_text},
    {FieldTextStyle::ConstraintType, constraint_type_text},
    {FieldTextStyle::ActivityType, activity_type_text},
    {FieldTextStyle::Date, [](const HeldData& v, const DataContext& c) { return date_data_text(v, format_of(c)); }},
    {FieldTextStyle::Period, [](const HeldData& v, const DataContext& c) { return period_data_text(v, format_of(c)); }},
    {FieldTextStyle::Span, [](const HeldData& v, const DataContext&) { return span_text(v); }},
    {FieldTextStyle::CalendarOrdinal, ordinal_count_text<Ordinal>},
    {FieldTextStyle::WorkingOrdinal, ordinal_count_text<WorkingOrdinal>},
    {FieldTextStyle::TrueFalse, [](const HeldData& v, const DataContext&) { return true_false(v); }},
    {FieldTextStyle::Currency, [](const HeldData& v, const DataContext&) { return currency_text(v); }},
    {FieldTextStyle::WholeNumber, [](const HeldData& v, const DataContext&) { return number_data_text(v); }},
    {FieldTextStyle::Integer, [](const HeldData& v, const DataContext&) { return integer_data_text(v); }},
    {FieldTextStyle::Percent, [](const HeldData& v, const DataContext&) { return percent_text(v); }},
    {FieldTextStyle::Calendar, calendar_text},
    {FieldTextStyle::CostAccount, cost_account_text},
    {FieldTextStyle::Resources, resources_text},
    {FieldTextStyle::Predecessors, links_text<Predecessor>},
    {FieldTextStyle::Successors, links_text<Successor>},
    {FieldTextStyle::ActivityIds, activity_ids_text},
    {FieldTextStyle::Storepoint, storepoint_text},
}};

// activity_data_target_text uses the style's number as an index and never compares the `style`
// member, so a row out of place would format values with the wrong function. This check stops the
// build instead.
static_assert(rows_in_key_order(text_of_style, &StyleText::style));

} // namespace

std::string date_data_text(const std::optional<ActivityData>& value, const DateFormat* format) {
  const DateTime* date = held<DateTime>(value);
  return date ? date_text(*date, format) : std::string{};
}

// Gives "(first, last)", both dates in the same format. The second one is the period's last(), so
// the text names a moment that belongs to the period.
std::string period_data_text(const std::optional<ActivityData>& value, const DateFormat* format) {
  const DatePeriod* period = held<DatePeriod>(value);
  if (!period) {
    return {};
  }
  std::string text = "(";
  text += date_text(period->begin(), format);
  text += ", ";
  text += date_text(period->last(), format);
  text += ')';
  return text;
}

std::string number_data_text(const std::optional<ActivityData>& value) {
  const double* number = held<double>(value);
  if (!number) {
    return {};
  }
  // Halves go away from zero, so 2.5 gives "3" and -2.5 gives "-3"; the format on its own would
  // round 2.5 to the even "2". A value of -0.4 rounds to negative zero, which compares equal to
  // 0.0 below and so prints as "0".
  const double rounded = std::round(*number);
  // No "-0" for small negative values.
  return fmt::format("{:.0f}", rounded == 0.0 ? 0.0 : rounded);
}

std::string integer_data_text(const std::optional<ActivityData>& value) {
  const std::int32_t* number = held<std::int32_t>(value);
  return number ? std::to_string(*number) : std::string{};
}

std::string activity_data_target_text(const std::optional<ActivityData>& value, ActivityDataTarget target,
                                      const DataContext& context) {
  const ActivityField* field = find_activity_field(target);
  if (!value || !field) {
    return {};
  }
  // The style comes from the field's row and not from the value. A value of another type, say text
  // for a date field, therefore reaches the date function, finds no match in held() and ends as
  // empty text.
  return text_of_style[static_cast<std::size_t>(field->text)].text(value, context);
}

std::string resource_assignment_data_text(const std::optional<ActivityData>& value,
                                          ResourceAssignmentDataTarget field, const DataContext& context) {
  if (!value) {
    return {};
  }
  using Field = ResourceAssignmentDataTarget;
  // The outer switch has no default, so a compiler that warns about unhandled enumerators can
  // point at a new target. A number outside the enumeration falls through to the empty text at the
  // end.
  switch (field) {
  case Field::DailyUnits:
  case Field::OriginalUnits:
  case Field::AtCompletionUnits:
  case Field::ActualUnits:
  case Field::RemainingUnits:
    return number_data_text(value);
  case Field::AccrueAt: {
    const ResourceAssignmentAccrueAt* accrueAt = held<ResourceAssignmentAccrueAt>(value);
    if (!accrueAt) {
      return {};
    }
    switch (*accrueAt) {
    case ResourceAssignmentAccrueAt::End:
      return "End";
    case ResourceAssignmentAccrueAt::Prorated:
      return "Prorated";
    // Start shares this branch with a value outside the enumeration, so a present accrual setting
    // never gives empty text.
    default:
      return "Start";
    }
  }
  case Field::OriginalCost:
  case Field::AtCompletionCost:
  case Field::ActualCost:
  case Field::RemainingCost:
  case Field::DailyCost:
    return currency_text(value);
  case Field::AccrueStart:
  case Field::AccrueFinish:
    return date_data_text(value, format_of(context));
  }
  return {};
}

std::string user_defined_field_data_text(const std::optional<ActivityData>& value, const DataContext& context) {
  if (!value) {
    return {};
  }
  // No table row describes a user-defined field, so the kind held by the value decides. The kinds
  // without a case, such as references and lists, give empty text.
  switch (activity_data_kind(*value)) {
  case ActivityDataKind::Text:
    return std::get<std::string>(*value);
  case ActivityDataKind::DateTime:
    return date_data_text(value, format_of(context));
  case ActivityDataKind::Span:
    return span_text(value);
  case ActivityDataKind::Percent:
    return percent_text(value);
  case ActivityDataKind::Currency:
    return currency_text(value);
  case ActivityDataKind::Bool:
    return true_false(value);
  case ActivityDataKind::Double:
    // Prints six decimals without rounding to a whole number first: 1.5 becomes "1.500000", where
    // number_data_text would give "2".
    return fmt::format("{:f}", std::get<double>(*value));
  default:
    return {};
  }
}

std::string activity_data_text(const std::optional<ActivityData>& value, const ActivityDataTag& tag,
                               const DataContext& context) {
  if (!value) {
    return {};
  }
  return std::visit(
      [&](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return activity_data_target_text(value, kind, context);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return resource_assignment_data_text(value, kind.target, context);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          // The code must still be found in the context's storepoint before its value is named.
          // Without a storepoint, or with a code it does not know, the text is empty even though
          // the value holds a name.
          if (!context.storepoint || !context.storepoint->getActivityCode(kind.code)) {
            return {};
          }
          const ActivityCodeValue* codeValue = held<ActivityCodeValue>(value);
          return codeValue ? codeValue->name() : std::string{};
        } else {
          // This branch takes whatever tag type the ones above do not name, so a type added to the
          // variant lands here without a compile error.
          return user_defined_field_data_text(value, context);
        }
      },
      tag);
}

} // namespace tvx
