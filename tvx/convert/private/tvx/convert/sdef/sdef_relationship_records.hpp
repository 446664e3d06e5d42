#pragma once

// The SDEF relationship (PRED) record.

#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

#include <optional>

namespace tvx {

class SdefActivityIds;
class SdefOutput;
class Storepoint;

// "S" for start-to-start, "F" for finish-to-finish, "C" for finish-to-start
// and start-to-finish (SDEF has no start-to-finish); nothing for another
// value.
std::optional<char> sdef_relationship_letter(RelationshipType type);

// The lag counted in the base unit: a lag in another unit is converted by
// elapsed time from the reference, toward zero (a lag of 30 hours is one
// day, one of -30 hours minus one day).
BaseSpan sdef_lag_in_base_unit(BaseSpan lag, BaseUnit baseUnit, DateTime reference);

// One PRED line per relationship, ordered by predecessor and then successor
// in the natural order of their SDEF IDs. A start-to-finish link is written
// as "C" with a warning.
void sdef_write_pred(const Storepoint& storepoint, SdefOutput& out, const SdefActivityIds& ids);

} // namespace tvx
