#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <vector>

namespace tvx {

// A literal operand resolved in one storepoint, with the activities it
// names that the storepoint lacks (in the order met).
struct ResolvedLiteral {
  std::optional<ActivityData> value;
  std::vector<boost::uuids::uuid> missingActivities;
};

// Turns the references of a literal back into the objects of the
// storepoint (storepoints of the project), without logging:
// - plain values and code values as they are;
// - an activity by UUID, a storepoint by UUID in the project's order, a
//   calendar by exact name, a cost account depth first from the root, an
//   assignment by its resource (its activity is not looked up): empty when
//   missing;
// - lists of activities and of resources leave out what is missing and are
//   empty only when a non-empty list keeps nothing; predecessor and
//   successor lists leave out what is missing and are always a value; a
//   list of assignments is empty as soon as one element's resource or
//   activity is missing.
// Missing activities (alone, in lists, in relationship lists) are listed.
// Without a storepoint nothing resolves.
ResolvedLiteral resolve_literal(const IndirectData& literal, const Project* project, const Storepoint* storepoint);

// The literal's value for an evaluation in the context: resolved once per
// filter pass and storepoint revision when the context names a pass, else
// anew. Each call logs the warning "Invalid Activity requested \"{}\"" per
// missing activity, with its UUID.
std::optional<ActivityData> resolve_criteria_literal(const IndirectData& literal, const DataContext& context);
// The same value where the context's filter pass keeps it, logged alike,
// for a caller that only reads it; null without a pass.
const std::optional<ActivityData>* kept_criteria_literal(const IndirectData& literal, const DataContext& context);

} // namespace tvx
