#include "tvx/core/filter/criteria.hpp"

namespace tvx {

Criteria::~Criteria() = default;

} // namespace tvx
