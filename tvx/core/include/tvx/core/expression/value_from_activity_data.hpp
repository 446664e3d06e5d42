#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/expression/value.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// The expression value of a datum read from the model for a member declared
// with the type name (never empty):
// - "bool", "integer", "number", "string", "span", "date", "uuid",
//   "currency", "percent": the plain kind holding the datum; with a trailing
//   "?" the optional kind, empty when the datum is absent. A datum holding an
//   activity type gives, for "string" and "string?" alike, the plain text of
//   its keyword ("StartMilestone").
// - "__calendar_type", "__cost_account_type", "__storepoint_type": the object
//   kind holding the datum's reference (null stays null); "[__activity_type]":
//   the array of the datum's activities, in order.
// - Any other type name: the text value "Internal Error: Unsupported Value
//   Type", which evaluation carries on as an ordinary text.
// A datum that does not fit its declared type (absent where the type is not
// optional, or another alternative) gives the text value "Internal Error:
// Value does not match its declared type" in the same way: the getters of
// every member yield data of its type, so this marks a broken table.
Value to_value(const std::optional<ActivityData>& datum, std::string_view type);

// The conversion to_value applies for a declared type name, found once so
// that many data of one member are converted without comparing names.
struct ValueConversion {
  Value (*convert)(const std::optional<ActivityData>& datum, bool optional) = nullptr;
  bool optional = false;

  Value operator()(const std::optional<ActivityData>& datum) const { return convert(datum, optional); }
};

ValueConversion value_conversion(std::string_view type);

} // namespace tvx
