#pragma once

// Lag To: the lag that makes a relationship's successor reach a chosen day.

#include "tvx/core/time/span.hpp"

namespace tvx {

class Relationship;
class Storepoint;

// The day the date chooser opens on: the successor's last day (at midnight)
// for finish-to-finish and start-to-finish, else its current start.
DateTime lag_to_initial_date(const Relationship& relationship);

// The predecessor's instant the lag is measured from: its finish (the end of
// its current period) for finish-to-start and finish-to-finish, else its
// start. Not a date when the predecessor has no current dates.
DateTime lag_to_anchor(const Relationship& relationship);

// The working time, in the storepoint's unit, from the predecessor's anchor
// to the picked day (to its end for finish-to-finish and start-to-finish),
// under the successor's calendar or the storepoint's default one; negative
// before the anchor.
BaseSpan lag_to_lag(const Relationship& relationship, DateTime picked, const Storepoint& storepoint);

} // namespace tvx
