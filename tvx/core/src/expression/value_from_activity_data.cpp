#include "tvx/core/expression/value_from_activity_data.hpp"

#include "tvx/core/expression/type_keywords.hpp"

#include <array>
#include <string>

namespace tvx {

namespace {

Value text_value(std::string_view text) { return Scalar<std::string>{std::string(text)}; }

Value mismatch() { return text_value("Internal Error: Value does not match its declared type"); }

// Assigns the held value over the same kind in place, or replaces the kind.
template <class Held>
void assign(Value& out, Held&& held) {
  if (auto* same = std::get_if<std::decay_t<Held>>(&out)) {
    *same = std::forward<Held>(held);
  } else {
    out = std::forward<Held>(held);
  }
}

// A plain kind over T, or its optional form.
template <class T>
void scalar_value(const std::optional<ActivityData>& datum, bool optional, Value& out) {
  if (!datum) {
    if (optional) {
      assign(out, Scalar<std::optional<T>>{});
    } else {
      out = mismatch();
    }
    return;
  }
  const T* value = std::get_if<T>(&*datum);
  if (!value) {
    out = mismatch();
  } else if (optional) {
    assign(out, Scalar<std::optional<T>>{*value});
  } else {
    assign(out, Scalar<T>{*value});
  }
}

// Text, and the keyword of an activity type as plain text either way.
void string_value(const std::optional<ActivityData>& datum, bool optional, Value& out) {
  if (datum) {
    if (const auto* type = std::get_if<ActivityType>(&*datum)) {
      assign(out, Scalar<std::string>{std::string(activity_type_to_keyword(*type))});
      return;
    }
  }
  scalar_value<std::string>(datum, optional, out);
}

// A reference to a model object, copied as it is (null included).
template <class Object>
void object_value(const std::optional<ActivityData>& datum, bool /*optional*/, Value& out) {
  Object* const* object = datum ? std::get_if<Object*>(&*datum) : nullptr;
  if (!object) {
    out = mismatch();
    return;
  }
  assign(out, TvxObject<Object>{*object});
}

void activities_value(const std::optional<ActivityData>& datum, bool /*optional*/, Value& out) {
  const auto* activities = datum ? std::get_if<std::vector<const Activity*>>(&*datum) : nullptr;
  if (!activities) {
    out = mismatch();
    return;
  }
  Array<TvxObject<const Activity>> array;
  array.items.reserve(activities->size());
  for (const Activity* activity : *activities) {
    array.items.push_back(TvxObject<const Activity>{activity});
  }
  assign(out, std::move(array));
}

void unsupported_type(const std::optional<ActivityData>& /*datum*/, bool /*optional*/, Value& out) {
  out = text_value("Internal Error: Unsupported Value Type");
}

struct Conversion {
  std::string_view name;
  // Compared with the whole type name; the others with the name less one
  // trailing "?".
  bool wholeName;
  void (*convert)(const std::optional<ActivityData>&, bool optional, Value& out);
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
  for (const Conversion& conversion : conversions) {
    if ((conversion.wholeName ? type : base) == conversion.name) {
      return ValueConversion{conversion.convert, optional};
    }
  }
  return ValueConversion{unsupported_type, optional};
}

Value to_value(const std::optional<ActivityData>& datum, std::string_view type) {
  return value_conversion(type)(datum);
}

} // namespace tvx
