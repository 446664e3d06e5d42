/*
 * Turns a piece of activity data into an expression value of a declared type. value_conversion
 * looks the type name up in a table and returns a function with an optional flag; to_value applies
 * that pair to the datum. A failure is not an error result but a text value holding the message.
 */
#include "tvx/core/expression/value_from_activity_data.hpp"

#include "tvx/core/expression/type_keywords.hpp"

#include <array>
#include <string>

namespace tvx {

namespace {

Value text_value(std::string_view text) { return Scalar<std::string>{std::string(text)}; }

Value mismatch() { return text_value("Internal Error: Value does not match its declared type"); }

// A plain kind over T, or its optional form.
template <class T>
Value scalar_value(const std::optional<ActivityData>& datum, bool optional) {
  // A missing datum is an empty optional for "date?" but a mismatch for "date".
  if (!datum) {
    return optional ? Value{Scalar<std::optional<T>>{}} : mismatch();
  }
  // The stored type must be exactly T: an integer datum declared as "number" is a mismatch, not a
  // conversion.
  const T* value = std::get_if<T>(&*datum);
  if (!value) {
    return mismatch();
  }
  if (optional) {
    return Scalar<std::optional<T>>{*value};
  }
  return Scalar<T>{*value};
}

// Text, and the keyword of an activity type as plain text either way.
Value string_value(const std::optional<ActivityData>& datum, bool optional) {
  if (datum) {
    // Tested before the plain text case, which would call an ActivityType a mismatch. A type
    // number outside the keyword table gives empty text.
    if (const auto* type = std::get_if<ActivityType>(&*datum)) {
      return text_value(activity_type_to_keyword(*type));
    }
  }
  return scalar_value<std::string>(datum, optional);
}

// A reference to a model object, copied as it is (null included).
template <class Object>
Value object_value(const std::optional<ActivityData>& datum, bool /*optional*/) {
  if (!datum) {
    return mismatch();
  }
  const Object* const* object = std::get_if<const Object*>(&*datum);
  if (!object) {
    return mismatch();
  }
  return TvxObject<Object>{*object};
}

Value activities_value(const std::optional<ActivityData>& datum, bool /*optional*/) {
  if (!datum) {
    return mismatch();
  }
  // The list keeps its order and its null entries. The values refer to the activities and do not
  // own them.
  const auto* activities = std::get_if<std::vector<const Activity*>>(&*datum);
  if (!activities) {
    return mismatch();
  }
  Array<TvxObject<const Activity>> array;
  array.items.reserve(activities->size());
  for (const Activity* activity : *activities) {
    array.items.push_back(TvxObject<const Activity>{activity});
  }
  return array;
}

Value unsupported_type(const std::optional<ActivityData>& /*datum*/, bool /*optional*/) {
  return text_value("Internal Error: Unsupported Value Type");
}

// One row of the table: a type name and the function that converts data for it.
struct Conversion {
  std::string_view name;
  // Compared with the whole type name; the others with the name less one
  // trailing "?".
  bool wholeName;
  Value (*convert)(const std::optional<ActivityData>&, bool optional);
};

// In the order the names are tried.
constexpr std::array<Conversion, 13> conversions{{
    {"bool", false, scalar_value<bool>},
    {"integer", false, scalar_value<std::int32_t>},
    {"number", false, scalar_value<double>},
    {"string", false, string_value},
    {"span", false, scalar_value<BaseSpan>},
    {"date", false, scalar_value<boost::posix_time::ptime>},
    {"uuid", false, scalar_value<boost::uuids::uuid>},
    {"currency", false, scalar_value<currency_t>},
    {"percent", false, scalar_value<percent_t>},
    {"__calendar_type", true, object_value<Calendar>},
    {"__cost_account_type", true, object_value<CostAccount>},
    {"__storepoint_type", true, object_value<Storepoint>},
    {"[__activity_type]", true, activities_value},
}};

} // namespace

ValueConversion value_conversion(std::string_view type) {
  const bool optional = type.ends_with('?');
  const std::string_view base = optional ? type.substr(0, type.size() - 1) : type;
  // The array size must equal the number of rows: a spare one would have an empty name and a null
  // function, and the type "?" would match it.
  for (const Conversion& conversion : conversions) {
    // Object and list types have no optional form: "__calendar_type?" is compared whole, matches
    // nothing and ends as unsupported.
    if ((conversion.wholeName ? type : base) == conversion.name) {
      return ValueConversion{conversion.convert, optional};
    }
  }
  // An unknown type still gets a callable function, so callers need no null check.
  return ValueConversion{unsupported_type, optional};
}

Value to_value(const std::optional<ActivityData>& datum, std::string_view type) {
  return value_conversion(type)(datum);
}

} // namespace tvx
