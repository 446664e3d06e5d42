#pragma once

// XER relationships import: TASKPRED rows become relationships between the
// activities the activities import built.

#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tvx {

class Storepoint;

// Links the project's activities. Unless the projects are combined, only links
// whose predecessor belongs to the same project are read. Lags are hour counts
// turned into the storepoint's base unit through the hours per day of the
// successor's calendar (the maps' hoursPerDay). Types the two activity types do
// not allow are repaired, or the link is reversed (flags and hammocks as
// predecessors); links that cannot be made valid are skipped with a log record.
// Links are not tested for loops one by one (the scheduler finds loops in one
// pass). Progress "Creating relationships" from 0 to (n - 1) / n. False only
// when a TASKPRED row cannot be read.
bool importRelationships(const XerImportContext& context, const FileProgress& progress);

// How many activities of a loop its warning names.
inline constexpr std::size_t loop_activities_named = 10;

// The warning for a loop among the storepoint's relationships, naming the
// IDs of one loop's activities in link order (the first
// loop_activities_named of them and how many more); none without a loop.
// One pass over every activity and link.
std::optional<std::string> relationship_loop_warning(const Storepoint& storepoint);

} // namespace tvx
