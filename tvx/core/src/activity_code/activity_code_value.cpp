/*
 * A value's name, UUID and optional colour, with a loose match beside full equality.
 */
#include "tvx/core/activity_code/activity_code_value.hpp"

namespace tvx {

ActivityCodeValue::ActivityCodeValue(std::string name, const boost::uuids::uuid& uuid, std::optional<Color> color)
    : name_(std::move(name)), uuid_(uuid), color_(color) {}

// One shared key is enough: equal names match despite different UUIDs.
bool ActivityCodeValue::matches(const ActivityCodeValue& other) const {
  return uuid_ == other.uuid_ || name_ == other.name_;
}

bool operator==(const ActivityCodeValue& a, const ActivityCodeValue& b) {
  return a.name_ == b.name_ && a.uuid_ == b.uuid_ && a.color_ == b.color_;
}

} // namespace tvx
