/*
 * Starts a resource with ID and unique ID -1, the mark for values not given, and with one slot for
 * each extra field.
 */
#include "tvx/convert/mpp/resource.hpp"

namespace mpp {

void start_resource(resource& value, std::size_t extra_field_count) {
  value.id = -1;
  value.uid = -1;
  value.max_units = 1.0;
  value.can_level = true;
  value.accrue_at = 2;
  value.other_fields.resize(extra_field_count);
}

} // namespace mpp
