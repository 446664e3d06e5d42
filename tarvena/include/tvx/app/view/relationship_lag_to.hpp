#pragma once

// Lag To: the lag that makes a relationship's successor reach a chosen day
// (the model's rule, shared with the relationship dialog).

#include "tvx/core/relationship/lag_to.hpp"

namespace tvx::app {

using tvx::lag_to_initial_date;
using tvx::lag_to_lag;

} // namespace tvx::app
