#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"

#include <optional>

namespace tvx {

class Storepoint;

// Turns a value into another kind of activity data: numbers become spans
// in the storepoint's base unit (Days without a storepoint), texts are read
// with the user-input readers, enumerations become their tokens. The result
// is empty when the value cannot be converted, a conversion to an integer
// count included whose value leaves the signed 32-bit range. Nothing is
// logged. A valueless source throws std::bad_variant_access.
class ActivityDataConverter {
public:
  ActivityDataConverter(int targetKind, const Storepoint* storepoint);

  // A value of another kind than the target (the same kind gives empty:
  // convert_activity_data copies it instead).
  std::optional<ActivityData> operator()(const ActivityData& value) const;

  int targetKind() const { return targetKind_; }

private:
  int targetKind_;
  BaseUnit unit_;
};

// The value in the kind of the tag's field (tag_type_data_variant_index in
// the storepoint): a copy when it has that kind already, else converted.
std::optional<ActivityData> convert_activity_data(const ActivityData& value, const ActivityDataTag& tag,
                                                  const Storepoint* storepoint);

} // namespace tvx
