#pragma once

// Lag To: the lag that makes a relationship's successor reach a chosen day.

#include "tvx/core/time/span.hpp"

namespace tvx {
class Relationship;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// The day the date dialog opens on: the successor's last day (at midnight)
// for finish-to-finish and start-to-finish, else its current start.
DateTime lag_to_initial_date(const Relationship& relationship);

// The working time, in the storepoint's unit, from the predecessor's anchor
// (its finish for finish-to-start and finish-to-finish, else its start) to
// the picked day (to its end for finish-to-finish and start-to-finish),
// under the successor's calendar or the storepoint's default one; negative
// before the anchor.
BaseSpan lag_to_lag(const Relationship& relationship, DateTime picked, const Storepoint& storepoint);

} // namespace tvx::app
