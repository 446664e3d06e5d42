/*
 * Starts an assignment with units of 1.0 and the resource unique ID -1, which marks a resource not
 * yet known.
 */
#include "tvx/convert/mpp/assignment.hpp"

namespace mpp {

void set_assignment_defaults(assignment& value) {
  value.units = 1.0;
  value.resource_uid = -1;
}

} // namespace mpp
